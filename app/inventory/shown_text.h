#pragma once
// Text from the driver, the registry or the device tree as a row shows it.

#include <string>

// Every C0 control character, DEL and C1 control character stands as one
// blank, so a line feed or a tab in a name never breaks a row.
std::u16string shown_text(std::u16string text);
