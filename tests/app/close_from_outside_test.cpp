// What closes the window from outside it, through the real window: the
// console's Ctrl+C and Ctrl+Break (SIGINT and SIGQUIT on the emulated
// machine), and the end of the application that the end of a Windows session
// brings. Each is a close, whatever runs: the test or the watch stops, every
// filter is cleared and nothing stays held. The console's close, which never
// gives its thread back, is shown through the real program (tests/e2e).
#include <QCoreApplication>
#include <QTimer>
#include <csignal>

#include "console/console_events.h"
#include "gui_fixture.h"
#include "text_bytes.h"
#include "window/close_from_outside.h"

namespace {

class CloseFromOutsideTest : public WithContext {
protected:
    void TearDown() override {
        take_console_events(nullptr);
        WithContext::TearDown();
    }

    // A fresh machine and window, with a test or a watch running.
    DeviceFinderWindow& running(const char* what) {
        if (window) window.reset();
        if (context && !released) context->_destroy_context();
        start(emulated::scenario{});
        released = false;
        emulated::machine::set_hardware_id(3, utf16le("HID\\VID_046D&PID_C31C&MI_00"));
        DeviceFinderWindow& w = open_window();
        w.show();
        const std::string running_now = what;
        if (running_now == "watch") {
            w.start_watch(3);
        } else {
            w.start_detect(QString::fromStdString(running_now));
        }
        EXPECT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::milliseconds(GUARD_MS)));
        EXPECT_FALSE(all_filters_clear());
        return w;
    }

    static bool nothing_held() {
        for (int slot = 0; slot < emulated::SLOT_COUNT; ++slot) {
            if (emulated::machine::held_count(slot) != 0) return false;
        }
        return true;
    }
};

TEST_F(CloseFromOutsideTest, CtrlCAndCtrlBreakCloseTheWindowDuringATestOrAWatch) {
    const struct {
        int signal;
        const char* running;
    } cases[] = {{SIGINT, "keyboard"}, {SIGINT, "mouse"}, {SIGINT, "watch"},
                 {SIGQUIT, "keyboard"}, {SIGQUIT, "watch"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.running) + " " + std::to_string(c.signal));
        DeviceFinderWindow& w = running(c.running);
        const CloseFromOutside closed_from_outside(w);
        std::raise(c.signal);
        ASSERT_TRUE(eventually([&] { return !w.isVisible(); }));
        released = true;
        EXPECT_TRUE(all_filters_clear());
        EXPECT_TRUE(nothing_held());
        EXPECT_EQ(emulated::machine::open_handles(), 0);  // the context is closed, as at a close
    }
}

// Qt tells the end of a Windows session (WM_ENDSESSION) as the end of the
// application, aboutToQuit; the request to save that comes first
// (WM_QUERYENDSESSION) is shown under Wine, through Qt's own Windows path.
TEST_F(CloseFromOutsideTest, TheEndOfTheApplicationClosesTheWindowDuringATestOrAWatch) {
    for (const char* what : {"mouse", "watch"}) {
        SCOPED_TRACE(what);
        DeviceFinderWindow& w = running(what);
        const CloseFromOutside closed_from_outside(w);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        released = true;
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(all_filters_clear());
        EXPECT_TRUE(nothing_held());
    }
}

}  // namespace
