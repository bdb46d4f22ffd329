// What the emulated SetupAPI decides where Wine cannot show Windows: which
// keys are instances, absent devices, and calls it refuses.
#include <gtest/gtest.h>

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

}  // namespace
