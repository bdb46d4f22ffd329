#include "console_stop.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "context/context.h"
#include "win32.h"

namespace {

std::atomic<bool> stop_requested{false};
std::mutex context_lock;  // the context is woken only while the watch holds it
bool armed = false;

win32::BOOL on_console_event(win32::DWORD ctrl_type) {
    stop_requested = true;
    {
        const std::lock_guard<std::mutex> guard(context_lock);
        if (armed && context) context->interrupt_wait();
    }
    if (ctrl_type == win32::CTRL_C_EVENT || ctrl_type == win32::CTRL_BREAK_EVENT) return win32::TRUE;
    // After a close the system ends the process once this returns: it must
    // not return before the watch has ended and the program with it.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

console_stop::console_stop() {
    {
        const std::lock_guard<std::mutex> guard(context_lock);
        armed = true;
    }
    stop_requested = false;
    win32::SetConsoleCtrlHandler(on_console_event, win32::TRUE);
}

console_stop::~console_stop() {
    win32::SetConsoleCtrlHandler(on_console_event, win32::FALSE);
    const std::lock_guard<std::mutex> guard(context_lock);
    armed = false;
}

bool console_stop::requested() { return stop_requested; }
