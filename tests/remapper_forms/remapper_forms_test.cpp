// Every form of every slot of a machine, from real replies: the driver's
// number, kanata's option, AutoHotInterception's two calls and their instances.
#include <gtest/gtest.h>

#include <algorithm>

#include "interception.h"
#include "kanata_reading.h"
#include "real_replies.h"
#include "remapper_forms/remapper_forms.h"

namespace {

using namespace std::string_literals;
using real_replies::bytes;

// Twenty slots as the inventory lists them, the given ones with their whole
// replies, and those whose replies were too long to read.
std::vector<device_entry> machine_of(const std::vector<std::pair<int, bytes>>& replies,
                                     const std::vector<int>& too_long = {}) {
    std::vector<device_entry> entries(MAX_DEVICES);
    for (int slot = 0; slot < MAX_DEVICES; ++slot) entries[static_cast<std::size_t>(slot)].dev_id = slot;
    for (const auto& [slot, reply] : replies) entries[static_cast<std::size_t>(slot)].reply = reply;
    for (const int slot : too_long) entries[static_cast<std::size_t>(slot)].reply_too_long = true;
    return entries;
}

// The keyboard's first ID cut short by one unit, and an odd byte where that unit's low half stands.
bytes unended_keyboard_id(std::uint8_t odd_byte) {
    bytes reply = utf::utf16le_bytes(u"HID\\VID_046D&PID_C31C&REV_6400&MI_0");
    reply.push_back(odd_byte);
    return reply;
}

struct expected_forms {
    int slot;
    bool kanata;  // its byte list, checked by reading it back against the reply
    std::optional<std::u16string> handle_call;
    std::optional<int> handle_instance;
    std::optional<std::u16string> vid_pid_call;
    std::optional<int> vid_pid_instance;
};

const auto NONE = std::nullopt;

struct machine_case {
    const char* what;
    std::vector<std::pair<int, bytes>> replies;
    std::vector<expected_forms> forms;  // slots not named here have no reply
    std::vector<int> too_long = {};
};

std::string kind_of(int slot) { return slot < MAX_KEYBOARD ? "keyboard" : "mouse"; }

void check(const remapper_forms& forms, const expected_forms& wanted, const bytes& reply) {
    EXPECT_EQ(forms.interception_id, wanted.slot + 1);
    EXPECT_TRUE(forms.has_reply);
    EXPECT_EQ(forms.ahi_handle_call, wanted.handle_call);
    EXPECT_EQ(forms.ahi_handle_instance, wanted.handle_instance);
    EXPECT_EQ(forms.ahi_vid_pid_call, wanted.vid_pid_call);
    EXPECT_EQ(forms.ahi_vid_pid_instance, wanted.vid_pid_instance);
    ASSERT_EQ(forms.reply_bytes.has_value(), wanted.kanata);
    ASSERT_EQ(forms.kanata_option.has_value(), wanted.kanata);
    if (!wanted.kanata) return;
    EXPECT_EQ(as_kanata_reads(*forms.reply_bytes), in_kanata_buffer(reply));
    EXPECT_EQ(*forms.kanata_option,
              "windows-interception-" + kind_of(wanted.slot) + "-hwids (\"" + *forms.reply_bytes + "\")");
}

void check_empty(const remapper_forms& forms, int slot) {
    EXPECT_EQ(forms.interception_id, slot + 1);
    EXPECT_FALSE(forms.has_reply);
    EXPECT_FALSE(forms.reply_bytes || forms.kanata_option || forms.ahi_handle_call || forms.ahi_handle_instance ||
                 forms.ahi_vid_pid_call || forms.ahi_vid_pid_instance);
}

TEST(RemapperForms, OfEverySlotOfAMachine) {
    const machine_case cases[] = {
        {"a PS/2 keyboard",
         {{0, real_replies::PS2_KEYBOARD}},
         {{0, true, u"AHI.GetKeyboardIdFromHandle(\"ACPI\\PNP0303\")"s, 1, NONE, NONE}}},
        {"a USB receiver on several slots, and a keyboard of its maker",
         {{1, real_replies::USB_KEYBOARD},
          {2, real_replies::RECEIVER_KEYBOARD},
          {3, real_replies::RECEIVER_CONSUMER_KEYS},
          {12, real_replies::RECEIVER_MOUSE},
          {14, real_replies::RECEIVER_MOUSE}},
         {{1, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&REV_6400&MI_00\")"s, 1,
           u"AHI.GetKeyboardId(0x046D, 0xC31C)"s, 1},
          {2, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C52B&REV_1211&MI_00\")"s, 1,
           u"AHI.GetKeyboardId(0x046D, 0xC52B)"s, 1},
          {3, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C52B&MI_02&Col01\")"s, 1,
           u"AHI.GetKeyboardId(0x046D, 0xC52B, 2)"s, 2},
          // The keyboards of the same VID and PID are of the other kind: they count for none of these.
          {12, true, u"AHI.GetMouseIdFromHandle(\"HID\\VID_046D&PID_C52B&MI_01&Col01\")"s, 1,
           u"AHI.GetMouseId(0x046D, 0xC52B)"s, 1},
          {14, true, u"AHI.GetMouseIdFromHandle(\"HID\\VID_046D&PID_C52B&MI_01&Col01\", 2)"s, 2,
           u"AHI.GetMouseId(0x046D, 0xC52B, 2)"s, 2}}},
        {"a Bluetooth mouse, without the VID/PID pattern",
         {{13, real_replies::BLUETOOTH_MOUSE}},
         {{13, true,
           u"AHI.GetMouseIdFromHandle(\"BTHENUM\\{00001124-0000-1000-8000-00805f9b34fb}_VID&0002046d_PID&b016\")"s,
           1, NONE, NONE}}},
        {"byte-order marks: no handle to type; the VID and PID read through a little-endian one",
         {{4, real_replies::MARKED_KEYBOARD},
          {5, real_replies::USB_KEYBOARD},
          {6, real_replies::big_endian_marked_keyboard()}},
         {{4, true, NONE, NONE, u"AHI.GetKeyboardId(0x046D, 0xC31C)"s, 1},
          {5, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&REV_6400&MI_00\")"s, 1,
           u"AHI.GetKeyboardId(0x046D, 0xC31C, 2)"s, 2},
          {6, true, NONE, NONE, NONE, NONE}}},
        {"odd lengths: a last byte inside the first ID leaves that ID in doubt, and only what it may read as",
         {{0, real_replies::ODD_UNENDED},
          {1, real_replies::USB_KEYBOARD},
          {12, real_replies::ODD_AFTER_THE_FIRST_ID},
          {13, real_replies::PS2_KEYBOARD}},
         // "A" and more can never be slot 1's handle; its VID and PID may follow the "A".
         {{0, true, NONE, NONE, NONE, NONE},
          {1, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&REV_6400&MI_00\")"s, 1, NONE, NONE},
          {12, true, u"AHI.GetMouseIdFromHandle(\"ACPI\\PNP0303\")"s, 1, NONE, NONE},
          {13, true, u"AHI.GetMouseIdFromHandle(\"ACPI\\PNP0303\", 2)"s, 2, NONE, NONE}}},
        {"an odd byte that may end the ID as a higher slot's: that instance in doubt; its VID and PID are read",
         {{2, unended_keyboard_id(0x30)}, {3, real_replies::USB_KEYBOARD}},
         {{2, true, NONE, NONE, u"AHI.GetKeyboardId(0x046D, 0xC31C)"s, 1},
          {3, true, NONE, NONE, u"AHI.GetKeyboardId(0x046D, 0xC31C, 2)"s, 2}}},
        {"an odd byte that cannot end it so: no doubt",
         {{2, unended_keyboard_id(0x58)}, {3, real_replies::USB_KEYBOARD}},
         {{2, true, NONE, NONE, u"AHI.GetKeyboardId(0x046D, 0xC31C)"s, 1},
          {3, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&REV_6400&MI_00\")"s, 1,
           u"AHI.GetKeyboardId(0x046D, 0xC31C, 2)"s, 2}}},
        {"a reply over 500 bytes and under 1,024",
         {{7, real_replies::long_list(8)}},
         {{7, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&MI_00\")"s, 1,
           u"AHI.GetKeyboardId(0x046D, 0xC31C)"s, 1}}},
        {"a reply over 1,024 bytes: no kanata, but read whole, it counts for the instances",
         {{8, real_replies::long_list(15)}, {9, real_replies::long_list(0)}},
         {{8, false, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&MI_00\")"s, 1,
           u"AHI.GetKeyboardId(0x046D, 0xC31C)"s, 1},
          {9, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&MI_00\", 2)"s, 2,
           u"AHI.GetKeyboardId(0x046D, 0xC31C, 2)"s, 2}}},
        {"a reply too long to read: its number alone, and every instance after it of its kind in doubt",
         {{1, real_replies::USB_KEYBOARD}, {3, real_replies::USB_KEYBOARD}, {14, real_replies::RECEIVER_MOUSE}},
         {{1, true, u"AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&REV_6400&MI_00\")"s, 1,
           u"AHI.GetKeyboardId(0x046D, 0xC31C)"s, 1},
          {2, false, NONE, NONE, NONE, NONE},
          {3, true, NONE, NONE, NONE, NONE},
          {14, true, u"AHI.GetMouseIdFromHandle(\"HID\\VID_046D&PID_C52B&MI_01&Col01\")"s, 1,
           u"AHI.GetMouseId(0x046D, 0xC52B)"s, 1}},
         {2}},
    };
    for (const machine_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<device_entry> entries = machine_of(c.replies, c.too_long);
        const std::vector<remapper_forms> all = remapper_forms_of(entries);
        ASSERT_EQ(all.size(), entries.size());
        for (int slot = 0; slot < MAX_DEVICES; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            const remapper_forms& forms = all[static_cast<std::size_t>(slot)];
            const auto wanted = std::find_if(c.forms.begin(), c.forms.end(),
                                             [&](const expected_forms& f) { return f.slot == slot; });
            if (wanted == c.forms.end()) {
                check_empty(forms, slot);
            } else {
                check(forms, *wanted, entries[static_cast<std::size_t>(slot)].reply);
            }
        }
    }
}

TEST(RemapperForms, ComeInTheEntriesOrderAndCountOnlyLowerSlots) {
    // The mice first and backwards: an instance follows the slot numbers, not the order given.
    std::vector<device_entry> entries = machine_of({{11, real_replies::RECEIVER_MOUSE}, {15, real_replies::RECEIVER_MOUSE}});
    std::reverse(entries.begin(), entries.end());
    const std::vector<remapper_forms> all = remapper_forms_of(entries);
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(all[4].interception_id, 16);
    EXPECT_EQ(all[4].ahi_handle_instance, 2);
    EXPECT_EQ(all[8].interception_id, 12);
    EXPECT_EQ(all[8].ahi_handle_instance, 1);
    EXPECT_EQ(all[19].interception_id, 1);
}

TEST(RemapperForms, AnEntryOfNoSlotGetsNoForm) {
    device_entry stray;
    stray.dev_id = 20;
    stray.reply = real_replies::PS2_KEYBOARD;
    std::vector<device_entry> entries = machine_of({{0, real_replies::PS2_KEYBOARD}});
    entries.push_back(stray);
    const std::vector<remapper_forms> all = remapper_forms_of(entries);
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all[20].interception_id, 0);
    EXPECT_FALSE(all[20].has_reply || all[20].reply_bytes || all[20].ahi_handle_call);
    EXPECT_EQ(all[0].ahi_handle_instance, 1);  // and it is no lower slot of anything
}

}  // namespace
