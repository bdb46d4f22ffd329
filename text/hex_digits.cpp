#include "hex_digits.h"

namespace hex {

bool is_digit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

std::uint16_t four_digits_at(std::u16string_view text, std::size_t at) {
    std::uint16_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char16_t c = text[i];
        const int digit = c <= u'9' ? c - u'0' : c >= u'a' ? c - u'a' + 10 : c - u'A' + 10;
        value = static_cast<std::uint16_t>(value * 16 + digit);
    }
    return value;
}

void append_four_digits(std::u16string& text, std::uint16_t value) {
    static constexpr char16_t DIGITS[] = u"0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) text += DIGITS[(value >> shift) & 0xF];
}

}  // namespace hex
