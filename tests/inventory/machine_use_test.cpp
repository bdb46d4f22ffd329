// What the inventory asks of the emulated machine, and how it meets its faults.
#include <gtest/gtest.h>

#include "context.h"
#include "testing/machine.h"
#include "testing/recorder.h"
#include "inventory.h"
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
    emulated::machine::set_hardware_id(0, std::vector<std::uint8_t>(600, 0x41));  // larger than the reply buffer
    emulated::machine::set_hardware_id(1, {0x41, 0x00, 0x42});                     // odd byte count
    emulated::machine::set_hardware_id(2, utf::utf16le_bytes(u"HID\\VID_0001&PID_0002\\LOCKED\0"s));
    emulated::machine::deny_registry_key("SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_0001&PID_0002\\LOCKED");
    emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_0001&PID_0002\\LOCKED",
                                          {"FriendlyName", 1, utf::utf16le_bytes(u"gizli\0"s)});
    const auto kbs = enumerate_devices().first;
    EXPECT_EQ(kbs[0].text, u"Device 0 \u2014 VID/PID ?\n?\n");
    EXPECT_EQ(kbs[1].text, u"Device 1 \u2014 VID/PID ?\n?\n");
    EXPECT_EQ(kbs[2].text, u"Device 2 \u2014 VID_0001 PID_0002\n?\nHID\\VID_0001&PID_0002\\LOCKED");
}

TEST(InventoryWithoutContext, GivesEmptySlots) {
    ASSERT_EQ(context, nullptr);
    EXPECT_EQ(get_hwid(0), u"");
    EXPECT_EQ(enumerate_devices().second[0].text, u"Device 10 \u2014 VID/PID ?\n?\n");
}

}  // namespace
