// The X server's keyboards and pointers as the machine's devices: their
// hardware IDs, their slots beside a scenario's own, and their device instances.
#include "display/display_devices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scenario/scenario.h"
#include "text_bytes.h"

namespace {

using emulated::display_device;
using emulated::display_device_kind;

constexpr display_device_kind KEYBOARD = display_device_kind::keyboard;
constexpr display_device_kind POINTER = display_device_kind::pointer;

std::vector<std::uint8_t> reply_of(const std::vector<std::string>& ids) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& id : ids) {
        const std::vector<std::uint8_t> one = utf16le_z(id);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// Under Xvfb, in the X server's own order.
const std::vector<display_device> XVFB_DEVICES = {
    {4, "Virtual core XTEST pointer", POINTER, std::nullopt},
    {5, "Virtual core XTEST keyboard", KEYBOARD, std::nullopt},
    {6, "Xvfb mouse", POINTER, std::nullopt},
    {7, "Xvfb keyboard", KEYBOARD, std::nullopt},
};

TEST(DisplayDevices, HardwareIdsNameTheProductOrElseTheName) {
    const std::vector<std::string> keyboard_class = {"HID_DEVICE_SYSTEM_KEYBOARD", "HID_DEVICE_UP:0001_U:0006",
                                                     "HID_DEVICE"};
    const std::vector<std::string> mouse_class = {"HID_DEVICE_SYSTEM_MOUSE", "HID_DEVICE_UP:0001_U:0002", "HID_DEVICE"};
    struct {
        display_device device;
        std::string first_id;
    } const cases[] = {
        {{5, "Virtual core XTEST keyboard", KEYBOARD, std::nullopt}, "HID\\VIRTUAL_CORE_XTEST_KEYBOARD"},
        {{6, "Xvfb mouse", POINTER, std::nullopt}, "HID\\XVFB_MOUSE"},
        {{9, "Logitech USB Keyboard", KEYBOARD, std::pair{0x046D, 0xC31C}}, "HID\\VID_046D&PID_C31C"},
        {{9, "any", POINTER, std::pair{0x1, 0xAB}}, "HID\\VID_0001&PID_00AB"},
        {{9, "a,b\\c&d", KEYBOARD, std::nullopt}, "HID\\A_B_C&D"},
        {{9, "tab\there", KEYBOARD, std::nullopt}, "HID\\TAB_HERE"},
        {{9, "Clavier \xC3\xA0 \xF0\x9F\x98\x80!", KEYBOARD, std::nullopt},
         "HID\\CLAVIER____!"},  // one "_" a character
        {{9, "", POINTER, std::nullopt}, "HID\\UNNAMED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.name);
        std::vector<std::string> expected = {c.first_id};
        const auto& class_ids = c.device.kind == KEYBOARD ? keyboard_class : mouse_class;
        expected.insert(expected.end(), class_ids.begin(), class_ids.end());
        EXPECT_EQ(emulated::display_hardware_ids(c.device), expected);
    }
}

TEST(DisplayDevices, EachTakesTheNextFreeSlotOfItsKindAndTheDemosRowsStay) {
    emulated::scenario machine = emulated::demo_scenario();
    const emulated::scenario demo = machine;
    std::vector<display_device> shuffled = XVFB_DEVICES;
    std::reverse(shuffled.begin(), shuffled.end());

    const std::map<int, int> slots = emulated::join_display_devices(machine, shuffled, {});

    // In id order: keyboard slots 0, 1, 2 and 4 and mouse slots 10 to 13 are the demo's.
    EXPECT_EQ(slots, (std::map<int, int>{{4, 14}, {5, 3}, {6, 15}, {7, 5}}));
    for (const display_device& device : XVFB_DEVICES) {
        SCOPED_TRACE(device.name);
        EXPECT_EQ(machine.hardware_ids[static_cast<std::size_t>(slots.at(device.id))],
                  reply_of(emulated::display_hardware_ids(device)));
    }
    for (int slot = 0; slot < emulated::SLOT_COUNT; ++slot) {
        if (slot == 3 || slot == 5 || slot == 14 || slot == 15) continue;
        EXPECT_EQ(machine.hardware_ids[static_cast<std::size_t>(slot)],
                  demo.hardware_ids[static_cast<std::size_t>(slot)])
            << slot;
    }
}

TEST(DisplayDevices, SlotsAScenarioPlugsLaterAreKeptFree) {
    emulated::machine_description machine;
    const std::map<int, int> slots = emulated::join_display_devices(machine, XVFB_DEVICES, {0, 10, 11});
    EXPECT_EQ(slots, (std::map<int, int>{{4, 12}, {5, 1}, {6, 13}, {7, 2}}));
    EXPECT_TRUE(machine.hardware_ids[0].empty());
}

TEST(DisplayDevices, ADeviceWithoutAFreeSlotIsLeftOutButWindowsStillHasIt) {
    emulated::machine_description machine;
    std::vector<display_device> devices;
    for (int id = 10; id < 22; ++id) devices.push_back({id, "keyboard " + std::to_string(id), KEYBOARD, std::nullopt});
    devices.push_back({30, "mouse", POINTER, std::nullopt});

    const std::map<int, int> slots = emulated::join_display_devices(machine, devices, {});

    EXPECT_EQ(slots.size(), 11u);
    for (int id = 10; id < 20; ++id) EXPECT_EQ(slots.at(id), id - 10);
    EXPECT_EQ(slots.count(20), 0u);
    EXPECT_EQ(slots.count(21), 0u);
    EXPECT_EQ(slots.at(30), 10);  // pointers have slots of their own
    EXPECT_EQ(machine.registry.size(), devices.size());
}

TEST(DisplayDevices, EachIsADeviceInstanceOfItsClassDescribedByItsName) {
    emulated::machine_description machine;
    std::vector<display_device> devices = XVFB_DEVICES;
    devices[3].vid_pid = std::pair{0x046D, 0xC31C};
    emulated::join_display_devices(machine, devices, {});

    const std::string enum_key = "SYSTEM\\CurrentControlSet\\Enum\\";
    struct {
        std::string path;
        const char* description;
        const char* class_guid;
    } const expected[] = {
        {enum_key + "HID\\VIRTUAL_CORE_XTEST_POINTER\\X11&0004", "Virtual core XTEST pointer",
         "{4d36e96f-e325-11ce-bfc1-08002be10318}"},
        {enum_key + "HID\\VIRTUAL_CORE_XTEST_KEYBOARD\\X11&0005", "Virtual core XTEST keyboard",
         "{4d36e96b-e325-11ce-bfc1-08002be10318}"},
        {enum_key + "HID\\XVFB_MOUSE\\X11&0006", "Xvfb mouse", "{4d36e96f-e325-11ce-bfc1-08002be10318}"},
        {enum_key + "HID\\VID_046D&PID_C31C\\X11&0007", "Xvfb keyboard", "{4d36e96b-e325-11ce-bfc1-08002be10318}"},
    };
    ASSERT_EQ(machine.registry.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const emulated::registry_key_entry& key = machine.registry[i];
        SCOPED_TRACE(key.path);
        EXPECT_EQ(key.path, expected[i].path);
        std::map<std::string, std::pair<std::uint32_t, std::vector<std::uint8_t>>> values;
        for (const emulated::registry_value& value : key.values) values[value.name] = {value.type, value.bytes};
        EXPECT_EQ(values.size(), 3u);
        EXPECT_EQ(values["HardwareID"], std::pair(7u, reply_of(emulated::display_hardware_ids(devices[i]))));
        EXPECT_EQ(values["DeviceDesc"], std::pair(1u, utf16le_z(expected[i].description)));
        EXPECT_EQ(values["ClassGUID"], std::pair(1u, utf16le_z(expected[i].class_guid)));
    }
}

}  // namespace
