// Each form's text on its own: kanata's byte list and option, how
// AutoHotInterception reads a reply, and its calls.
#include <gtest/gtest.h>

#include "kanata_reading.h"
#include "real_replies.h"
#include "remapper_forms/ahi_form.h"
#include "remapper_forms/ahi_reading.h"
#include "remapper_forms/kanata_form.h"

namespace {

using namespace std::string_literals;
using real_replies::bytes;

std::string trace_of(const std::u16string& text) { return utf::utf8_from_utf16(text); }

bytes units(const std::u16string& text) { return utf::utf16le_bytes(text); }

std::string sevens(int count) {
    std::string list = "7";
    for (int i = 1; i < count; ++i) list += ",7";
    return list;
}

TEST(KanataReplyBytes, ListsEachByteUpToTheLastNonZeroOne) {
    bytes zero_ended(1030, 0);
    zero_ended[1023] = 9;  // zeros past kanata's buffer: the reply still does not fit
    struct {
        const char* what;
        bytes reply;
        std::optional<std::string> list;
    } const cases[] = {
        {"a PS/2 keyboard", real_replies::PS2_KEYBOARD,
         "65,0,67,0,80,0,73,0,92,0,80,0,78,0,80,0,48,0,51,0,48,0,51,0,0,0,42,0,80,0,78,0,80,0,48,0,51,0,48,0,51"s},
        {"zeros before the first byte stay", {0, 0, 200, 0}, "0,0,200"s},
        {"every width of number", {0, 9, 10, 99, 100, 255}, "0,9,10,99,100,255"s},
        {"an odd length", real_replies::ODD_UNENDED, "65,0,66"s},
        {"a byte-order mark", {0xFF, 0xFE, 0x41, 0}, "255,254,65"s},
        {"exactly kanata's buffer", bytes(1024, 7), sevens(1024)},
        {"a byte more than its buffer", bytes(1025, 7), std::nullopt},
        {"longer than its buffer, with zeros past it", zero_ended, std::nullopt},
        {"only zeros", bytes(40, 0), std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> list = kanata_reply_bytes(c.reply);
        EXPECT_EQ(list, c.list);
        if (list) {
            EXPECT_EQ(as_kanata_reads(*list), in_kanata_buffer(c.reply));
        }
    }
}

TEST(KanataOption, NamesTheKindAndQuotesEachList) {
    struct {
        bool keyboard;
        std::vector<std::string> lists;
        std::string option;
    } const cases[] = {
        {true, {"65,0,66"}, R"(windows-interception-keyboard-hwids ("65,0,66"))"},
        {false, {"65,0,66"}, R"(windows-interception-mouse-hwids ("65,0,66"))"},
        {false, {"1,2", "3"}, R"(windows-interception-mouse-hwids ("1,2" "3"))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_EQ(kanata_option(c.keyboard, c.lists), c.option);
    }
}

TEST(AhiHandle, IsTheFirstStringOfUnitsWithItsMarkKept) {
    struct {
        const char* what;
        bytes reply;
        bool known;
        std::u16string handle;
        std::optional<std::uint8_t> odd_byte;
    } const cases[] = {
        {"a PS/2 keyboard", real_replies::PS2_KEYBOARD, true, u"ACPI\\PNP0303", std::nullopt},
        {"blanks are part of it", real_replies::multi({u" HID\\X "}), true, u" HID\\X ", std::nullopt},
        {"a little-endian mark", real_replies::MARKED_KEYBOARD, true, u"\uFEFFHID\\VID_046D&PID_C31C&REV_6400&MI_00",
         std::nullopt},
        {"a big-endian mark reads as swapped units", {0xFE, 0xFF, 0x00, 0x41, 0, 0}, true, u"\uFFFE\u4100", std::nullopt},
        {"no NUL at its end", units(u"HID\\X"), true, u"HID\\X", std::nullopt},
        {"an odd byte inside it", real_replies::ODD_UNENDED, false, u"A", 0x42},
        {"an odd byte after it", real_replies::ODD_AFTER_THE_FIRST_ID, true, u"ACPI\\PNP0303", std::nullopt},
        {"a NUL first", real_replies::multi({u"", u"HID\\X"}), true, u"", std::nullopt},
        {"a single byte", {0x41}, false, u"", 0x41},
        {"a single NUL byte", {0}, false, u"", 0},
        {"nothing", {}, true, u"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ahi_handle handle = ahi_handle_of(c.reply);
        EXPECT_EQ(handle.known, c.known);
        EXPECT_EQ(handle.units, c.handle);
        EXPECT_EQ(handle.odd_byte, c.odd_byte);
    }
    const ahi_handle unread = unread_handle();
    EXPECT_FALSE(unread.known);
    EXPECT_EQ(unread.units, u"");
    EXPECT_EQ(unread.odd_byte, std::nullopt);
}

TEST(AhiHandle, AnUnknownOneMayReadAsWhatBeginsWithItsUnitsAndFitsItsOddByte) {
    const ahi_handle odd_inside = ahi_handle_of(real_replies::joined(units(u"HID\\X"), {0x59}));  // then 0x??59
    const ahi_handle odd_zero = ahi_handle_of(real_replies::joined(units(u"HID\\X"), {0x00}));  // may end there
    const ahi_handle unread = unread_handle();
    struct {
        const char* what;
        const ahi_handle& unknown;
        std::u16string known;
        bool may;
    } const cases[] = {
        {"its units and a unit of that low byte", odd_inside, u"HID\\XY", true},
        {"and more after it", odd_inside, u"HID\\XYZ", true},
        {"a high byte set", odd_inside, u"HID\\X\u0159", true},
        {"another low byte", odd_inside, u"HID\\XZ", false},
        {"its units alone: the unit after them is no NUL", odd_inside, u"HID\\X", false},
        {"its units alone, after a zero byte", odd_zero, u"HID\\X", true},
        {"a unit of zero low byte after them", odd_zero, u"HID\\X\u0100", true},
        {"a unit of another low byte", odd_zero, u"HID\\XA", false},
        {"shorter than its units", odd_inside, u"HID\\", false},
        {"another beginning", odd_inside, u"USB\\XY", false},
        {"anything, of a reply never read", unread, u"ACPI\\PNP0303", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(may_read_as(c.unknown, c.known), c.may);
    }
}

TEST(AhiVidPid, IsThePatternsFirstMatchInUpperCaseHex) {
    using numbers = std::pair<std::uint16_t, std::uint16_t>;
    struct {
        std::u16string handle;
        bool known;
        std::optional<numbers> found;
    } const cases[] = {
        {u"HID\\VID_046D&PID_C52B&MI_01&Col01", true, numbers{0x046D, 0xC52B}},
        {u"\uFEFFHID\\VID_046D&PID_C31C&MI_00", true, numbers{0x046D, 0xC31C}},
        {u"USB\\VID_0000&PID_0001", true, numbers{0x0000, 0x0001}},
        {u"ACPI\\PNP0303", true, std::nullopt},
        {u"BTHENUM\\{00001124-0000-1000-8000-00805f9b34fb}_VID&0002046d_PID&b016", true, std::nullopt},
        {u"HID\\vid_046d&pid_c31c", true, std::nullopt},           // the pattern is case-sensitive
        {u"HID\\VID_046D&PID_C31", true, std::nullopt},            // three digits
        {u"HID\\VID_046D_PID_C31C", true, std::nullopt},
        {u"HID\\VID_04-6&PID_0000 VID_1234&PID_5678", true, numbers{0x1234, 0x5678}},  // '-' is no \w: the next one
        {u"HID\\VID_046D&PID_C31CX", true, numbers{0x046D, 0xC31C}},  // \w{4} needs no end
        {u"HID\\VID_046d&PID_C31C", false, std::nullopt},          // matched, but lower case: its number is a guess
        {u"HID\\VID_GGGG&PID_0000 VID_1234&PID_5678", false, std::nullopt},  // matched first, and no hex
        {u"HID\\VID_____&PID_0000", false, std::nullopt},
        {u"HID\\VID_\u00E9046&PID_0000 VID_1234&PID_5678", false, std::nullopt},  // is \u00E9 a \w? it depends
        {u"VID_046D&PID_C31C", true, numbers{0x046D, 0xC31C}},
        {u"", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c.handle));
        const ahi_vid_pid found = ahi_vid_pid_of({true, c.handle, std::nullopt});
        EXPECT_EQ(found.known, c.known);
        EXPECT_EQ(found.numbers, c.found);
    }
}

TEST(AhiVidPid, OfAnUnknownHandleIsKnownOnlyWhenItsUnitsHoldTheFirstMatch) {
    using numbers = std::pair<std::uint16_t, std::uint16_t>;
    struct {
        std::u16string units;
        bool known;
        std::optional<numbers> found;
    } const cases[] = {
        {u"HID\\VID_046D&PID_C31C", true, numbers{0x046D, 0xC31C}},  // whatever follows, this match comes first
        {u"HID\\VID_046D&PID_C31C&MI_0", true, numbers{0x046D, 0xC31C}},
        {u"HID\\VID_046D&PID_C31", false, std::nullopt},  // the last digit may follow
        {u"ACPI\\PNP0303", false, std::nullopt},          // a match may follow
        {u"HID\\VID_046d&PID_C31C", false, std::nullopt},
        {u"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c.units));
        const ahi_vid_pid found = ahi_vid_pid_of({false, c.units, 0x41});
        EXPECT_EQ(found.known, c.known);
        EXPECT_EQ(found.numbers, c.found);
    }
    EXPECT_FALSE(ahi_vid_pid_of(unread_handle()).known);
}

TEST(AhiHandleCall, WritesTheHandleAsAnAutoHotkeyStringOrNothing) {
    struct {
        bool keyboard;
        std::u16string handle;
        int instance;
        std::optional<std::u16string> call;
    } const cases[] = {
        {true, u"ACPI\\PNP0303", 1, u"AHI.GetKeyboardIdFromHandle(\"ACPI\\PNP0303\")"s},
        {false, u"HID\\VID_046D&PID_C52B&MI_01&Col01", 2,
         u"AHI.GetMouseIdFromHandle(\"HID\\VID_046D&PID_C52B&MI_01&Col01\", 2)"s},
        {false, u"X", 10, u"AHI.GetMouseIdFromHandle(\"X\", 10)"s},
        {true, u"A\"B`C", 1, u"AHI.GetKeyboardIdFromHandle(\"A`\"B``C\")"s},
        {true, u"`n", 1, u"AHI.GetKeyboardIdFromHandle(\"``n\")"s},  // never an escape of its own
        {true, u"ID\u00E7 \U0001F5B1 %y%", 1, u"AHI.GetKeyboardIdFromHandle(\"ID\u00E7 \U0001F5B1 %y%\")"s},
        // A semicolon after a blank would start a comment; `; is one anywhere.
        {true, u"HID\\X ;y", 1, u"AHI.GetKeyboardIdFromHandle(\"HID\\X `;y\")"s},
        {true, u";A;", 1, u"AHI.GetKeyboardIdFromHandle(\"`;A`;\")"s},
        {true, u"`;\"", 1, u"AHI.GetKeyboardIdFromHandle(\"```;`\"\")"s},
        {true, u"a\uFEFFb", 1, u"AHI.GetKeyboardIdFromHandle(\"a\uFEFFb\")"s},  // a mark inside can be typed
        {true, u"\uFEFFHID\\X", 1, std::nullopt},
        {true, u"\uFFFEHID\\X", 1, std::nullopt},
        {true, u"", 1, std::nullopt},
        {true, u"HID\\X\tY", 1, std::nullopt},
        {true, u"HID\\X\nY", 1, std::nullopt},
        {true, u"HID\\X\u007F", 1, std::nullopt},
        {true, u"HID\\X\u0085", 1, std::nullopt},
        {true, u"HID\\X"s + u'\xD83D', 1, std::nullopt},
        {true, u"HID\\X"s + u'\xDDB1' + u'\xD83D', 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c.handle));
        EXPECT_EQ(ahi_handle_call(c.keyboard, c.handle, c.instance), c.call);
    }
}

TEST(AhiVidPidCall, WritesFourUpperCaseDigitsAndTheInstanceAboveOne) {
    struct {
        bool keyboard;
        std::uint16_t vid, pid;
        int instance;
        std::u16string call;
    } const cases[] = {
        {true, 0x046D, 0xC31C, 1, u"AHI.GetKeyboardId(0x046D, 0xC31C)"},
        {false, 0x046D, 0xC52B, 2, u"AHI.GetMouseId(0x046D, 0xC52B, 2)"},
        {false, 0x0001, 0x0000, 1, u"AHI.GetMouseId(0x0001, 0x0000)"},
        {true, 0xFFFF, 0xABCD, 12, u"AHI.GetKeyboardId(0xFFFF, 0xABCD, 12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c.call));
        EXPECT_EQ(ahi_vid_pid_call(c.keyboard, c.vid, c.pid, c.instance), c.call);
    }
}

}  // namespace
