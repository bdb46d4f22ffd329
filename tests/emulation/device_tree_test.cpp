// What the emulated SetupAPI and cfgmgr32 decide where Wine cannot show
// Windows: which keys are instances, absent devices, calls they refuse, and
// each device's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/machine.h"
#include "testing/recorder.h"
#include "win32.h"

namespace {

std::vector<std::u16string> listed(win32::DWORD flags, const win32::WCHAR* enumerator = nullptr) {
    const win32::HDEVINFO set = win32::SetupDiGetClassDevsW(nullptr, enumerator, nullptr, flags);
    EXPECT_NE(set, win32::INVALID_HANDLE_VALUE);
    std::vector<std::u16string> ids;
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (win32::DWORD i = 0; win32::SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        win32::WCHAR id[200];
        EXPECT_TRUE(win32::SetupDiGetDeviceInstanceIdW(set, &device, id, 200, nullptr));
        ids.emplace_back(id);
    }
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(set));
    return ids;
}

class EmulatedDeviceTree : public ::testing::Test {
protected:
    void SetUp() override {
        emulated::machine::load(emulated::parse_scenario(R"({
          "registry": {
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_1&PID_2\\7&a": { "DeviceDesc": "Fare" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_1&PID_2\\7&b": { "DeviceDesc": "Eski fare" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_1&PID_2\\7&a\\Device Parameters": { "X": "y" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_1&PID_3": { "X": "y" },
            "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0303\\4&c": { "DeviceDesc": "Klavye" }
          },
          "absent_devices": ["hid\\vid_1&pid_2\\7&b"]
        })", "device tree"));
    }
    void TearDown() override { EXPECT_EQ(emulated::machine::open_handles(), 0); }
};

TEST_F(EmulatedDeviceTree, InstancesAreTheKeysThreeLevelsBelowEnumAndAbsentOnesArePresentOnlyWhenAskedFor) {
    const std::vector<std::u16string> all = {u"ACPI\\PNP0303\\4&C", u"HID\\VID_1&PID_2\\7&A", u"HID\\VID_1&PID_2\\7&B"};
    EXPECT_EQ(listed(win32::DIGCF_ALLCLASSES), all);
    EXPECT_EQ(listed(win32::DIGCF_ALLCLASSES | win32::DIGCF_PRESENT),
              (std::vector<std::u16string>{u"ACPI\\PNP0303\\4&C", u"HID\\VID_1&PID_2\\7&A"}));
    EXPECT_EQ(listed(win32::DIGCF_ALLCLASSES, u"hid"),
              (std::vector<std::u16string>{u"HID\\VID_1&PID_2\\7&A", u"HID\\VID_1&PID_2\\7&B"}));
}

TEST_F(EmulatedDeviceTree, CallsOutsideTheModelAreRefused) {
    EXPECT_EQ(win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_PRESENT), win32::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_PARAMETER));

    const win32::HDEVINFO first = win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_ALLCLASSES);
    const win32::HDEVINFO second = win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_ALLCLASSES);
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device - 1;
    EXPECT_FALSE(win32::SetupDiEnumDeviceInfo(first, 0, &device));
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_USER_BUFFER));
    device.cbSize = sizeof device;
    ASSERT_TRUE(win32::SetupDiEnumDeviceInfo(first, 0, &device));
    win32::WCHAR id[200];
    EXPECT_FALSE(win32::SetupDiGetDeviceInstanceIdW(second, &device, id, 200, nullptr));  // another set's device
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(win32::CloseHandle(first));  // a device set is no kernel object
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(first));
    EXPECT_FALSE(win32::SetupDiDestroyDeviceInfoList(first));
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_HANDLE));
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(second));
}

TEST_F(EmulatedDeviceTree, ARecorderCountsTheListings) {
    const emulated::recorder recorded;
    listed(win32::DIGCF_ALLCLASSES);
    listed(win32::DIGCF_ALLCLASSES | win32::DIGCF_PRESENT);
    EXPECT_EQ(recorded.device_listings(), 2u);
}

const char* const KEYBOARD_CLASS = "{4d36e96b-e325-11ce-bfc1-08002be10318}";

// Devices of the two classes in every state Windows keeps for them.
class EmulatedDeviceStates : public ::testing::Test {
protected:
    void SetUp() override {
        emulated::machine::load(emulated::parse_scenario(R"({
          "registry": {
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\K\\running": { "ClassGUID": "{4D36E96B-E325-11CE-BFC1-08002BE10318}" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\K\\disabled": {
              "ClassGUID": "{4d36e96b-e325-11ce-bfc1-08002be10318}",
              "ConfigFlags": { "type": "REG_DWORD", "value": 1 } },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\K\\other_flags": {
              "ClassGUID": "{4d36e96b-e325-11ce-bfc1-08002be10318}",
              "ConfigFlags": { "type": "REG_DWORD", "value": 1024 } },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\K\\flags_as_text": {
              "ClassGUID": "{4d36e96b-e325-11ce-bfc1-08002be10318}", "ConfigFlags": "1" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\K\\problem": { "ClassGUID": "{4d36e96b-e325-11ce-bfc1-08002be10318}" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\K\\unplugged": { "ClassGUID": "{4d36e96b-e325-11ce-bfc1-08002be10318}" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\M\\mouse": { "ClassGUID": "{4d36e96f-e325-11ce-bfc1-08002be10318}" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\X\\not_a_guid": { "ClassGUID": "{4d36e96b-e325-11ce-bfc1-08002be1031}" },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\X\\guid_as_number": { "ClassGUID": { "type": "REG_DWORD", "value": 7 } },
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\X\\no_class": { "DeviceDesc": "?" }
          },
          "absent_devices": ["HID\\K\\unplugged"],
          "device_problems": { "hid\\k\\problem": 28 }
        })", "device states"));
    }
    void TearDown() override { EXPECT_EQ(emulated::machine::open_handles(), 0); }
};

// Each device of the keyboard class listing, with its state.
struct listed_device {
    std::u16string instance;
    win32::DEVINST devnode;
};

std::vector<listed_device> class_listing(const win32::GUID& class_guid, win32::DWORD flags) {
    const win32::HDEVINFO set = win32::SetupDiGetClassDevsW(&class_guid, nullptr, nullptr, flags);
    EXPECT_NE(set, win32::INVALID_HANDLE_VALUE);
    std::vector<listed_device> found;
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (win32::DWORD i = 0; win32::SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        EXPECT_EQ(device.ClassGuid.Data1, class_guid.Data1);
        EXPECT_EQ(device.ClassGuid.Data4[7], class_guid.Data4[7]);
        win32::WCHAR id[200];
        EXPECT_TRUE(win32::SetupDiGetDeviceInstanceIdW(set, &device, id, 200, nullptr));
        found.push_back({id, device.DevInst});
    }
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(set));
    return found;
}

std::vector<std::u16string> instances_of(const std::vector<listed_device>& devices) {
    std::vector<std::u16string> ids;
    for (const listed_device& device : devices) ids.push_back(device.instance);
    return ids;
}

TEST_F(EmulatedDeviceStates, AClassListsTheInstancesWhoseClassGuidNamesItInEitherCase) {
    EXPECT_EQ(instances_of(class_listing(win32::GUID_DEVCLASS_KEYBOARD, win32::DIGCF_PRESENT)),
              (std::vector<std::u16string>{u"HID\\K\\DISABLED", u"HID\\K\\FLAGS_AS_TEXT", u"HID\\K\\OTHER_FLAGS",
                                           u"HID\\K\\PROBLEM", u"HID\\K\\RUNNING"}));
    EXPECT_EQ(instances_of(class_listing(win32::GUID_DEVCLASS_KEYBOARD, 0)).size(), 6u);
    EXPECT_EQ(instances_of(class_listing(win32::GUID_DEVCLASS_MOUSE, win32::DIGCF_PRESENT)),
              std::vector<std::u16string>{u"HID\\M\\MOUSE"});
}

TEST_F(EmulatedDeviceStates, EachDeviceReportsItsStateFromItsKeyOrTheScenario) {
    struct {
        const char16_t* instance;
        win32::ULONG status;
        win32::ULONG problem;
    } const cases[] = {
        {u"HID\\K\\RUNNING", win32::DN_DRIVER_LOADED | win32::DN_STARTED, 0},
        {u"HID\\K\\DISABLED", win32::DN_HAS_PROBLEM, win32::CM_PROB_DISABLED},
        {u"HID\\K\\OTHER_FLAGS", win32::DN_DRIVER_LOADED | win32::DN_STARTED, 0},
        {u"HID\\K\\FLAGS_AS_TEXT", win32::DN_DRIVER_LOADED | win32::DN_STARTED, 0},
        {u"HID\\K\\PROBLEM", win32::DN_HAS_PROBLEM, 28},
    };
    const std::vector<listed_device> devices = class_listing(win32::GUID_DEVCLASS_KEYBOARD, win32::DIGCF_PRESENT);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.instance, c.instance + std::char_traits<char16_t>::length(c.instance)));
        const auto device = std::find_if(devices.begin(), devices.end(),
                                         [&](const listed_device& one) { return one.instance == c.instance; });
        ASSERT_NE(device, devices.end());
        win32::ULONG status = 0xDEAD;
        win32::ULONG problem = 0xBEEF;
        ASSERT_EQ(win32::CM_Get_DevNode_Status(&status, &problem, device->devnode, 0), win32::CR_SUCCESS);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(problem, c.problem);
    }
}

TEST_F(EmulatedDeviceStates, ADevnodeKeepsItsNumberAcrossListingsAndAGoneOneHasNoNode) {
    const std::vector<listed_device> first = class_listing(win32::GUID_DEVCLASS_KEYBOARD, 0);
    const std::vector<listed_device> again = class_listing(win32::GUID_DEVCLASS_KEYBOARD, 0);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].devnode, again[i].devnode);
    const auto unplugged = std::find_if(first.begin(), first.end(), [](const listed_device& one) {
        return one.instance == u"HID\\K\\UNPLUGGED";
    });
    ASSERT_NE(unplugged, first.end());
    win32::ULONG status = 0;
    win32::ULONG problem = 0;
    EXPECT_EQ(win32::CM_Get_DevNode_Status(&status, &problem, unplugged->devnode, 0), win32::CR_NO_SUCH_DEVNODE);
}

TEST_F(EmulatedDeviceStates, StatusCallsOutsideTheModelAreRefused) {
    const win32::DEVINST running = class_listing(win32::GUID_DEVCLASS_MOUSE, win32::DIGCF_PRESENT).at(0).devnode;
    win32::ULONG status = 0;
    win32::ULONG problem = 0;
    struct {
        const char* what;
        win32::ULONG* status;
        win32::ULONG* problem;
        win32::DEVINST devnode;
        win32::ULONG flags;
        win32::CONFIGRET expected;
    } const cases[] = {
        {"a devnode never listed", &status, &problem, 0x7777, 0, win32::CR_INVALID_DEVNODE},
        {"devnode 0", &status, &problem, 0, 0, win32::CR_INVALID_DEVNODE},
        {"no status word", nullptr, &problem, running, 0, win32::CR_INVALID_POINTER},
        {"no problem word", &status, nullptr, running, 0, win32::CR_INVALID_POINTER},
        {"a flag", &status, &problem, running, 1, win32::CR_INVALID_FLAG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(win32::CM_Get_DevNode_Status(c.status, c.problem, c.devnode, c.flags), c.expected);
    }
}

TEST_F(EmulatedDeviceStates, EveryClassAtOnceListsDevicesWithoutAClassWithAnEmptyOne) {
    const win32::HDEVINFO set = win32::SetupDiGetClassDevsW(nullptr, u"HID", nullptr, win32::DIGCF_ALLCLASSES);
    ASSERT_NE(set, win32::INVALID_HANDLE_VALUE);
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    int without_class = 0;
    for (win32::DWORD i = 0; win32::SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        without_class += device.ClassGuid.Data1 == 0 ? 1 : 0;
    }
    EXPECT_EQ(without_class, 3);  // not a GUID, not text, no value
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(set));
}

}  // namespace
