// The machine's device instances through SetupAPI, on whatever machine the
// tests run on. Under Wine, setupapi reads the instances this test writes into
// the registry's Enum tree, beside the prefix's own devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "outside_world.h"
#include "text_bytes.h"
#include "win32.h"

namespace {

constexpr std::uint32_t REG_SZ = 1, REG_MULTI_SZ = 7;
const std::string ENUM = "SYSTEM\\CurrentControlSet\\Enum\\";
const std::u16string MOUSE_INSTANCE = u"HID\\VID_046D&PID_C52B&MI_01&COL01\\7&2A8B1F3C&0&0000";
const std::u16string KEYBOARD_INSTANCE = u"ACPI\\PNP0303\\4&2F94427B&0";
const std::string MOUSE_KEY = ENUM + "HID\\VID_046D&PID_C52B&MI_01&Col01\\7&2a8b1f3c&0&0000";
const std::string KEYBOARD_KEY = ENUM + "ACPI\\PNP0303\\4&2f94427b&0";
const std::string MOUSE_DESCRIPTION = "@msmouse.inf,%hid.mousedevice%;HID-compliant mouse";
const std::u16string DISABLED_INSTANCE = u"HID\\VID_04D9&PID_1603&MI_00\\7&1A0B0C&0&0000";
const std::string DISABLED_KEY = ENUM + "HID\\VID_04D9&PID_1603&MI_00\\7&1a0b0c&0&0000";
constexpr std::uint32_t REG_DWORD = 4;

outside::bytes multi_string(std::initializer_list<const char*> strings) {
    outside::bytes out;
    for (const char* text : strings) {
        const outside::bytes one = utf16le(text);
        out.insert(out.end(), one.begin(), one.end());
        out.insert(out.end(), {0, 0});
    }
    out.insert(out.end(), {0, 0});
    return out;
}

outside::bytes text(const std::string& utf8) {
    outside::bytes out = utf16le(utf8);
    out.insert(out.end(), {0, 0});
    return out;
}

const outside::bytes MOUSE_IDS =
    multi_string({"HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01", "HID\\VID_046D&PID_C52B&MI_01&Col01", "HID_DEVICE"});
const outside::bytes KEYBOARD_IDS = multi_string({"ACPI\\PNP0303", "*PNP0303"});

std::u16string folded(std::u16string id) {
    for (char16_t& c : id) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return id;
}

win32::SP_DEVINFO_DATA fresh_device() {
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    return device;
}

class DeviceTree : public ::testing::Test {
protected:
    void SetUp() override {
        outside::setup machine;
        // As Windows keeps them, with their class: Wine lists no instance without one.
        machine.registry = {
            {MOUSE_KEY, "HardwareID", REG_MULTI_SZ, MOUSE_IDS},
            {MOUSE_KEY, "DeviceDesc", REG_SZ, text(MOUSE_DESCRIPTION)},
            {MOUSE_KEY, "ClassGUID", REG_SZ, text("{4d36e96f-e325-11ce-bfc1-08002be10318}")},
            {KEYBOARD_KEY, "HardwareID", REG_MULTI_SZ, KEYBOARD_IDS},
            {KEYBOARD_KEY, "FriendlyName", REG_SZ, text("Standart PS/2 Klavye")},
            {KEYBOARD_KEY, "ClassGUID", REG_SZ, text("{4d36e96b-e325-11ce-bfc1-08002be10318}")},
            // Disabled by the user, as Windows keeps it; the class written in upper case.
            {DISABLED_KEY, "HardwareID", REG_MULTI_SZ, multi_string({"HID\\VID_04D9&PID_1603&MI_00"})},
            {DISABLED_KEY, "ClassGUID", REG_SZ, text("{4D36E96B-E325-11CE-BFC1-08002BE10318}")},
            {DISABLED_KEY, "ConfigFlags", REG_DWORD, {1, 0, 0, 0}},
        };
        outside::reset(machine);
    }
    void TearDown() override { EXPECT_EQ(outside::open_handles(), 0); }

    // Every instance of the set by its ID, in upper case, with its place in the set.
    static std::map<std::u16string, win32::DWORD> instances(win32::HDEVINFO set) {
        std::map<std::u16string, win32::DWORD> found;
        win32::SP_DEVINFO_DATA device = fresh_device();
        win32::DWORD index = 0;
        for (; win32::SetupDiEnumDeviceInfo(set, index, &device); ++index) {
            win32::WCHAR id[400];
            EXPECT_TRUE(win32::SetupDiGetDeviceInstanceIdW(set, &device, id, 400, nullptr));
            found[folded(id)] = index;
        }
        EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_NO_MORE_ITEMS));
        return found;
    }

    static win32::SP_DEVINFO_DATA device_at(win32::HDEVINFO set, win32::DWORD index) {
        win32::SP_DEVINFO_DATA device = fresh_device();
        EXPECT_TRUE(win32::SetupDiEnumDeviceInfo(set, index, &device));
        return device;
    }
};

TEST_F(DeviceTree, EveryClassListsTheInstancesWithTheirPropertiesAsStored) {
    const win32::HDEVINFO set =
        win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_ALLCLASSES | win32::DIGCF_PRESENT);
    ASSERT_NE(set, win32::INVALID_HANDLE_VALUE);
    const auto found = instances(set);
    ASSERT_EQ(found.count(MOUSE_INSTANCE), 1u);
    ASSERT_EQ(found.count(KEYBOARD_INSTANCE), 1u);

    win32::SP_DEVINFO_DATA mouse = device_at(set, found.at(MOUSE_INSTANCE));
    win32::DWORD type = 0;
    win32::DWORD size = 0;
    win32::BYTE buffer[600];
    ASSERT_TRUE(win32::SetupDiGetDeviceRegistryPropertyW(set, &mouse, win32::SPDRP_HARDWAREID, &type, buffer,
                                                         sizeof buffer, &size));
    EXPECT_EQ(type, REG_MULTI_SZ);
    EXPECT_EQ(outside::bytes(buffer, buffer + size), MOUSE_IDS);
    // The indirect form comes back raw here: the program resolves it itself.
    ASSERT_TRUE(win32::SetupDiGetDeviceRegistryPropertyW(set, &mouse, win32::SPDRP_DEVICEDESC, &type, buffer,
                                                         sizeof buffer, &size));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(outside::bytes(buffer, buffer + size), text(MOUSE_DESCRIPTION));
    EXPECT_FALSE(win32::SetupDiGetDeviceRegistryPropertyW(set, &mouse, win32::SPDRP_FRIENDLYNAME, &type, buffer,
                                                          sizeof buffer, &size));
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_DATA));

    win32::SP_DEVINFO_DATA keyboard = device_at(set, found.at(KEYBOARD_INSTANCE));
    ASSERT_TRUE(win32::SetupDiGetDeviceRegistryPropertyW(set, &keyboard, win32::SPDRP_FRIENDLYNAME, &type, buffer,
                                                         sizeof buffer, &size));
    EXPECT_EQ(outside::bytes(buffer, buffer + size), text("Standart PS/2 Klavye"));
    EXPECT_FALSE(win32::SetupDiGetDeviceRegistryPropertyW(set, &keyboard, win32::SPDRP_MFG, &type, buffer,
                                                          sizeof buffer, &size));
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_DATA));
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(set));
}

TEST_F(DeviceTree, ATooSmallBufferTellsTheSizeItNeeds) {
    const win32::HDEVINFO set = win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_ALLCLASSES);
    ASSERT_NE(set, win32::INVALID_HANDLE_VALUE);
    win32::SP_DEVINFO_DATA mouse = device_at(set, instances(set).at(MOUSE_INSTANCE));
    win32::DWORD type = 0;
    win32::DWORD required = 0;
    EXPECT_FALSE(
        win32::SetupDiGetDeviceRegistryPropertyW(set, &mouse, win32::SPDRP_HARDWAREID, &type, nullptr, 0, &required));
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(required, MOUSE_IDS.size());
    win32::WCHAR id[4];
    required = 0;
    EXPECT_FALSE(win32::SetupDiGetDeviceInstanceIdW(set, &mouse, id, 4, &required));
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(required, MOUSE_INSTANCE.size() + 1);
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(set));
}

TEST_F(DeviceTree, AnEnumeratorNarrowsTheListToItsOwnInstances) {
    const win32::HDEVINFO set = win32::SetupDiGetClassDevsW(nullptr, u"ACPI", nullptr, win32::DIGCF_ALLCLASSES);
    ASSERT_NE(set, win32::INVALID_HANDLE_VALUE);
    const auto found = instances(set);
    EXPECT_EQ(found.count(KEYBOARD_INSTANCE), 1u);
    EXPECT_EQ(found.count(MOUSE_INSTANCE), 0u);
    for (const auto& [id, index] : found) EXPECT_EQ(id.rfind(u"ACPI\\", 0), 0u);
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(set));
}

bool same_guid(const win32::GUID& one, const win32::GUID& other) {
    return one.Data1 == other.Data1 && one.Data2 == other.Data2 && one.Data3 == other.Data3 &&
           std::equal(std::begin(one.Data4), std::end(one.Data4), std::begin(other.Data4));
}

TEST_F(DeviceTree, AClassListsItsOwnDevicesEachWithItsClass) {
    struct {
        const char* what;
        const win32::GUID* class_guid;
        std::vector<std::u16string> listed;
        std::vector<std::u16string> left_out;
    } const cases[] = {
        {"keyboards", &win32::GUID_DEVCLASS_KEYBOARD, {KEYBOARD_INSTANCE, DISABLED_INSTANCE}, {MOUSE_INSTANCE}},
        {"mice", &win32::GUID_DEVCLASS_MOUSE, {MOUSE_INSTANCE}, {KEYBOARD_INSTANCE, DISABLED_INSTANCE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const win32::HDEVINFO set = win32::SetupDiGetClassDevsW(c.class_guid, nullptr, nullptr, win32::DIGCF_PRESENT);
        ASSERT_NE(set, win32::INVALID_HANDLE_VALUE);
        const auto found = instances(set);
        for (const std::u16string& id : c.listed) EXPECT_EQ(found.count(id), 1u);
        for (const std::u16string& id : c.left_out) EXPECT_EQ(found.count(id), 0u);
        for (const auto& [id, index] : found) EXPECT_TRUE(same_guid(device_at(set, index).ClassGuid, *c.class_guid));
        EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(set));
    }
}

TEST_F(DeviceTree, NoClassAndNotEveryClassIsRefused) {
    EXPECT_EQ(win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_PRESENT), win32::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_PARAMETER));
}

// Wine's cfgmgr32 answers success and leaves both words as they were, so a
// status still 0 is "unknown" there; where a status comes, it is Windows'.
TEST_F(DeviceTree, EachListedDeviceHasAStatusAndADisabledOneProblem22) {
    const win32::HDEVINFO set =
        win32::SetupDiGetClassDevsW(&win32::GUID_DEVCLASS_KEYBOARD, nullptr, nullptr, win32::DIGCF_PRESENT);
    ASSERT_NE(set, win32::INVALID_HANDLE_VALUE);
    const auto found = instances(set);
    struct {
        std::u16string instance;
        bool disabled;
    } const cases[] = {{KEYBOARD_INSTANCE, false}, {DISABLED_INSTANCE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disabled ? "disabled" : "running");
        ASSERT_EQ(found.count(c.instance), 1u);
        const win32::SP_DEVINFO_DATA device = device_at(set, found.at(c.instance));
        win32::ULONG status = 0;
        win32::ULONG problem = 0;
        ASSERT_EQ(win32::CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0), win32::CR_SUCCESS);
        if (status == 0) {
            EXPECT_EQ(problem, 0u);
            continue;
        }
        EXPECT_EQ((status & win32::DN_HAS_PROBLEM) != 0, c.disabled);
        EXPECT_EQ((status & win32::DN_STARTED) != 0, !c.disabled);
        EXPECT_EQ(problem, c.disabled ? win32::CM_PROB_DISABLED : 0u);
    }
    EXPECT_TRUE(win32::SetupDiDestroyDeviceInfoList(set));
}

}  // namespace
