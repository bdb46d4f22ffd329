#pragma once
// Text as a registry value or a driver reply holds it: UTF-16LE bytes.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "utf.h"

inline std::vector<std::uint8_t> utf16le(std::string_view utf8) {
    return utf::utf16le_bytes(utf::utf16_from_utf8(utf8));
}

// With its NUL, as a REG_SZ value keeps it.
inline std::vector<std::uint8_t> utf16le_z(std::string_view utf8) {
    std::vector<std::uint8_t> bytes = utf16le(utf8);
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// Each string with its NUL and one more NUL after the last, as a REG_MULTI_SZ
// value and a hardware-ID reply keep them.
inline std::vector<std::uint8_t> multi_string_bytes(std::initializer_list<std::string_view> strings) {
    std::vector<std::uint8_t> bytes;
    for (const std::string_view text : strings) {
        const std::vector<std::uint8_t> one = utf16le_z(text);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}
