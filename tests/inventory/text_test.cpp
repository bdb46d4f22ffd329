// The inventory's pure text rules: cleaning, trimming, VID/PID and shortening.
#include <gtest/gtest.h>

#include "inventory.h"
#include "unicode_text.h"

namespace {

std::string utf8(const std::u32string& text) { return to_utf8(text); }

TEST(CleanHwid, DropsEveryNulThenTrims) {
    struct {
        std::u32string raw;
        std::u32string clean;
    } const cases[] = {
        {U"", U""},
        {std::u32string(3, U'\0'), U""},
        {std::u32string(U"  A\0B  ", 7), U"AB"},
        {std::u32string(U"HID\\A\0HID\\B\0\0", 13), U"HID\\AHID\\B"},
        {std::u32string(U"\0 X \0", 5), U"X"},
        {U"\t\n\v\f\r X \u3000\u2029", U"X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.raw));
        EXPECT_EQ(clean_hwid(c.raw), c.clean);
    }
}

TEST(Trimming, UsesExactlyTheListedWhiteSpace) {
    const char32_t white[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x85, 0xA0, 0x1680,
                              0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    const char32_t not_white[] = {0x08, 0x0E, 0x21, 0x84, 0x86, 0x9F, 0x180E, 0x200B, 0x200C, 0x2060, 0xFEFF, 0x3001};
    for (char32_t c : white) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_TRUE(is_white_space(c));
        EXPECT_EQ(trimmed(std::u32string{c, U'x', c}), U"x");
    }
    for (char32_t c : not_white) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_FALSE(is_white_space(c));
        EXPECT_EQ(trimmed(std::u32string{c, U'x', c}).size(), 3u);
    }
    EXPECT_EQ(trimmed(U" a b "), U"a b");
    EXPECT_EQ(trimmed(U"   "), U"");
}

TEST(ExtractVidPid, FindsTheFirstVidAndPidWithFourHexDigits) {
    struct {
        std::u32string hwid;
        std::u32string summary;
    } const cases[] = {
        {U"", U"VID/PID ?"},
        {U"HID\\VID_046D&PID_C31C&MI_00", U"VID_046D PID_C31C"},
        {U"HID\\VID_1a2b&PID_3c4d&MI_01", U"VID_1A2B PID_3C4D"},
        {U"HID\\VID_046D&MI_00", U"VID/PID ?"},
        {U"HID\\PID_C31C", U"VID/PID ?"},
        {U"HID\\VID_12G4&PID_0001", U"VID/PID ?"},
        {U"HID\\VID_12G4&VID_ABCD&PID_0001", U"VID_ABCD PID_0001"},
        {U"HID\\VID_123456&PID_ABCDEF", U"VID_1234 PID_ABCD"},
        {U"HID\\vid_046d&pid_c31c", U"VID/PID ?"},
        {U"USB\\PID_0002&VID_0001", U"VID_0001 PID_0002"},
        {U"VID_VID_1234&PID_5678", U"VID_1234 PID_5678"},
        {U"VID_123", U"VID/PID ?"},
        {U"VID_\uFF11234&PID_0000", U"VID/PID ?"},  // a full-width digit is no hexadecimal digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.hwid));
        EXPECT_EQ(extract_vid_pid(c.hwid), c.summary);
    }
}

TEST(TryRegistryDesc, TextsWithFewerThanThreePartsNeedNoRegistry) {
    EXPECT_EQ(try_registry_desc(U""), U"?");
    EXPECT_EQ(try_registry_desc(U"HID"), U"?");
    EXPECT_EQ(try_registry_desc(U"HID\\VID_1a2b&PID_3c4d&MI_01"), U"?");
}

}  // namespace
