// What the driver's health is read from, on whatever machine the tests run
// on: a file's attributes and version resource, the Windows directory, and a
// service's state from the service manager. Under Wine the file is our test
// driver's image, and the services are its own and one that never started.
#include <gtest/gtest.h>

#include <cstring>

#include "coverage/driver_health.h"
#include "coverage/driver_health_reading.h"
#include "outside_world.h"
#include "utf.h"
#include "win32.h"

namespace {

constexpr std::uint32_t REG_EXPAND_SZ = 2, REG_MULTI_SZ = 7;
const std::string SERVICES = "SYSTEM\\CurrentControlSet\\Services\\";
const std::string KEYBOARD_CLASS = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}";

std::u16string wide(const std::string& utf8) { return utf::utf16_from_utf8(utf8); }

outside::bytes text(const std::string& utf8) { return utf::utf16le_bytes(wide(utf8) + u'\0'); }

std::u16string folded(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

// The path's part below the Windows directory, from "\System32\".
std::string below_windows(const std::string& path) { return path.substr(path.find("\\System32\\")); }

class Health : public ::testing::Test {
protected:
    void SetUp() override { outside::reset(); }
    void TearDown() override { EXPECT_EQ(outside::open_handles(), 0); }
};

TEST_F(Health, TheWindowsDirectoryIsTheSystemDrivesWindowsFolderAndTooSmallABufferGetsTheSizeNeeded) {
    win32::WCHAR buffer[win32::MAX_PATH] = {};
    const win32::UINT length = win32::GetSystemWindowsDirectoryW(buffer, win32::MAX_PATH);
    ASSERT_EQ(length, 10u);
    EXPECT_EQ(folded(std::u16string(buffer, length)), u"C:\\WINDOWS");
    EXPECT_EQ(buffer[length], u'\0');
    win32::WCHAR small[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(win32::GetSystemWindowsDirectoryW(small, 4), length + 1);
}

TEST_F(Health, AFilesAttributesGiveItsSizeAndTellAMissingFileFromAMissingFolder) {
    const outside::versioned_file image = outside::file_with_version();
    win32::WIN32_FILE_ATTRIBUTE_DATA found{};
    ASSERT_TRUE(win32::GetFileAttributesExW(wide(image.path).c_str(), win32::GetFileExInfoStandard, &found));
    EXPECT_EQ(found.dwFileAttributes & win32::FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(static_cast<std::uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow, image.size);
    // In another case, as Windows compares file names.
    EXPECT_TRUE(win32::GetFileAttributesExW(folded(wide(image.path)).c_str(), win32::GetFileExInfoStandard, &found));

    win32::WCHAR windows[win32::MAX_PATH] = {};
    ASSERT_GT(win32::GetSystemWindowsDirectoryW(windows, win32::MAX_PATH), 0u);
    ASSERT_TRUE(win32::GetFileAttributesExW(windows, win32::GetFileExInfoStandard, &found));
    EXPECT_NE(found.dwFileAttributes & win32::FILE_ATTRIBUTE_DIRECTORY, 0u);

    struct {
        std::u16string path;
        win32::LONG error;
    } const missing[] = {
        {std::u16string(windows) + u"\\System32\\drivers\\vorn_missing.sys", win32::ERROR_FILE_NOT_FOUND},
        {std::u16string(windows) + u"\\vorn_missing_folder\\keyboard.sys", win32::ERROR_PATH_NOT_FOUND},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(utf::utf8_from_utf16(m.path));
        EXPECT_FALSE(win32::GetFileAttributesExW(m.path.c_str(), win32::GetFileExInfoStandard, &found));
        EXPECT_EQ(static_cast<win32::LONG>(win32::GetLastError()), m.error);
    }
}

TEST_F(Health, AVersionResourceGivesTheFileVersionAndAFileWithoutOneGivesNone) {
    const outside::versioned_file image = outside::file_with_version();
    const std::u16string path = wide(image.path);
    win32::DWORD handle = 7;
    const win32::DWORD size = win32::GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GE(size, sizeof(win32::VS_FIXEDFILEINFO));
    std::vector<win32::BYTE> block(size);
    ASSERT_TRUE(win32::GetFileVersionInfoW(path.c_str(), handle, size, block.data()));
    void* fixed = nullptr;
    win32::UINT fixed_size = 0;
    ASSERT_TRUE(win32::VerQueryValueW(block.data(), u"\\", &fixed, &fixed_size));
    ASSERT_EQ(fixed_size, sizeof(win32::VS_FIXEDFILEINFO));
    // Inside the block the caller handed in.
    EXPECT_GE(static_cast<win32::BYTE*>(fixed), block.data());
    EXPECT_LE(static_cast<win32::BYTE*>(fixed) + fixed_size, block.data() + block.size());
    win32::VS_FIXEDFILEINFO info{};
    std::memcpy(&info, fixed, sizeof info);
    EXPECT_EQ(info.dwSignature, win32::VS_FFI_SIGNATURE);
    EXPECT_EQ(info.dwFileVersionMS, static_cast<win32::DWORD>(image.version[0]) << 16 | image.version[1]);
    EXPECT_EQ(info.dwFileVersionLS, static_cast<win32::DWORD>(image.version[2]) << 16 | image.version[3]);

    win32::WCHAR windows[win32::MAX_PATH] = {};
    ASSERT_GT(win32::GetSystemWindowsDirectoryW(windows, win32::MAX_PATH), 0u);
    const std::string plain = utf::utf8_from_utf16(windows) + "\\Temp\\vorn_plain_file.bin";
    outside::setup machine;
    machine.plain_files[plain] = 4096;
    outside::reset(machine);
    struct {
        std::string path;
        win32::LONG error;
    } const without[] = {
        {plain, win32::ERROR_RESOURCE_DATA_NOT_FOUND},
        {utf::utf8_from_utf16(windows) + "\\System32\\drivers\\vorn_missing.sys", win32::ERROR_FILE_NOT_FOUND},
    };
    for (const auto& w : without) {
        SCOPED_TRACE(w.path);
        EXPECT_EQ(win32::GetFileVersionInfoSizeW(wide(w.path).c_str(), &handle), 0u);
        EXPECT_EQ(static_cast<win32::LONG>(win32::GetLastError()), w.error);
    }
    // A part that the block does not hold.
    EXPECT_FALSE(win32::VerQueryValueW(block.data(), u"\\StringFileInfo\\nothing", &fixed, &fixed_size));
}

TEST_F(Health, TheServiceManagerTellsARunningServiceFromAStoppedOneAndOneThatIsNotThere) {
    // Written into the registry only: not the service manager's until a restart.
    outside::setup machine;
    machine.registry = {{SERVICES + "vornregistryonly", "ImagePath", REG_EXPAND_SZ,
                         text("\\SystemRoot\\System32\\drivers\\vornregistryonly.sys")}};
    outside::reset(machine);
    const win32::SC_HANDLE manager = win32::OpenSCManagerW(nullptr, nullptr, win32::SC_MANAGER_CONNECT);
    ASSERT_NE(manager, nullptr);
    struct {
        std::string name;
        win32::DWORD state;
    } const services[] = {
        {outside::running_service(), win32::SERVICE_RUNNING},
        {outside::stopped_service(), win32::SERVICE_STOPPED},
    };
    for (const auto& s : services) {
        SCOPED_TRACE(s.name);
        const win32::SC_HANDLE service = win32::OpenServiceW(manager, folded(wide(s.name)).c_str(),
                                                             win32::SERVICE_QUERY_STATUS);
        ASSERT_NE(service, nullptr);
        win32::SERVICE_STATUS_PROCESS status{};
        win32::DWORD needed = 0;
        EXPECT_FALSE(win32::QueryServiceStatusEx(service, win32::SC_STATUS_PROCESS_INFO,
                                                 reinterpret_cast<win32::BYTE*>(&status), sizeof status - 1, &needed));
        EXPECT_EQ(static_cast<win32::LONG>(win32::GetLastError()), win32::ERROR_INSUFFICIENT_BUFFER);
        EXPECT_EQ(needed, sizeof status);
        ASSERT_TRUE(win32::QueryServiceStatusEx(service, win32::SC_STATUS_PROCESS_INFO,
                                                reinterpret_cast<win32::BYTE*>(&status), sizeof status, &needed));
        EXPECT_EQ(status.dwCurrentState, s.state);
        EXPECT_EQ(status.dwServiceType, win32::SERVICE_KERNEL_DRIVER);
        EXPECT_FALSE(win32::QueryServiceStatusEx(service, 3, reinterpret_cast<win32::BYTE*>(&status), sizeof status,
                                                 &needed));
        EXPECT_EQ(win32::GetLastError(), 124u);  // ERROR_INVALID_LEVEL
        EXPECT_TRUE(win32::CloseServiceHandle(service));
    }
    for (const char16_t* name : {u"vornnosuchservice", u"vornregistryonly"}) {
        EXPECT_EQ(win32::OpenServiceW(manager, name, win32::SERVICE_QUERY_STATUS), nullptr);
        EXPECT_EQ(static_cast<win32::LONG>(win32::GetLastError()), win32::ERROR_SERVICE_DOES_NOT_EXIST);
    }
    EXPECT_TRUE(win32::CloseServiceHandle(manager));
}

TEST_F(Health, EachFormOfImagePathNamesTheSameFileWithItsSizeAndVersion) {
    const outside::versioned_file image = outside::file_with_version();
    win32::WCHAR windows[win32::MAX_PATH] = {};
    ASSERT_GT(win32::GetSystemWindowsDirectoryW(windows, win32::MAX_PATH), 0u);
    const std::string below = below_windows(image.path);
    const std::string forms[] = {
        "\\SystemRoot" + below,
        below.substr(1),
        "%SystemRoot%" + below,
        "\\??\\" + utf::utf8_from_utf16(windows) + below,
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        outside::setup machine;
        machine.registry = {{SERVICES + "keyboard", "ImagePath", REG_EXPAND_SZ, text(form)},
                            {KEYBOARD_CLASS, "UpperFilters", REG_MULTI_SZ,
                             utf::utf16le_bytes(std::u16string(u"keyboard\0kbdclass\0\0", 19))}};
        outside::reset(machine);
        const driver_health health = read_driver_health();
        EXPECT_EQ(folded(health.keyboard.file), folded(wide(utf::utf8_from_utf16(windows) + below)));
        EXPECT_TRUE(health.keyboard.file_exists);
        EXPECT_EQ(health.keyboard.file_size, image.size);
        EXPECT_EQ(health.keyboard.version, image.version);
        EXPECT_EQ(health.keyboard.upper_filters, (std::vector<std::u16string>{u"keyboard", u"kbdclass"}));
        // Known to the registry alone: installed, not yet started.
        EXPECT_EQ(health.keyboard.service, service_state::absent);
        EXPECT_EQ(verdict_of(health.keyboard, health.installation), filter_verdict::restart_to_finish_install);
        EXPECT_FALSE(health.mouse.image_path.has_value());
    }
}

}  // namespace
