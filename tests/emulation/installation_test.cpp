// The driver's installation as scenarios mean it, and the machine's disk and
// service manager answering from it.
#include <gtest/gtest.h>

#include <cstring>

#include "scenario/scenario.h"
#include "testing/machine.h"
#include "testing/recorder.h"
#include "win32.h"

namespace {

std::optional<win32::DWORD> service_state_of(const char16_t* name) {
    const win32::SC_HANDLE manager = win32::OpenSCManagerW(nullptr, nullptr, win32::SC_MANAGER_CONNECT);
    const win32::SC_HANDLE service = win32::OpenServiceW(manager, name, win32::SERVICE_QUERY_STATUS);
    std::optional<win32::DWORD> state;
    if (service != nullptr) {
        win32::SERVICE_STATUS_PROCESS status{};
        win32::DWORD needed = 0;
        if (win32::QueryServiceStatusEx(service, win32::SC_STATUS_PROCESS_INFO, reinterpret_cast<win32::BYTE*>(&status),
                                        sizeof status, &needed)) {
            state = status.dwCurrentState;
        }
        win32::CloseServiceHandle(service);
    }
    win32::CloseServiceHandle(manager);
    return state;
}

std::optional<std::uint64_t> file_size(const char16_t* path) {
    win32::WIN32_FILE_ATTRIBUTE_DATA found{};
    if (!win32::GetFileAttributesExW(path, win32::GetFileExInfoStandard, &found)) return std::nullopt;
    return static_cast<std::uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
}

bool key_exists(const char16_t* path) {
    win32::HKEY key = nullptr;
    if (win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, path, 0, win32::KEY_READ, &key) != win32::ERROR_SUCCESS) {
        return false;
    }
    win32::RegCloseKey(key);
    return true;
}

const char16_t* const KEYBOARD_FILE = u"C:\\Windows\\System32\\drivers\\keyboard.sys";
const char16_t* const MOUSE_FILE = u"c:\\windows\\system32\\DRIVERS\\mouse.sys";
constexpr win32::DWORD RUNNING = win32::SERVICE_RUNNING, STOPPED = win32::SERVICE_STOPPED;

TEST(Installation, AScenarioThatSaysNothingOfItHasAHealthyOneWhileTheDriverIsInstalled) {
    emulated::machine::load(emulated::parse_scenario("{}", "t"));
    EXPECT_TRUE(key_exists(u"SYSTEM\\CurrentControlSet\\Services\\keyboard"));
    EXPECT_TRUE(key_exists(u"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e96f-e325-11ce-bfc1-08002be10318}"));
    EXPECT_TRUE(key_exists(u"SYSTEM\\Select"));
    EXPECT_EQ(file_size(KEYBOARD_FILE), 40960u);
    EXPECT_EQ(file_size(MOUSE_FILE), 40960u);
    EXPECT_EQ(service_state_of(u"keyboard"), RUNNING);
    EXPECT_EQ(service_state_of(u"MOUSE"), RUNNING);

    emulated::machine::load(emulated::parse_scenario(R"({"driver": "absent"})", "t"));
    EXPECT_FALSE(key_exists(u"SYSTEM\\CurrentControlSet\\Services\\keyboard"));
    EXPECT_EQ(file_size(KEYBOARD_FILE), std::nullopt);
    EXPECT_EQ(service_state_of(u"keyboard"), std::nullopt);
    EXPECT_EQ(emulated::machine::open_handles(), 0);
}

TEST(Installation, AScenarioThatSaysAnythingIsTakenAsGivenAndFilesAndServicesSayTheRest) {
    const std::string services = R"("registry": {
        "SYSTEM\\CurrentControlSet\\Services\\keyboard": {"ImagePath": "System32\\drivers\\keyboard.sys"},
        "SYSTEM\\CurrentControlSet\\Services\\mouse": {"ImagePath": "\\SystemRoot\\System32\\drivers\\mouse.sys"}})";
    struct {
        const char* what;
        std::string document;
        std::optional<std::uint64_t> keyboard_file, mouse_file;
        std::optional<win32::DWORD> keyboard_service, mouse_service;
    } const cases[] = {
        {"installed", "{" + services + "}", 40960, 40960, RUNNING, RUNNING},
        {"absent", R"({"driver": "absent", )" + services + "}", 40960, 40960, STOPPED, STOPPED},
        {"files and services given",
         "{" + services + R"(, "files": {"C:\\WINDOWS\\System32\\drivers\\keyboard.sys": null,
                                        "C:\\Windows\\System32\\drivers\\mouse.sys": {"size": 7}},
                             "services": {"keyboard": "stopped", "mouse": "absent", "vorntest": "running"}})",
         std::nullopt, 7, STOPPED, std::nullopt},
        {"a class key alone: nothing else",
         R"({"registry": {"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}": {}}})",
         std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"files alone", R"({"files": {"C:\\x.sys": {"size": 1}}})", std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emulated::machine::load(emulated::parse_scenario(c.document, "t"));
        EXPECT_EQ(file_size(KEYBOARD_FILE), c.keyboard_file);
        EXPECT_EQ(file_size(MOUSE_FILE), c.mouse_file);
        EXPECT_EQ(service_state_of(u"keyboard"), c.keyboard_service);
        EXPECT_EQ(service_state_of(u"mouse"), c.mouse_service);
    }
    emulated::machine::load(emulated::parse_scenario("{" + services + R"(, "services": {"vorntest": "running"}})", "t"));
    EXPECT_EQ(service_state_of(u"vorntest"), RUNNING);
}

TEST(Installation, AVersionResourceIsLaidOutAsWindowsLaysItOut) {
    emulated::machine::load(emulated::parse_scenario(
        R"({"files": {"C:\\k.sys": {"size": 1, "version": "10.20.30.65535"}, "C:\\n.sys": {"size": 1}}})", "t"));
    win32::DWORD handle = 1;
    const win32::DWORD size = win32::GetFileVersionInfoSizeW(u"C:\\K.SYS", &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(handle, 0u);
    std::vector<win32::BYTE> block(size);
    ASSERT_TRUE(win32::GetFileVersionInfoW(u"C:\\k.sys", handle, size, block.data()));
    EXPECT_EQ(std::memcmp(block.data() + 6, u"VS_VERSION_INFO", 32), 0);
    void* fixed = nullptr;
    win32::UINT length = 0;
    ASSERT_TRUE(win32::VerQueryValueW(block.data(), u"\\", &fixed, &length));
    win32::VS_FIXEDFILEINFO info{};
    std::memcpy(&info, fixed, sizeof info);
    EXPECT_EQ(info.dwFileVersionMS, 10u << 16 | 20u);
    EXPECT_EQ(info.dwFileVersionLS, 30u << 16 | 65535u);
    // Too small a buffer takes what fits.
    std::vector<win32::BYTE> part(8, 0xAA);
    EXPECT_TRUE(win32::GetFileVersionInfoW(u"C:\\k.sys", 0, 4, part.data()));
    EXPECT_EQ(part[4], 0xAA);
    EXPECT_EQ(win32::GetFileVersionInfoSizeW(u"C:\\n.sys", &handle), 0u);
    EXPECT_EQ(static_cast<win32::LONG>(win32::GetLastError()), win32::ERROR_RESOURCE_DATA_NOT_FOUND);
}

TEST(Installation, ServiceHandlesAreTheMachinesButNoKernelObjects) {
    emulated::machine::load(emulated::parse_scenario("{}", "t"));
    emulated::recorder recorded;
    const win32::SC_HANDLE manager = win32::OpenSCManagerW(nullptr, nullptr, win32::SC_MANAGER_CONNECT);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(emulated::machine::open_handles(), 1);
    EXPECT_FALSE(win32::CloseHandle(manager));
    EXPECT_EQ(win32::OpenSCManagerW(u"OTHER-PC", nullptr, win32::SC_MANAGER_CONNECT), nullptr);
    EXPECT_EQ(static_cast<win32::LONG>(win32::GetLastError()), win32::ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(win32::CloseServiceHandle(manager));
    EXPECT_EQ(emulated::machine::open_handles(), 0);
    // Used once closed: refused and told, as every invalid handle is.
    EXPECT_FALSE(win32::CloseServiceHandle(manager));
    EXPECT_EQ(win32::OpenServiceW(manager, u"keyboard", win32::SERVICE_QUERY_STATUS), nullptr);
    std::vector<std::string> calls;
    for (const emulated::invalid_handle_use& use : recorded.invalid_handle_uses()) calls.push_back(use.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"CloseServiceHandle", "OpenServiceW"}));
}

}  // namespace
