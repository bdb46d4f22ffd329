#pragma once
// Text as a registry value or a driver reply holds it: UTF-16LE bytes.

#include <string_view>
#include <vector>

#include "utf.h"

inline std::vector<std::uint8_t> utf16le(std::string_view utf8) {
    return utf::utf16le_bytes(utf::utf16_from_utf8(utf8));
}
