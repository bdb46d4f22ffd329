// The inventory's pure text rules: cleaning, trimming, VID/PID, shortening
// and what a row shows of a name.
#include <gtest/gtest.h>

#include <set>

#include "inventory/hardware_id_list.h"
#include "inventory/indirect_text.h"
#include "inventory/inventory.h"
#include "inventory/shown_text.h"
#include "inventory/white_space.h"
#include "utf.h"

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

// Bluetooth devices carry their numbers as VID& and PID&; only when there is
// no VID_ and PID_ pair.
TEST(ExtractVidPid, TakesBluetoothNumbersWhenThereIsNoVidAndPid) {
    struct {
        std::u16string hwid;
        std::u16string summary;
    } const cases[] = {
        {u"HID\\{00001124-0000-1000-8000-00805f9b34fb}_VID&0002046d_PID&b016&Col01", u"VID_046D PID_B016"},
        {u"BTHLEDEVICE\\{00001812-0000-1000-8000-00805F9B34FB}_DEV_VID&02046D_PID&B023_REV&0015_D1758C989E14",
         u"VID_046D PID_B023"},
        {u"BTHENUM\\{00001124-0000-1000-8000-00805f9b34fb}_VID&0001004c_PID&0324", u"VID_004C PID_0324"},
        {u"HID\\{x}_VID&0002046d_PID&b016HID\\{x}_VID&0002046d_PID&b016", u"VID_046D PID_B016"},  // a list run together
        {u"X_VID&02046D", u"VID/PID ?"},                     // no product
        {u"X_PID&B023", u"VID/PID ?"},                       // no vendor
        {u"X_VID&0002046_PID&b016", u"VID/PID ?"},           // seven digits
        {u"X_VID&00002046d_PID&b016", u"VID/PID ?"},         // nine digits
        {u"X_VID&2046d_PID&b016", u"VID/PID ?"},             // five digits
        {u"X_VID&02046D_PID&B02", u"VID/PID ?"},             // a product of three digits
        {u"X_vid&02046D_pid&B023", u"VID/PID ?"},            // prefixes in lower case
        {u"X_VID&12345G_VID&02046D_PID&B023", u"VID_046D PID_B023"},  // the first that has its digits
        {u"HID\\VID_1532&PID_0084_VID&02046D_PID&B023", u"VID_1532 PID_0084"},  // VID_ and PID_ come first
        {u"HID\\VID_1532&UP:0001_VID&02046D_PID&B023", u"VID_046D PID_B023"},   // a VID_ alone does not count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf::utf8_from_utf16(c.hwid));
        EXPECT_EQ(extract_vid_pid(c.hwid), c.summary);
    }
}

TEST(HardwareIdList, SplitsAtEachNulTrimsAndDropsEmptyPieces) {
    using list = std::vector<std::u16string>;
    struct {
        std::u16string text;
        list ids;
    } const cases[] = {
        {u"", list{}},
        {u"A\\B\0A\0HID_DEVICE\0\0"s, list{u"A\\B", u"A", u"HID_DEVICE"}},
        {u"  A \0\0\t\0 B"s, list{u"A", u"B"}},
        {u"\0\0\0"s, list{}},
        {u"ACPI\\PNP0303", list{u"ACPI\\PNP0303"}},
        {u"\u3000X\u2029\0\U0001F5B1"s, list{u"X", u"\U0001F5B1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf::utf8_from_utf16(c.text));
        EXPECT_EQ(hardware_id_list(c.text), c.ids);
    }
}

TEST(HardwareIdList, IdsCompareWithoutRegardToAsciiCaseOnly) {
    EXPECT_TRUE(same_hardware_id(u"HID\\VID_046D&PID_C52B&MI_01&Col01", u"hid\\vid_046d&pid_c52b&mi_01&COL01"));
    EXPECT_FALSE(same_hardware_id(u"HID\\VID_046D", u"HID\\VID_046D&"));
    EXPECT_FALSE(same_hardware_id(u"\u00C7", u"\u00E7"));  // Ç and ç: not ASCII
    EXPECT_EQ(folded_hardware_id(u"hid\\{00001124}_vid&0002046d"), u"HID\\{00001124}_VID&0002046D");
}

TEST(HardwareIdList, TheOrderHoldsIdsThatAreTheSameTogetherAndNoOthers) {
    struct {
        std::u16string one;
        std::u16string other;
        bool same;
    } const cases[] = {
        {u"HID\\VID_046D&PID_C52B&MI_01&Col01", u"hid\\vid_046d&pid_c52b&mi_01&COL01", true},
        {u"HID\\VID_046D", u"HID\\VID_046D&", false},
        {u"HID\\VID_046D", u"HID\\VID_046E", false},
        {u"\u00C7", u"\u00E7", false},  // not ASCII
        {u"a", u"[", false},             // '[' stands between the cases
        {u"", u"", true},
    };
    const hardware_id_order before;
    for (const auto& c : cases) {
        SCOPED_TRACE(utf::utf8_from_utf16(c.one + u" | " + c.other));
        EXPECT_EQ(!before(c.one, c.other) && !before(c.other, c.one), c.same);
        EXPECT_FALSE(before(c.one, c.other) && before(c.other, c.one));
    }
    // Among IDs of one length it orders as the folded IDs do, so a set finds an ID in either case.
    const std::set<std::u16string, hardware_id_order> held = {u"A", u"[", u"_", u"z"};
    for (const std::u16string id : {u"a", u"[", u"_", u"Z"}) EXPECT_EQ(held.count(id), 1u) << utf::utf8_from_utf16(id);
    EXPECT_EQ(held.count(u"b"), 0u);
}

TEST(ShownText, EveryCharacterThatBreaksOrTurnsALineIsOneBlank) {
    struct {
        const char* what;
        std::u16string text;
        std::u16string shown;
    } const cases[] = {
        {"C0 controls, DEL and C1 controls", u"a\tb\nc\u007Fd\u0085e\u009Ff"s, u"a b c d e f"},
        {"a NUL", u"a\0b"s, u"a b"},
        {"the line and the paragraph separator", u"a\u2028b\u2029c", u"a b c"},
        {"embeddings and overrides", u"\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee", u" a b c d e"},
        {"isolates", u"\u2066a\u2067b\u2068c\u2069", u" a b c "},
        {"their neighbours are text", u"\u2027\u202F\u2065\u206A\u200E\u200F\u00A0", u"\u2027\u202F\u2065\u206A\u200E\u200F\u00A0"},
        {"letters beyond ASCII and beyond the plane", u"Çağrı \U0001F5B1", u"Çağrı \U0001F5B1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string shown = shown_text(c.text);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shown.size(), c.text.size());  // one blank for one unit: nothing moves
        // Appended, the text before is left as it was, control characters and all.
        std::u16string line = u"\t>";
        append_shown_text(line, c.text);
        EXPECT_EQ(line, u"\t>" + c.shown);
    }
}

TEST(Label, StaysThreeLinesWhateverTheNameAndTheIdHold) {
    device_entry entry;
    entry.dev_id = 4;
    entry.hwid = u"HID\\VID_046D&PID_C31C\u2029\u202EX";
    entry.vid = 0x046D;
    entry.pid = 0xC31C;
    entry.description = u"Satır\u2028bir\u2067iki\u2069";
    EXPECT_EQ(label_of(entry), u"Device 4 \u2014 VID_046D PID_C31C\nSatır bir iki \nHID\\VID_046D&PID_C31C  X");
}

TEST(IndirectText, ShowsTheTextAfterTheReferenceTrimmed) {
    struct {
        std::u16string value;
        std::u16string shown;
    } const cases[] = {
        {u"@keyboard.inf,%hid.keyboarddevice%;HID Keyboard Device", u"HID Keyboard Device"},
        {u"@msmouse.inf,%hid.mousedevice%;  HID-compliant mouse ", u"HID-compliant mouse"},
        {u"@%SystemRoot%\\system32\\drivers\\x.sys,-100;Synaptics", u"Synaptics"},
        {u"@oem12.inf,%a;b%;Text; with a semicolon", u"Text; with a semicolon"},
        {u"@keyboard.inf,%hid.keyboarddevice%;", u""},
        {u"HID Keyboard Device", u"HID Keyboard Device"},                       // not indirect
        {u"@keyboard.inf,%hid.keyboarddevice%", u"@keyboard.inf,%hid.keyboarddevice%"},  // no text to show
        {u"@keyboard.inf,hid.keyboarddevice;Text", u"@keyboard.inf,hid.keyboarddevice;Text"},
        {u"@keyboard.inf,%%;Text", u"@keyboard.inf,%%;Text"},                  // no key
        {u"@x.dll,-;Text", u"@x.dll,-;Text"},                                  // no number
        {u"@,%key%;Text", u"@,%key%;Text"},                                    // no source
        {u" @keyboard.inf,%k%;Text", u" @keyboard.inf,%k%;Text"},              // trimming comes first, elsewhere
        {u"@", u"@"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf::utf8_from_utf16(c.value));
        EXPECT_EQ(resolved_indirect_text(c.value), c.shown);
    }
}

TEST(TryRegistryDesc, TextsWithFewerThanThreePartsNeedNoRegistry) {
    EXPECT_EQ(try_registry_desc(u""), u"?");
    EXPECT_EQ(try_registry_desc(u"HID"), u"?");
    EXPECT_EQ(try_registry_desc(u"HID\\VID_1a2b&PID_3c4d&MI_01"), u"?");
}

}  // namespace
