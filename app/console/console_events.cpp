#include "console_events.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

std::atomic<console_event_action> current_action{nullptr};

win32::BOOL on_console_event(win32::DWORD ctrl_type) {
    const console_event_action action = current_action.load();
    if (action == nullptr) return win32::FALSE;
    action(ctrl_type);
    if (ctrl_type == win32::CTRL_C_EVENT || ctrl_type == win32::CTRL_BREAK_EVENT) return win32::TRUE;
    // After a close, log-off or shut-down the system ends the process as soon
    // as this returns, with a status of its own: the program ends first.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

void take_console_events(console_event_action action) {
    current_action.store(action);
    static std::once_flag handler_added;
    std::call_once(handler_added, [] { win32::SetConsoleCtrlHandler(on_console_event, win32::TRUE); });
}
