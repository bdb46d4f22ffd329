#pragma once
// Hexadecimal digits in UTF-16 text: the numbers of hardware IDs, and the
// ones the program writes out (VID_046D, 0x046D).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hex {

// 0-9, a-f or A-F; no other digit of Unicode.
bool is_digit(char16_t c);

// The number that the four digits at `at` write, in either case. The caller
// has made sure that there are four and that they are digits.
std::uint16_t four_digits_at(std::u16string_view text, std::size_t at);

// The number as four upper-case digits, appended.
void append_four_digits(std::u16string& text, std::uint16_t value);

}  // namespace hex
