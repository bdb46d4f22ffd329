// A call on a handle that is closed or was never given fails as on Windows,
// and the machine tells of it: in a recorder, and as a line of the trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "testing/machine.h"
#include "testing/recorder.h"
#include "win32.h"

namespace {

using namespace win32;

HANDLE closed_slot_file() {
    const HANDLE file = CreateFileA("\\\\.\\interception03", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CloseHandle(file);
    return file;
}

HANDLE closed_event() {
    const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CloseHandle(event);
    return event;
}

HKEY closed_key() {
    emulated::machine::set_registry_value("SYSTEM\\Test", {"Value", REG_SZ, {}});
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    return key;
}

HDEVINFO destroyed_set() {
    const HDEVINFO set = SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
    SetupDiDestroyDeviceInfoList(set);
    return set;
}

HWND destroyed_window() {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.lpszClassName = u"InvalidHandleTest";
    RegisterClassExW(&window_class);
    const HWND window = CreateWindowExW(0, u"InvalidHandleTest", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(window);
    UnregisterClassW(u"InvalidHandleTest", nullptr);
    return window;
}

const HANDLE NEVER_GIVEN = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x7FF0));

struct misuse {
    const char* call;
    // Makes the call on a dead handle; true when it failed as it should. Sets `handle` to the one it used.
    std::function<bool(std::uintptr_t& handle)> fails;
};

const misuse MISUSES[] = {
    {"DeviceIoControl",
     [](std::uintptr_t& handle) {
         const HANDLE file = closed_slot_file();
         handle = reinterpret_cast<std::uintptr_t>(file);
         BYTE reply[500];
         DWORD returned = 99;
         return !DeviceIoControl(file, 0x222044, nullptr, 0, reply, sizeof reply, &returned, nullptr) &&
                returned == 0 && GetLastError() == ERROR_INVALID_HANDLE;
     }},
    {"DeviceIoControl",
     [](std::uintptr_t& handle) {
         handle = reinterpret_cast<std::uintptr_t>(NEVER_GIVEN);
         DWORD returned = 0;
         return !DeviceIoControl(NEVER_GIVEN, 0x222044, nullptr, 0, nullptr, 0, &returned, nullptr);
     }},
    {"WaitForMultipleObjects",
     [](std::uintptr_t& handle) {
         const HANDLE event = closed_event();
         handle = reinterpret_cast<std::uintptr_t>(event);
         return WaitForMultipleObjects(1, &event, FALSE, INFINITE) == WAIT_FAILED;
     }},
    {"SetEvent",
     [](std::uintptr_t& handle) {
         const HANDLE event = closed_event();
         handle = reinterpret_cast<std::uintptr_t>(event);
         return !SetEvent(event);
     }},
    {"CloseHandle",
     [](std::uintptr_t& handle) {
         const HANDLE event = closed_event();
         handle = reinterpret_cast<std::uintptr_t>(event);
         return !CloseHandle(event);
     }},
    {"RegQueryValueExW",
     [](std::uintptr_t& handle) {
         const HKEY key = closed_key();
         handle = reinterpret_cast<std::uintptr_t>(key);
         DWORD size = 0;
         return RegQueryValueExW(key, u"X", nullptr, nullptr, nullptr, &size) == ERROR_INVALID_HANDLE;
     }},
    {"RegOpenKeyExW",
     [](std::uintptr_t& handle) {
         const HKEY key = closed_key();
         handle = reinterpret_cast<std::uintptr_t>(key);
         HKEY below = nullptr;
         return RegOpenKeyExW(key, u"X", 0, KEY_READ, &below) == ERROR_INVALID_HANDLE;
     }},
    {"RegCloseKey",
     [](std::uintptr_t& handle) {
         const HKEY key = closed_key();
         handle = reinterpret_cast<std::uintptr_t>(key);
         return RegCloseKey(key) == ERROR_INVALID_HANDLE;
     }},
    {"SetupDiEnumDeviceInfo",
     [](std::uintptr_t& handle) {
         const HDEVINFO set = destroyed_set();
         handle = reinterpret_cast<std::uintptr_t>(set);
         SP_DEVINFO_DATA device{};
         device.cbSize = sizeof device;
         return !SetupDiEnumDeviceInfo(set, 0, &device);
     }},
    {"SetupDiDestroyDeviceInfoList",
     [](std::uintptr_t& handle) {
         const HDEVINFO set = destroyed_set();
         handle = reinterpret_cast<std::uintptr_t>(set);
         return !SetupDiDestroyDeviceInfoList(set);
     }},
    {"DestroyWindow",
     [](std::uintptr_t& handle) {
         const HWND window = destroyed_window();
         handle = reinterpret_cast<std::uintptr_t>(window);
         return !DestroyWindow(window);
     }},
};

TEST(InvalidHandle, EveryCallOnADeadHandleFailsAndIsTold) {
    for (const misuse& each : MISUSES) {
        SCOPED_TRACE(each.call);
        emulated::machine::load(emulated::scenario{});
        emulated::recorder recorded;
        std::uintptr_t handle = 0;
        EXPECT_TRUE(each.fails(handle));
        const auto uses = recorded.invalid_handle_uses();
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_EQ(uses[0].call, each.call);
        EXPECT_EQ(uses[0].handle, handle);
        recorded.forget();
        EXPECT_EQ(recorded.invalid_handle_uses().size(), 1u) << "no test may forget one";
        EXPECT_EQ(emulated::machine::open_handles(), 0);
    }
}

TEST(InvalidHandle, LiveHandlesAndTheProcessPseudoHandleAreNoMisuse) {
    emulated::machine::load(emulated::scenario{});
    emulated::recorder recorded;
    const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForMultipleObjects(1, &event, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_TRUE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_TRUE(recorded.invalid_handle_uses().empty());
}

TEST(InvalidHandle, TheTraceHasALineForEachUse) {
    const std::string path = ::testing::TempDir() + "vorn-invalid-handle-trace.jsonl";
    std::remove(path.c_str());
    emulated::scenario machine;
    machine.trace = path;
    emulated::machine::load(machine);
    const HANDLE file = closed_slot_file();
    DWORD returned = 0;
    EXPECT_FALSE(DeviceIoControl(file, 0x222044, nullptr, 0, nullptr, 0, &returned, nullptr));
    emulated::machine::load(emulated::scenario{});  // ends the run and closes its trace

    std::ifstream lines(path);
    std::vector<nlohmann::json> used;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        if (entry["op"] == "invalid_handle") used.push_back(entry);
    }
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]["call"], "DeviceIoControl");
    EXPECT_EQ(used[0]["handle"], reinterpret_cast<std::uintptr_t>(file));
    std::remove(path.c_str());
}

}  // namespace
