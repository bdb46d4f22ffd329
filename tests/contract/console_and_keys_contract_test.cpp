// The calls a live watch stands on besides the driver's: an event that waits
// again after a reset, console handlers, and the names of keys; and what the
// process asks of itself: its pseudo handle, the filter a fault reaches and
// the file it was started from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "outside_world.h"
#include "win32.h"

namespace {

win32::BOOL ignore_event(win32::DWORD) { return win32::FALSE; }

constexpr win32::LONG key(int scan_code, bool e0 = false) { return (scan_code << 16) | (e0 ? 1 << 24 : 0); }

class WatchPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        // The first key name loads the keyboard layout, and Wine keeps keys of the registry open for it.
        win32::WCHAR name[8];
        win32::GetKeyNameTextW(key(0x1E), name, 8);
        outside::reset();
    }
    void TearDown() override { EXPECT_EQ(outside::open_handles(), 0); }
};

TEST_F(WatchPlatform, AResetEventWaitsAgain) {
    const win32::HANDLE event = win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(win32::SetEvent(event));
    EXPECT_EQ(win32::WaitForMultipleObjects(1, &event, win32::FALSE, 0), win32::WAIT_OBJECT_0);
    EXPECT_TRUE(win32::ResetEvent(event));
    EXPECT_EQ(win32::WaitForMultipleObjects(1, &event, win32::FALSE, 0), win32::WAIT_TIMEOUT);
    EXPECT_TRUE(win32::ResetEvent(event));  // once more changes nothing
    win32::CloseHandle(event);
    EXPECT_FALSE(win32::ResetEvent(event));
}

TEST_F(WatchPlatform, AConsoleHandlerIsAddedAndRemovedOnce) {
    EXPECT_TRUE(win32::SetConsoleCtrlHandler(ignore_event, win32::TRUE));
    EXPECT_TRUE(win32::SetConsoleCtrlHandler(ignore_event, win32::FALSE));
    EXPECT_FALSE(win32::SetConsoleCtrlHandler(ignore_event, win32::FALSE));
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_PARAMETER));
}

win32::LONG first_filter(win32::EXCEPTION_POINTERS*) { return win32::EXCEPTION_CONTINUE_SEARCH; }
win32::LONG second_filter(win32::EXCEPTION_POINTERS*) { return win32::EXCEPTION_CONTINUE_SEARCH; }

TEST_F(WatchPlatform, TheUnhandledExceptionFilterIsReplacedAndTheOneBeforeReturned) {
    const win32::LPTOP_LEVEL_EXCEPTION_FILTER before = win32::SetUnhandledExceptionFilter(first_filter);
    EXPECT_EQ(win32::SetUnhandledExceptionFilter(second_filter), first_filter);
    EXPECT_EQ(win32::SetUnhandledExceptionFilter(before), second_filter);
}

// The program's own name, after the last separator of its folder.
std::u16string file_part(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? path : path.substr(separator + 1);
}

TEST_F(WatchPlatform, TheProgramNamesItsOwnFile) {
    win32::WCHAR buffer[win32::MAX_PATH];
    const win32::DWORD length = win32::GetModuleFileNameW(nullptr, buffer, win32::MAX_PATH);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, win32::MAX_PATH);
    EXPECT_EQ(buffer[length], u'\0');
    const std::u16string path(buffer, length);
    EXPECT_EQ(file_part(path).rfind(u"vorn_contract_tests", 0), 0u) << std::string(path.begin(), path.end());
    EXPECT_NE(file_part(path), path) << "a whole path, with its folder";
}

TEST_F(WatchPlatform, AFileNameTooLongForTheBufferIsCutAndSaysSo) {
    win32::WCHAR whole[win32::MAX_PATH];
    const win32::DWORD length = win32::GetModuleFileNameW(nullptr, whole, win32::MAX_PATH);
    ASSERT_GT(length, 4u);
    win32::WCHAR small[5] = {u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(win32::GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::u16string(small, 4), std::u16string(whole, 4));  // the fifth: a NUL on Windows, Wine's next letter
}

TEST_F(WatchPlatform, TheProcessNamesItselfByItsPseudoHandle) {
    EXPECT_EQ(win32::GetCurrentProcess(), reinterpret_cast<win32::HANDLE>(static_cast<std::intptr_t>(-1)));
}

std::u16string name_of(win32::LONG lparam, int size = 64) {
    win32::WCHAR name[64] = {};
    const int length = win32::GetKeyNameTextW(lparam, name, size);
    return length <= 0 ? std::u16string() : std::u16string(name, static_cast<std::size_t>(length));
}

TEST_F(WatchPlatform, KeysAreNamedAsTheUsLayoutNamesThem) {
    struct {
        win32::LONG lparam;
        std::u16string name;
    } const cases[] = {
        {key(0x1E), u"A"},           {key(0x02), u"1"},
        {key(0x01), u"Esc"},         {key(0x1C), u"Enter"},
        {key(0x1C, true), u"Num Enter"}, {key(0x1D), u"Ctrl"},
        {key(0x1D, true), u"Right Ctrl"}, {key(0x2A), u"Shift"},
        {key(0x36), u"Right Shift"}, {key(0x38), u"Alt"},
        {key(0x38, true), u"Right Alt"}, {key(0x39), u"Space"},
        {key(0x3B), u"F1"},          {key(0x58), u"F12"},
        {key(0x45), u"Pause"},       {key(0x45, true), u"Num Lock"},
        {key(0x48, true), u"Up"},    {key(0x53, true), u"Delete"},
        {key(0x5B, true), u"Left Windows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lparam));
        EXPECT_EQ(name_of(c.lparam), c.name);
    }
}

TEST_F(WatchPlatform, AKeyNameIsCutToTheBufferWithItsNul) {
    win32::WCHAR name[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(win32::GetKeyNameTextW(key(0x0E), name, 4), 3);
    EXPECT_EQ(std::u16string(name, 4), std::u16string(u"Bac\0", 4));
    EXPECT_EQ(win32::GetKeyNameTextW(key(0x0E), name, 0), 0);
    // No key has scan code 0. Windows gives no name; Wine gives a lone NUL as a name of length 1.
    std::u16string none = name_of(key(0x00));
    none.erase(std::remove(none.begin(), none.end(), u'\0'), none.end());
    EXPECT_EQ(none, u"");
}

}  // namespace
