#pragma once
// The key names of the US keyboard layout, as GetKeyNameTextW gives them:
// the emulated machine's user has that layout.

#include "win32.h"

namespace emulated {

// GetKeyNameTextW over the US layout: the name of the key in bits 16-24 of
// lparam, truncated to size - 1 characters and ended by a NUL.
int us_key_name_text(win32::LONG lparam, win32::WCHAR* buffer, int size);

}  // namespace emulated
