#pragma once
// Text from the driver, the registry or the device tree as a row shows it.

#include <string>
#include <string_view>

// Every C0 control character, DEL and C1 control character, the line and
// paragraph separators (U+2028, U+2029) and the bidirectional controls
// (U+202A–U+202E, U+2066–U+2069) stand as one blank each, so a name never
// breaks a row into lines nor turns its text around.
std::u16string shown_text(std::u16string text);
// The same appended to `into`, without a copy of its own.
void append_shown_text(std::u16string& into, std::u16string_view text);
