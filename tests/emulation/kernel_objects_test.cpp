// Handles and events of the emulated machine, through the win32 calls: where
// it is stricter than Windows. What Windows does alike is in the contract suite.
#include <gtest/gtest.h>

#include <thread>

#include "testing/machine.h"
#include "win32.h"

namespace {

win32::HANDLE new_event() { return win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr); }

class KernelObjects : public ::testing::Test {
protected:
    void SetUp() override { emulated::machine::load(emulated::scenario{}); }
    void TearDown() override { EXPECT_EQ(emulated::machine::open_handles(), 0); }
};

TEST_F(KernelObjects, HandlesCloseOnceAndAreNeverReused) {
    const win32::HANDLE first = new_event();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(emulated::machine::open_handles(), 1);
    EXPECT_TRUE(win32::CloseHandle(first));
    EXPECT_FALSE(win32::CloseHandle(first));
    const win32::HANDLE second = new_event();
    EXPECT_NE(second, first);
    EXPECT_FALSE(win32::CloseHandle(nullptr));
    EXPECT_TRUE(win32::CloseHandle(second));
}

TEST_F(KernelObjects, OnlyUnnamedManualResetEventsAreMade) {
    EXPECT_EQ(win32::CreateEventA(nullptr, win32::FALSE, win32::FALSE, nullptr), nullptr);
    EXPECT_EQ(win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, "named"), nullptr);
}

TEST_F(KernelObjects, AnotherThreadCanEndAnUntimedWait) {
    const win32::HANDLE events[2] = {new_event(), new_event()};
    std::thread signaller([&] {
        EXPECT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::seconds(10)));  // only against a hang
        win32::SetEvent(events[1]);
    });
    EXPECT_EQ(win32::WaitForMultipleObjects(2, events, win32::FALSE, win32::INFINITE), 1u);
    signaller.join();
    for (win32::HANDLE e : events) win32::CloseHandle(e);
}

TEST_F(KernelObjects, ControlCallsNeedADeviceAndAPlaceForTheCount) {
    const win32::HANDLE file =
        win32::CreateFileA("\\\\.\\interception02", win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    const win32::HANDLE event = new_event();
    std::uint8_t filter[2] = {1, 0};
    win32::DWORD returned = 77;
    EXPECT_FALSE(win32::DeviceIoControl(event, 0x222010, filter, 2, nullptr, 0, &returned, nullptr));
    EXPECT_EQ(returned, 0u);
    EXPECT_FALSE(win32::DeviceIoControl(file, 0x222010, filter, 2, nullptr, 0, nullptr, nullptr));
    EXPECT_FALSE(win32::DeviceIoControl(file, 0x222010, nullptr, 2, nullptr, 0, &returned, nullptr));
    EXPECT_FALSE(win32::DeviceIoControl(file, 0x222444, nullptr, 0, nullptr, 0, &returned, nullptr));
    EXPECT_FALSE(win32::DeviceIoControl(file, 0x222080, filter, 2, nullptr, 0, &returned, nullptr));  // not a stroke
    returned = 77;
    EXPECT_TRUE(win32::DeviceIoControl(file, 0x222010, filter, 2, nullptr, 0, &returned, nullptr));
    EXPECT_EQ(returned, 0u);  // written even when there is nothing to return
    EXPECT_EQ(emulated::machine::filters()[2], 1);
    filter[0] = 0;
    win32::DeviceIoControl(file, 0x222010, filter, 2, nullptr, 0, &returned, nullptr);
    win32::CloseHandle(event);
    win32::CloseHandle(file);
    EXPECT_FALSE(win32::DeviceIoControl(file, 0x222010, filter, 2, nullptr, 0, &returned, nullptr));
}

TEST_F(KernelObjects, DriverSignalsTheSlotEventWhileItHoldsStrokes) {
    const win32::HANDLE file =
        win32::CreateFileA("\\\\.\\interception14", win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    const win32::HANDLE event = new_event();
    std::uint8_t handshake[8] = {};
    const auto value = reinterpret_cast<std::uintptr_t>(event);
    for (int i = 0; i < 4; ++i) handshake[i] = static_cast<std::uint8_t>(value >> (8 * i));
    win32::DWORD returned = 0;
    ASSERT_TRUE(win32::DeviceIoControl(file, 0x222040, handshake, 8, nullptr, 0, &returned, nullptr));
    std::uint8_t filter[2] = {1, 0};
    win32::DeviceIoControl(file, 0x222010, filter, 2, nullptr, 0, &returned, nullptr);

    emulated::mouse_input click;
    click.button_flags = 1;
    emulated::machine::arrive(14, click);
    emulated::machine::arrive(14, click);
    EXPECT_EQ(win32::WaitForMultipleObjects(1, &event, win32::FALSE, 0), 0u);
    std::uint8_t stroke[24];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(win32::DeviceIoControl(file, 0x222100, nullptr, 0, stroke, 24, &returned, nullptr));
        EXPECT_EQ(returned, 24u);
    }
    EXPECT_EQ(win32::WaitForMultipleObjects(1, &event, win32::FALSE, 0), win32::WAIT_TIMEOUT);
    EXPECT_TRUE(win32::DeviceIoControl(file, 0x222100, nullptr, 0, stroke, 24, &returned, nullptr));
    EXPECT_EQ(returned, 0u);
    EXPECT_FALSE(win32::DeviceIoControl(file, 0x222100, nullptr, 0, stroke, 12, &returned, nullptr));
    filter[0] = 0;
    win32::DeviceIoControl(file, 0x222010, filter, 2, nullptr, 0, &returned, nullptr);
    win32::CloseHandle(event);
    win32::CloseHandle(file);
}

}  // namespace
