// The inventory's pure text rules: cleaning, trimming, VID/PID and shortening.
#include <gtest/gtest.h>

#include "inventory.h"
#include "utf.h"
#include "white_space.h"

namespace {

using namespace std::string_literals;

TEST(CleanHwid, DropsEveryNulThenTrims) {
    struct {
        std::u16string raw;
        std::u16string clean;
    } const cases[] = {
        {u"", u""},
        {std::u16string(3, u'\0'), u""},
        {u"  A\0B  "s, u"AB"},
        {u"HID\\A\0HID\\B\0\0"s, u"HID\\AHID\\B"},
        {u"\0 X \0"s, u"X"},
        {u"\t\n\v\f\r X \u3000\u2029", u"X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf::utf8_from_utf16(c.raw));
        EXPECT_EQ(clean_hwid(c.raw), c.clean);
    }
}

TEST(Trimming, UsesExactlyTheListedWhiteSpace) {
    const char16_t white[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x85, 0xA0, 0x1680,
                              0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    const char16_t not_white[] = {0x08, 0x0E, 0x21, 0x84, 0x86, 0x9F, 0x180E, 0x200B, 0x200C, 0x2060, 0xFEFF, 0x3001,
                                  0xD83D, 0xDDB1};  // the halves of a pair are never white space
    for (char16_t c : white) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_TRUE(is_white_space(c));
        EXPECT_EQ(trimmed(std::u16string{c, u'x', c}), u"x");
    }
    for (char16_t c : not_white) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_FALSE(is_white_space(c));
        EXPECT_EQ(trimmed(std::u16string{c, u'x', c}).size(), 3u);
    }
    EXPECT_EQ(trimmed(u" a b "), u"a b");
    EXPECT_EQ(trimmed(u"   "), u"");
    EXPECT_EQ(trimmed(u"\u3000\U0001F5B1 \U0001F5B1\u2029"), u"\U0001F5B1 \U0001F5B1");
}

TEST(ExtractVidPid, FindsTheFirstVidAndPidWithFourHexDigits) {
    struct {
        std::u16string hwid;
        std::u16string summary;
    } const cases[] = {
        {u"", u"VID/PID ?"},
        {u"HID\\VID_046D&PID_C31C&MI_00", u"VID_046D PID_C31C"},
        {u"HID\\VID_1a2b&PID_3c4d&MI_01", u"VID_1A2B PID_3C4D"},
        {u"HID\\VID_046D&MI_00", u"VID/PID ?"},
        {u"HID\\PID_C31C", u"VID/PID ?"},
        {u"HID\\VID_12G4&PID_0001", u"VID/PID ?"},
        {u"HID\\VID_12G4&VID_ABCD&PID_0001", u"VID_ABCD PID_0001"},
        {u"HID\\VID_123456&PID_ABCDEF", u"VID_1234 PID_ABCD"},
        {u"HID\\vid_046d&pid_c31c", u"VID/PID ?"},
        {u"USB\\PID_0002&VID_0001", u"VID_0001 PID_0002"},
        {u"VID_VID_1234&PID_5678", u"VID_1234 PID_5678"},
        {u"VID_123", u"VID/PID ?"},
        {u"VID_\uFF11234&PID_0000", u"VID/PID ?"},  // a full-width digit is no hexadecimal digit
        {u"\U0001F5B1\\VID_046D\U0001F5B1PID_C31C", u"VID_046D PID_C31C"},
        {u"VID_\U0001F5B1046D&PID_C31C", u"VID/PID ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf::utf8_from_utf16(c.hwid));
        EXPECT_EQ(extract_vid_pid(c.hwid), c.summary);
    }
}

TEST(TryRegistryDesc, TextsWithFewerThanThreePartsNeedNoRegistry) {
    EXPECT_EQ(try_registry_desc(u""), u"?");
    EXPECT_EQ(try_registry_desc(u"HID"), u"?");
    EXPECT_EQ(try_registry_desc(u"HID\\VID_1a2b&PID_3c4d&MI_01"), u"?");
}

}  // namespace
