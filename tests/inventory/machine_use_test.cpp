// What the inventory asks of the emulated machine, and how it meets its faults.
#include <gtest/gtest.h>

#include "context/context.h"
#include "inventory/inventory.h"
#include "real_replies.h"
#include "testing/machine.h"
#include "testing/recorder.h"
#include "utf.h"

namespace {

using namespace std::string_literals;

class InventoryOnMachine : public ::testing::Test {
protected:
    void SetUp() override {
        emulated::machine::load(emulated::scenario{});
        context = std::make_unique<interception>();
        recorded.forget();
    }
    void TearDown() override {
        context->_destroy_context();
        context.reset();
        EXPECT_EQ(emulated::machine::open_handles(), 0);
    }

    emulated::recorder recorded;
};

TEST_F(InventoryOnMachine, EachEnumerationAsksEverySlotTwice) {
    for (int round = 0; round < 2; ++round) {
        recorded.forget();
        enumerate_devices();
        std::array<int, 20> asked{};
        for (const auto& call : recorded.exchanges()) {
            if (call.code == 0x222200) ++asked[static_cast<std::size_t>(call.slot)];
        }
        for (int count : asked) EXPECT_EQ(count, 2);
    }
}

// Every part of the entry is made from the whole reply: up to 1,024 bytes
// from the first read, up to 8 KiB from the second that a longer one gets.
TEST_F(InventoryOnMachine, EveryPartOfTheEntryReadsTheWholeReply) {
    struct {
        int slot;
        std::size_t size;
        int queries;  // in one enumeration
    } const cases[] = {
        {0, 499, 2}, {1, 500, 2}, {2, 501, 2}, {3, 502, 2}, {4, 1024, 2},
        {5, 1025, 4}, {6, 1026, 4}, {7, 5000, 4}, {8, 8192, 4}, {9, 8194, 4},
    };
    for (const auto& c : cases) emulated::machine::set_hardware_id(c.slot, real_replies::keyboard_list_of_size(c.size));
    emulated::machine::set_hardware_id(17, real_replies::keyboard_list_of_size(5000));  // the same device as slot 7
    recorded.forget();
    const auto [kbs, ms] = enumerate_devices();
    std::array<int, MAX_DEVICES> queries{};
    for (const auto& call : recorded.exchanges()) {
        if (call.code == 0x222200) ++queries[static_cast<std::size_t>(call.slot)];
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const device_entry& entry = kbs[static_cast<std::size_t>(c.slot)];
        const byte_string reply = real_replies::keyboard_list_of_size(c.size);
        const bool read = c.size <= 8192;
        const bool text = read && c.size % 2 == 0;  // an odd count decodes to nothing
        EXPECT_EQ(queries[static_cast<std::size_t>(c.slot)], c.queries);
        EXPECT_EQ(entry.reply, read ? reply : byte_string());
        EXPECT_EQ(entry.reply_too_long, !read);
        ASSERT_EQ(entry.hardware_ids.size(), text ? 2u : 0u);
        if (!text) {
            EXPECT_EQ(entry.text, u"Device " + utf::utf16_from_utf8(std::to_string(c.slot)) + u" \u2014 VID/PID ?\n?\n");
            continue;
        }
        EXPECT_EQ(entry.hardware_ids[0], u"HID\\VID_046D&PID_C31C&MI_00");
        EXPECT_EQ(entry.hardware_ids[1].size(), c.size / 2 - 30);
        EXPECT_EQ(entry.vid, 0x046D);
        EXPECT_EQ(entry.pid, 0xC31C);
        EXPECT_EQ(entry.hwid, entry.hardware_ids[0] + entry.hardware_ids[1]);
        const std::u16string first_line = entry.text.substr(0, entry.text.find(u'\n'));
        EXPECT_EQ(first_line, u"Device " + utf::utf16_from_utf8(std::to_string(c.slot)) + u" \u2014 VID_046D PID_C31C" +
                                  (c.slot == 7 ? u" (dup)" : u""));
        EXPECT_EQ(entry.text.substr(entry.text.rfind(u'\n') + 1), entry.hwid.substr(0, 62) + u"...");
    }
    EXPECT_TRUE(ms[7].duplicate);
}

TEST_F(InventoryOnMachine, DuplicatesFollowTheMachineAsItIsNow) {
    emulated::machine::set_hardware_id(6, utf::utf16le_bytes(u"HID\\X\0"s));
    emulated::machine::set_hardware_id(7, utf::utf16le_bytes(u"HID\\X\0"s));
    EXPECT_NE(enumerate_devices().first[6].text.find(u"(dup)"), std::u16string::npos);
    emulated::machine::set_hardware_id(7, {});
    EXPECT_EQ(enumerate_devices().first[6].text.find(u"(dup)"), std::u16string::npos);
}

TEST_F(InventoryOnMachine, ShortIdsOpenNoKeyAndEveryOpenedKeyIsClosed) {
    EXPECT_EQ(try_registry_desc(u"HID\\VID_1a2b&PID_3c4d&MI_01"), u"?");
    EXPECT_TRUE(recorded.key_opens().empty());

    emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Enum\\A\\B\\C",
                                          {"DeviceDesc", 1, utf::utf16le_bytes(u"Aygıt yok\0"s)});
    try_registry_desc(u"A\\B\\C");
    const auto opens = recorded.key_opens();
    ASSERT_EQ(opens.size(), 2u);  // FriendlyName missing, then DeviceDesc found: a fresh open for each
    for (const auto& open : opens) EXPECT_EQ(open.path, "SYSTEM\\CurrentControlSet\\Enum\\A\\B\\C");
}

TEST_F(InventoryOnMachine, LookupFailuresEndInTheirFallbacks) {
    emulated::machine::set_hardware_id(0, std::vector<std::uint8_t>(9000, 0x41));  // larger than every buffer
    emulated::machine::set_hardware_id(1, {0x41, 0x00, 0x42});                      // odd byte count
    emulated::machine::set_hardware_id(3, utf::utf16le_bytes(u"HID\\VID_0001&PID_0002\0"s));
    emulated::machine::set_fault(emulated::fault_kind::hardware_id, 3, true);      // the query fails
    emulated::machine::set_hardware_id(2, utf::utf16le_bytes(u"HID\\VID_0001&PID_0002\\LOCKED\0"s));
    emulated::machine::deny_registry_key("SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_0001&PID_0002\\LOCKED");
    emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_0001&PID_0002\\LOCKED",
                                          {"FriendlyName", 1, utf::utf16le_bytes(u"gizli\0"s)});
    const auto kbs = enumerate_devices().first;
    EXPECT_EQ(kbs[0].text, u"Device 0 \u2014 VID/PID ?\n?\n");
    EXPECT_EQ(kbs[1].text, u"Device 1 \u2014 VID/PID ?\n?\n");
    EXPECT_EQ(kbs[2].text, u"Device 2 \u2014 VID_0001 PID_0002\n?\nHID\\VID_0001&PID_0002\\LOCKED");
    EXPECT_EQ(kbs[3].text, u"Device 3 \u2014 VID/PID ?\n?\n");
    // Too long is told apart from failing: a device is there; a failed query leaves the slot as empty.
    EXPECT_TRUE(kbs[0].reply_too_long);
    EXPECT_FALSE(kbs[3].reply_too_long);
    EXPECT_TRUE(kbs[3].reply.empty());
}

// What the emulation shows of the device tree that Wine cannot: devices that
// are not plugged in, and how often the tree is read.
class DeviceTreeOnMachine : public ::testing::Test {
protected:
    std::vector<device_entry> entries_on(const std::string& scenario_json) {
        emulated::machine::load(emulated::parse_scenario(scenario_json, "device tree"));
        context = std::make_unique<interception>();
        recorded.forget();
        auto [kbs, ms] = enumerate_devices();
        context->_destroy_context();
        context.reset();
        EXPECT_EQ(emulated::machine::open_handles(), 0);
        kbs.insert(kbs.end(), ms.begin(), ms.end());
        return kbs;
    }
    static std::u16string description(const device_entry& entry) {
        const std::size_t first = entry.text.find(u'\n');
        return entry.text.substr(first + 1, entry.text.find(u'\n', first + 1) - first - 1);
    }

    emulated::recorder recorded;
};

TEST_F(DeviceTreeOnMachine, PresentDevicesComeFirstAndAMisfitHardwareIdIsPassedOver) {
    const auto entries = entries_on(R"({
      "slots": {
        "1": { "hardware_id": ["USB\\K&REV_1", "USB\\K"] },
        "2": { "hardware_id": ["HID\\M"] },
        "3": { "hardware_id": ["HID\\Z"] },
        "4": { "hardware_id": "HID\\VID_0001&PID_0002\\7&1" }
      },
      "registry": {
        "SYSTEM\\CurrentControlSet\\Enum\\USB\\K\\1&A": {
          "HardwareID": { "type": "REG_MULTI_SZ", "value": ["USB\\K&REV_1", "USB\\K"] }, "FriendlyName": "Eski" },
        "SYSTEM\\CurrentControlSet\\Enum\\USB\\K\\2&B": {
          "HardwareID": { "type": "REG_MULTI_SZ", "value": ["usb\\k&rev_1"] }, "DeviceDesc": "Yeni" },
        "SYSTEM\\CurrentControlSet\\Enum\\HID\\M\\1&C": { "HardwareID": "HID\\M", "FriendlyName": "Yanlış türde" },
        "SYSTEM\\CurrentControlSet\\Enum\\HID\\M\\2&D": {
          "HardwareID": { "type": "REG_MULTI_SZ", "value": ["HID\\M"] }, "Mfg": "@x.inf,%mfg%;Üretici" },
        "SYSTEM\\CurrentControlSet\\Enum\\HID\\Z\\1&E": {
          "HardwareID": { "type": "REG_MULTI_SZ", "value": ["HID\\Z"] }, "FriendlyName": "Takılı değil" },
        "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_0001&PID_0002\\7&1": { "DeviceDesc": "Anahtarından" }
      },
      "absent_devices": ["USB\\K\\1&A", "HID\\Z\\1&E"]
    })");
    EXPECT_EQ(description(entries[1]), u"Yeni");
    EXPECT_EQ(entries[1].description_source, u"USB\\K\\2&B");
    EXPECT_EQ(description(entries[2]), u"Üretici");
    EXPECT_EQ(entries[2].description_source, u"HID\\M\\2&D");
    // Held by a device that is not plugged in only: found when the tree is read again with removed devices.
    EXPECT_EQ(description(entries[3]), u"Takılı değil");
    EXPECT_EQ(description(entries[4]), u"Anahtarından");
    EXPECT_EQ(entries[4].description_source, u"HID\\VID_0001&PID_0002\\7&1");
    EXPECT_EQ(recorded.device_listings(), 2u);
}

TEST_F(DeviceTreeOnMachine, TheTreeIsReadOnlyWhenAListNeedsItAndThenOnce) {
    const std::string needs_it = R"({
      "slots": { "1": { "hardware_id": ["USB\\K"] }, "12": { "hardware_id": ["HID\\M"] } },
      "registry": { "SYSTEM\\CurrentControlSet\\Enum\\USB\\K\\1": {
        "HardwareID": { "type": "REG_MULTI_SZ", "value": ["HID\\M", "USB\\K"] }, "FriendlyName": "İkisi birden" } }
    })";
    const auto entries = entries_on(needs_it);
    EXPECT_EQ(description(entries[1]), u"İkisi birden");
    EXPECT_EQ(description(entries[12]), u"İkisi birden");
    EXPECT_EQ(recorded.device_listings(), 1u);

    entries_on(R"({"slots": {"4": {"hardware_id": "HID\\VID_0001&PID_0002\\7&1"}},
                   "registry": {"SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_0001&PID_0002\\7&1": {"Mfg": "X"}}})");
    EXPECT_EQ(recorded.device_listings(), 0u);  // every slot is described, or has no device
}

TEST_F(DeviceTreeOnMachine, SlotsAskingForOneIdInAnyCaseAllTakeItsInstance) {
    const auto entries = entries_on(R"({
      "slots": { "1": { "hardware_id": ["USB\\K"] }, "2": { "hardware_id": ["usb\\k"] },
                 "12": { "hardware_id": ["USB\\K"] }, "13": { "hardware_id": ["HID\\M"] } },
      "registry": {
        "SYSTEM\\CurrentControlSet\\Enum\\USB\\K\\1": {
          "HardwareID": { "type": "REG_MULTI_SZ", "value": ["Usb\\K"] }, "FriendlyName": "Klavye" },
        "SYSTEM\\CurrentControlSet\\Enum\\HID\\M\\1": {
          "HardwareID": { "type": "REG_MULTI_SZ", "value": ["HID\\M"] }, "FriendlyName": "Fare" } }
    })");
    for (const int slot : {1, 2, 12}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(description(entries[static_cast<std::size_t>(slot)]), u"Klavye");
        EXPECT_EQ(entries[static_cast<std::size_t>(slot)].description_source, u"USB\\K\\1");
    }
    EXPECT_EQ(description(entries[13]), u"Fare");
    EXPECT_EQ(recorded.device_listings(), 1u);
}

TEST(InventoryWithoutContext, GivesEmptySlots) {
    ASSERT_EQ(context, nullptr);
    EXPECT_EQ(get_hwid(0), u"");
    EXPECT_EQ(enumerate_devices().second[0].text, u"Device 10 \u2014 VID/PID ?\n?\n");
}

}  // namespace

// What the entry carries, and the label made from it: a line feed or a tab in
// a name or an ID never breaks the row, the entry keeps what was found.
TEST_F(DeviceTreeOnMachine, TheEntryHoldsWhatWasFoundAndItsLabelShowsControlCharactersAsBlanks) {
    const auto entries = entries_on(R"({
      "slots": {
        "0": { "hardware_id": ["HID\\VID_046D&PID_C31C\tX\u0090"] },
        "11": { "hardware_id": ["BTHENUM\\{00001124}_VID&0002046d_PID&b016"] }
      },
      "registry": {
        "SYSTEM\\CurrentControlSet\\Enum\\HID\\X\\1": {
          "HardwareID": { "type": "REG_MULTI_SZ", "value": ["HID\\VID_046D&PID_C31C\tX\u0090"] },
          "FriendlyName": "Satır\nbir\u007fiki\u009b" }
      }
    })");
    const device_entry& keyboard = entries[0];
    EXPECT_EQ(keyboard.vid, 0x046D);
    EXPECT_EQ(keyboard.pid, 0xC31C);
    EXPECT_EQ(keyboard.description, u"Satır\nbir\u007fiki\u009b");
    EXPECT_EQ(keyboard.hardware_ids, std::vector<std::u16string>{u"HID\\VID_046D&PID_C31C\tX\u0090"});
    const std::u16string reply = u"HID\\VID_046D&PID_C31C\tX\u0090"s + u'\0' + u'\0';
    EXPECT_EQ(keyboard.reply, byte_string(reinterpret_cast<const std::uint8_t*>(reply.data()),
                                          reinterpret_cast<const std::uint8_t*>(reply.data() + reply.size())));
    EXPECT_EQ(keyboard.text, u"Device 0 \u2014 VID_046D PID_C31C\nSatır bir iki \nHID\\VID_046D&PID_C31C X ");

    const device_entry& bluetooth = entries[11];
    EXPECT_EQ(bluetooth.vid, 0x046D);
    EXPECT_EQ(bluetooth.pid, 0xB016);
    EXPECT_EQ(bluetooth.description, std::nullopt);
    EXPECT_EQ(bluetooth.text.substr(0, bluetooth.text.find(u'\n')), u"Device 11 \u2014 VID_046D PID_B016");

    const device_entry& empty = entries[5];
    EXPECT_EQ(empty.vid, std::nullopt);
    EXPECT_EQ(empty.pid, std::nullopt);
    EXPECT_TRUE(empty.reply.empty());
    EXPECT_EQ(empty.text, u"Device 5 \u2014 VID/PID ?\n?\n");
}
