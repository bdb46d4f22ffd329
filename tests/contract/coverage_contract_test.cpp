// The driver's installation as the registry shows it, and the present devices
// of the two classes with their states, on whatever machine the tests run on.
// Under Wine the prefix has neither the driver's services nor these class keys:
// the tests write them.
#include <gtest/gtest.h>

#include <algorithm>

#include "coverage/driver_health_reading.h"
#include "coverage/driver_installation.h"
#include "coverage/present_devices.h"
#include "outside_world.h"
#include "utf.h"

namespace {

constexpr std::uint32_t REG_SZ = 1, REG_EXPAND_SZ = 2, REG_DWORD = 4, REG_MULTI_SZ = 7;
const std::string SERVICES = "SYSTEM\\CurrentControlSet\\Services\\";
const std::string KEYBOARD_CLASS = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}";
const std::string MOUSE_CLASS = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e96f-e325-11ce-bfc1-08002be10318}";
const std::string ENUM = "SYSTEM\\CurrentControlSet\\Enum\\";

outside::bytes text(const std::string& utf8) { return utf::utf16le_bytes(utf::utf16_from_utf8(utf8) + u'\0'); }

outside::bytes strings(std::initializer_list<const char*> list) {
    outside::bytes out;
    for (const char* one : list) {
        const outside::bytes bytes = text(one);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    out.insert(out.end(), {0, 0});
    return out;
}

outside::registry_value image_path(const std::string& service, const std::string& path,
                                   std::uint32_t type = REG_EXPAND_SZ) {
    return {SERVICES + service, "ImagePath", type, text(path)};
}

class Installation : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(outside::open_handles(), 0); }
};

TEST_F(Installation, RegistryShowsEachPartOnlyWhenItNamesTheDriver) {
    const outside::registry_value keyboard = image_path("keyboard", "\\SystemRoot\\System32\\drivers\\keyboard.sys");
    const outside::registry_value mouse = image_path("mouse", "\\SystemRoot\\System32\\drivers\\mouse.sys");
    const outside::registry_value keyboard_filter{KEYBOARD_CLASS, "UpperFilters", REG_MULTI_SZ,
                                                  strings({"keyboard", "kbdclass"})};
    const outside::registry_value mouse_filter{MOUSE_CLASS, "UpperFilters", REG_MULTI_SZ,
                                               strings({"mouse", "mouclass"})};
    struct {
        const char* what;
        std::vector<outside::registry_value> registry;
        driver_installation found;
    } const cases[] = {
        {"nothing", {}, {}},
        {"everything", {keyboard, mouse, keyboard_filter, mouse_filter}, {true, true, true, true}},
        {"the services alone", {keyboard, mouse}, {true, true, false, false}},
        {"names in another case, as REG_SZ, the file alone",
         {image_path("KEYBOARD", "KEYBOARD.SYS", REG_SZ), {MOUSE_CLASS, "UpperFilters", REG_MULTI_SZ,
                                                            strings({"mouclass", "Mouse"})}},
         {true, false, false, true}},
        {"another file, or one whose name only ends alike",
         {image_path("keyboard", "\\SystemRoot\\System32\\drivers\\kbdhid.sys"),
          image_path("mouse", "\\SystemRoot\\System32\\drivers\\notmouse.sys")},
         {false, false, false, false}},
        {"a service key without ImagePath", {{SERVICES + "keyboard", "Type", REG_DWORD, {1, 0, 0, 0}}}, {}},
        {"filters of another type, or only a part of the name",
         {{KEYBOARD_CLASS, "UpperFilters", REG_SZ, text("keyboard")},
          {MOUSE_CLASS, "UpperFilters", REG_MULTI_SZ, strings({"mousex", "mou"})}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        outside::setup machine;
        machine.registry = c.registry;
        outside::reset(machine);
        // The driver's health reads each value once for its filters and tells the same of them.
        for (const driver_installation& read : {read_driver_installation(), read_driver_health().installation}) {
            EXPECT_EQ(read.keyboard_service, c.found.keyboard_service);
            EXPECT_EQ(read.mouse_service, c.found.mouse_service);
            EXPECT_EQ(read.keyboard_filter, c.found.keyboard_filter);
            EXPECT_EQ(read.mouse_filter, c.found.mouse_filter);
        }
    }
}

TEST_F(Installation, PresentDevicesAreThoseOfTheTwoClassesWithWhatTheTreeKeeps) {
    const std::string keyboard = ENUM + "HID\\VID_046D&PID_C31C&MI_00\\7&3b4c5d6e&0&0000";
    const std::string mouse = ENUM + "HID\\VID_06CB&PID_CE44&Col01\\5&1b2c3d4e&0&0000";
    const std::string other = ENUM + "HID\\VID_046D&PID_C31C&MI_01&Col01\\7&aaaa&0&0000";
    outside::setup machine;
    machine.registry = {
        {keyboard, "HardwareID", REG_MULTI_SZ, strings({"HID\\VID_046D&PID_C31C&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD"})},
        {keyboard, "DeviceDesc", REG_SZ, text("@keyboard.inf,%hid.keyboarddevice%;HID Klavye Aygıtı")},
        {keyboard, "ClassGUID", REG_SZ, text("{4d36e96b-e325-11ce-bfc1-08002be10318}")},
        {mouse, "HardwareID", REG_MULTI_SZ, strings({"HID\\VID_06CB&PID_CE44&Col01"})},
        {mouse, "FriendlyName", REG_SZ, text("Dokunmatik yüzey")},
        {mouse, "ClassGUID", REG_SZ, text("{4d36e96f-e325-11ce-bfc1-08002be10318}")},
        {other, "HardwareID", REG_MULTI_SZ, strings({"HID\\VID_046D&PID_C31C&MI_01&Col01"})},
        {other, "ClassGUID", REG_SZ, text("{745a17a0-74d3-11d0-b6fe-00a0c90f57da}")},
    };
    outside::reset(machine);
    const std::vector<present_device> devices = present_devices();
    const auto find = [&](const std::u16string& instance) {
        return std::find_if(devices.begin(), devices.end(),
                            [&](const present_device& device) { return device.instance_id == instance; });
    };
    const auto found_keyboard = find(u"HID\\VID_046D&PID_C31C&MI_00\\7&3B4C5D6E&0&0000");
    ASSERT_NE(found_keyboard, devices.end());
    EXPECT_EQ(found_keyboard->kind, device_kind::keyboard);
    EXPECT_EQ(found_keyboard->hardware_ids,
              (std::vector<std::u16string>{u"HID\\VID_046D&PID_C31C&MI_00", u"HID_DEVICE_SYSTEM_KEYBOARD"}));
    EXPECT_EQ(found_keyboard->description, u"HID Klavye Ayg\u0131t\u0131");
    const auto found_mouse = find(u"HID\\VID_06CB&PID_CE44&COL01\\5&1B2C3D4E&0&0000");
    ASSERT_NE(found_mouse, devices.end());
    EXPECT_EQ(found_mouse->kind, device_kind::mouse);
    EXPECT_EQ(found_mouse->description, u"Dokunmatik y\u00fczey");
    EXPECT_EQ(find(u"HID\\VID_046D&PID_C31C&MI_01&COL01\\7&AAAA&0&0000"), devices.end());
    // Keyboards come before mice, whatever else the machine has.
    EXPECT_LT(found_keyboard, found_mouse);
    for (const present_device& device : devices) {
        // A status comes on every machine: Wine's leaves the word at 0.
        ASSERT_TRUE(device.status.has_value());
        EXPECT_EQ(device.problem_code, 0u);
    }
}

}  // namespace
