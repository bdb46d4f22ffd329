// The kernel objects that the driver client stands on, handles and events,
// through the win32 calls alone. Every assertion here must hold on the
// emulated machine and on Windows alike.
#include <gtest/gtest.h>

#include "outside_world.h"
#include "win32.h"

namespace {

win32::HANDLE new_event() { return win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr); }

class Kernel : public ::testing::Test {
protected:
    void SetUp() override { outside::reset(); }
    void TearDown() override { EXPECT_EQ(outside::open_handles(), 0); }
};

TEST_F(Kernel, AHandleClosesOnce) {
    const win32::HANDLE event = new_event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(outside::open_handles(), 1);
    EXPECT_TRUE(win32::CloseHandle(event));
    EXPECT_FALSE(win32::CloseHandle(event));
    EXPECT_FALSE(win32::CloseHandle(nullptr));
}

// INVALID_HANDLE_VALUE is also the process's own pseudo handle, which closes without effect.
TEST_F(Kernel, ClosingThePseudoHandleOfTheProcessSucceedsAndClosesNothing) {
    const win32::HANDLE event = new_event();
    EXPECT_TRUE(win32::CloseHandle(win32::INVALID_HANDLE_VALUE));
    EXPECT_EQ(outside::open_handles(), 1);
    win32::CloseHandle(event);
}

TEST_F(Kernel, WaitReportsTheLowestSignalledEventAndManualResetEventsStaySet) {
    win32::HANDLE events[3] = {new_event(), new_event(), new_event()};
    EXPECT_EQ(win32::WaitForMultipleObjects(3, events, win32::FALSE, 0), win32::WAIT_TIMEOUT);
    win32::SetEvent(events[2]);
    win32::SetEvent(events[1]);
    EXPECT_EQ(win32::WaitForMultipleObjects(3, events, win32::FALSE, 0), win32::WAIT_OBJECT_0 + 1);
    EXPECT_EQ(win32::WaitForMultipleObjects(3, events, win32::FALSE, win32::INFINITE), win32::WAIT_OBJECT_0 + 1);
    EXPECT_EQ(win32::WaitForMultipleObjects(3, events, win32::TRUE, 0), win32::WAIT_TIMEOUT);
    win32::SetEvent(events[0]);
    EXPECT_EQ(win32::WaitForMultipleObjects(3, events, win32::TRUE, 10), win32::WAIT_OBJECT_0);
    for (win32::HANDLE event : events) win32::CloseHandle(event);
}

TEST_F(Kernel, WaitOnAnUnusableHandleFailsInsteadOfHanging) {
    const win32::HANDLE event = new_event();
    const win32::HANDLE closed = new_event();
    win32::CloseHandle(closed);
    const win32::HANDLE with_closed[2] = {event, closed};
    const win32::HANDLE with_null[2] = {event, nullptr};
    EXPECT_EQ(win32::WaitForMultipleObjects(2, with_closed, win32::FALSE, win32::INFINITE), win32::WAIT_FAILED);
    EXPECT_EQ(win32::WaitForMultipleObjects(2, with_null, win32::FALSE, win32::INFINITE), win32::WAIT_FAILED);
    EXPECT_EQ(win32::WaitForMultipleObjects(0, with_null, win32::FALSE, 0), win32::WAIT_FAILED);
    EXPECT_EQ(win32::WaitForMultipleObjects(win32::MAXIMUM_WAIT_OBJECTS + 1, with_null, win32::FALSE, 0),
              win32::WAIT_FAILED);
    EXPECT_FALSE(win32::SetEvent(closed));
    win32::CloseHandle(event);
}

TEST_F(Kernel, SlotFilesOpenByTheirNamesInAnyCaseAndNoOthers) {
    struct {
        const char* name;
        bool opens;
    } const cases[] = {
        {"\\\\.\\interception00", true},  {"\\\\.\\interception19", true},   {"\\\\.\\INTERCEPTION07", true},
        {"\\\\.\\interception20", false}, {"\\\\.\\interception7", false},   {"\\\\.\\interception007", false},
        {"\\\\.\\interception", false},   {"C:\\interception00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const win32::HANDLE file =
            win32::CreateFileA(c.name, win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(file != win32::INVALID_HANDLE_VALUE, c.opens);
        if (file != win32::INVALID_HANDLE_VALUE) win32::CloseHandle(file);
    }
}

}  // namespace
