// The hexadecimal digits of hardware IDs: which units are digits, the number
// four of them write, and the number written back.
#include <gtest/gtest.h>

#include <string>

#include "hex_digits.h"
#include "utf.h"

namespace {

using namespace std::string_literals;

TEST(HexDigits, OnlyAsciiDigitsAndLettersUpToFInEitherCase) {
    for (const char16_t digit : std::u16string(u"0123456789abcdefABCDEF")) {
        EXPECT_TRUE(hex::is_digit(digit)) << static_cast<int>(digit);
    }
    // Neighbours of the ranges, and digits of other scripts.
    for (const char16_t other : std::u16string(u"/:@G`gxX \0\uFF11\u0661\uFF21"s)) {
        EXPECT_FALSE(hex::is_digit(other)) << static_cast<int>(other);
    }
}

TEST(HexDigits, FourDigitsReadInEitherCaseAndWriteBackInUpperCase) {
    struct {
        std::u16string text;
        std::size_t at;
        std::uint16_t value;
        std::u16string written;
    } const cases[] = {
        {u"0000", 0, 0x0000, u"0000"},
        {u"ffff", 0, 0xFFFF, u"FFFF"},
        {u"FFFF", 0, 0xFFFF, u"FFFF"},
        {u"VID_046d", 4, 0x046D, u"046D"},
        {u"PID_c31C&MI_00", 4, 0xC31C, u"C31C"},
        {u"a9F0", 0, 0xA9F0, u"A9F0"},
        {u"12345", 1, 0x2345, u"2345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf::utf8_from_utf16(c.text));
        EXPECT_EQ(hex::four_digits_at(c.text, c.at), c.value);
        std::u16string written = u"x";
        hex::append_four_digits(written, c.value);
        EXPECT_EQ(written, u"x" + c.written);
    }
}

}  // namespace
