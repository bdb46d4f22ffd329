// The emulated registry, through the wide-character win32 calls.
#include <gtest/gtest.h>

#include "testing/machine.h"
#include "testing/recorder.h"
#include "win32.h"

namespace {

constexpr const char16_t* KEY = u"SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_1&PID_2\\7&1";

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        emulated::scenario s = emulated::parse_scenario(R"({
          "registry": {
            "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_1&PID_2\\7&1": {
              "FriendlyName": "Fare",
              "Unterminated": { "type": "REG_SZ", "bytes": "41004200" },
              "Number": { "type": "REG_DWORD", "value": 7 }
            },
            "SYSTEM\\Locked": { "X": "y" }
          },
          "faults": { "registry_denied": ["system\\locked"] }
        })", "registry");
        emulated::machine::load(s);
    }
    void TearDown() override { EXPECT_EQ(emulated::machine::open_handles(), 0); }

    emulated::recorder recorded;

    static win32::HKEY open(const char16_t* path, win32::LONG expected = win32::ERROR_SUCCESS) {
        win32::HKEY key = nullptr;
        EXPECT_EQ(win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, path, 0, win32::KEY_READ, &key), expected);
        return key;
    }
};

TEST_F(Registry, KeysOpenWithoutRegardToCaseAndAncestorsExist) {
    for (const char16_t* path : {KEY, u"system\\currentcontrolset\\enum\\hid\\vid_1&pid_2\\7&1", u"SYSTEM\\CurrentControlSet",
                                 u"SYSTEM"}) {
        const win32::HKEY key = open(path);
        EXPECT_EQ(win32::RegCloseKey(key), win32::ERROR_SUCCESS);
    }
    open(u"SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_1&PID_2\\7", win32::ERROR_FILE_NOT_FOUND);
    open(u"SYSTEM\\CurrentControl", win32::ERROR_FILE_NOT_FOUND);
    open(u"SYSTEM\\Locked", win32::ERROR_ACCESS_DENIED);
}

TEST_F(Registry, SizeQueryThenReadFollowsWindowsRules) {
    const win32::HKEY key = open(KEY);
    win32::DWORD type = 0;
    win32::DWORD size = 0;
    EXPECT_EQ(win32::RegQueryValueExW(key, u"friendlyname", nullptr, &type, nullptr, &size), win32::ERROR_SUCCESS);
    EXPECT_EQ(type, win32::REG_SZ);
    EXPECT_EQ(size, 10u);  // four letters and the terminating NUL

    win32::BYTE small[4] = {0xCC, 0xCC, 0xCC, 0xCC};
    size = sizeof small;
    EXPECT_EQ(win32::RegQueryValueExW(key, u"FriendlyName", nullptr, &type, small, &size), win32::ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);

    win32::BYTE whole[16] = {};
    size = sizeof whole;
    EXPECT_EQ(win32::RegQueryValueExW(key, u"FriendlyName", nullptr, &type, whole, &size), win32::ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(whole[0], 'F');
    EXPECT_EQ(whole[8], 0);

    size = sizeof whole;
    EXPECT_EQ(win32::RegQueryValueExW(key, u"Unterminated", nullptr, &type, whole, &size), win32::ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(win32::RegQueryValueExW(key, u"Number", nullptr, &type, whole, &size), win32::ERROR_SUCCESS);
    EXPECT_EQ(type, win32::REG_DWORD);
    EXPECT_EQ(win32::RegQueryValueExW(key, u"Missing", nullptr, &type, whole, &size), win32::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win32::RegQueryValueExW(key, u"FriendlyName", nullptr, &type, whole, nullptr),
              win32::ERROR_INVALID_PARAMETER);
    win32::DWORD reserved = 0;
    EXPECT_EQ(win32::RegQueryValueExW(key, u"FriendlyName", &reserved, &type, whole, &size),
              win32::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win32::RegCloseKey(key), win32::ERROR_SUCCESS);
    EXPECT_EQ(win32::RegCloseKey(key), win32::ERROR_INVALID_HANDLE);
    EXPECT_EQ(win32::RegQueryValueExW(key, u"FriendlyName", nullptr, &type, whole, &size),
              win32::ERROR_INVALID_HANDLE);
}

TEST_F(Registry, KeyHandlesAreNotKernelHandles) {
    const win32::HKEY key = open(KEY);
    EXPECT_FALSE(win32::CloseHandle(key));
    EXPECT_EQ(win32::RegCloseKey(key), win32::ERROR_SUCCESS);
    EXPECT_EQ(win32::RegCloseKey(win32::HKEY_LOCAL_MACHINE), win32::ERROR_SUCCESS);
}

TEST_F(Registry, OpensAreRecorded) {
    recorded.forget();
    win32::RegCloseKey(open(KEY));
    open(u"SYSTEM\\Nope", win32::ERROR_FILE_NOT_FOUND);
    const auto opens = recorded.key_opens();
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].path, "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_1&PID_2\\7&1");
    EXPECT_EQ(opens[0].desired_access, win32::KEY_READ);
    EXPECT_EQ(opens[1].status, win32::ERROR_FILE_NOT_FOUND);
}

}  // namespace
