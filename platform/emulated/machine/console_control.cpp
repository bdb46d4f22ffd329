#include "console_control.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "computer.h"

namespace emulated {

namespace {

constexpr int CONTROL_SIGNALS[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

// Written by the signal handler, read by the listening thread.
int signal_write_end = -1;

void note_signal(int number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(signal_write_end, &byte, 1);
    errno = saved;
}

win32::DWORD ctrl_type_of(int number) {
    switch (number) {
        case SIGINT:
            return win32::CTRL_C_EVENT;
        case SIGQUIT:
            return win32::CTRL_BREAK_EVENT;
        default:
            return win32::CTRL_CLOSE_EVENT;
    }
}

// Windows ends the process when no handler takes the event, and after any
// handler returns from a close; here it ends as the signal ends a process.
[[noreturn]] void end_as_the_signal_does(int number) {
    std::signal(number, SIG_DFL);
    std::raise(number);
    std::_Exit(128 + number);
}

}  // namespace

console_control& console_control::instance() {
    static console_control* const only = new console_control();
    return *only;
}

bool console_control::add(win32::PHANDLER_ROUTINE handler) {
    if (handler == nullptr) {
        computer::set_last_error(static_cast<win32::DWORD>(win32::ERROR_INVALID_PARAMETER));
        return false;
    }
    const std::lock_guard<std::mutex> guard(lock_);
    if (!listening_) start_listening();
    handlers_.push_back(handler);
    return true;
}

bool console_control::remove(win32::PHANDLER_ROUTINE handler) {
    const std::lock_guard<std::mutex> guard(lock_);
    const auto found = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (found == handlers_.rend()) {
        computer::set_last_error(static_cast<win32::DWORD>(win32::ERROR_INVALID_PARAMETER));
        return false;
    }
    handlers_.erase(std::next(found).base());
    return true;
}

void console_control::start_listening() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
    signal_write_end = ends[1];
    std::thread([this, read_end = ends[0]] { listen(read_end); }).detach();
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : CONTROL_SIGNALS) sigaction(number, &action, nullptr);
    listening_ = true;
}

void console_control::listen(int read_end) {
    for (;;) {
        unsigned char number = 0;
        const ssize_t got = read(read_end, &number, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1) return;  // the pipe is the process's for its whole life: never
        const win32::DWORD ctrl_type = ctrl_type_of(number);
        if (!handled(ctrl_type) || ctrl_type == win32::CTRL_CLOSE_EVENT) end_as_the_signal_does(number);
    }
}

bool console_control::handled(win32::DWORD ctrl_type) {
    std::vector<win32::PHANDLER_ROUTINE> handlers;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        handlers = handlers_;
    }
    return std::any_of(handlers.rbegin(), handlers.rend(),
                       [&](win32::PHANDLER_ROUTINE handler) { return handler(ctrl_type) != win32::FALSE; });
}

}  // namespace emulated
