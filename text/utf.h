#pragma once
// Text as the program keeps it: UTF-16, as Windows and Qt both speak it. These
// are the only conversions, and the only decoding rules for bad input.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utf {

// An ill-formed sequence becomes U+FFFD.
std::u16string utf16_from_utf8(std::string_view utf8);
// A lone surrogate becomes U+FFFD: text for a person or a file never fails.
std::string utf8_from_utf16(std::u16string_view utf16);
// Little-endian code units, as Windows stores text; no NUL is added.
std::vector<std::uint8_t> utf16le_bytes(std::u16string_view utf16);

// Strict: a byte-order mark chooses the order (FF FE little-endian, FE FF
// big-endian) and is dropped; without one the bytes are little-endian.
// Nothing on an odd byte count or an unpaired surrogate.
std::optional<std::u16string> decode_utf16_strict(const std::uint8_t* bytes, std::size_t size);
// Lenient: little-endian, an odd last byte ignored, a lone surrogate replaced
// by U+FFFD, so that whatever was stored still shows.
std::u16string decode_utf16_lenient(const std::uint8_t* bytes, std::size_t size);
// The same into `text`, whose room is used again: for a loop over many values.
void decode_utf16_lenient(const std::uint8_t* bytes, std::size_t size, std::u16string& text);

// Code points, not code units: a character beyond the basic plane is one.
std::size_t code_point_count(std::u16string_view text);
// The first `count` code points of the text, or all of it.
std::u16string_view first_code_points(std::u16string_view text, std::size_t count);

}  // namespace utf
