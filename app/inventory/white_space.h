#pragma once
// The white space the inventory trims from hardware IDs and descriptions.

#include <string>

// The Unicode space separators and the characters of the bidirectional classes
// white space, paragraph separator and segment separator: all in the basic
// plane, so a UTF-16 unit that is one of them is the whole character. Not what
// std::isspace or QChar::isSpace think it is.
// Inline: the hardware-ID lists of every device instance are trimmed with it.
inline bool is_white_space(char16_t c) {
    return (c >= 0x0009 && c <= 0x000D) || (c >= 0x001C && c <= 0x0020) || c == 0x0085 || c == 0x00A0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}
std::u16string trimmed(std::u16string text);
