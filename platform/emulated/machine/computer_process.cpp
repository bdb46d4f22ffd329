// The machine's answers about the process itself: its console's control
// events, its end and the filter that a fault would reach.
#include <cstdlib>

#include "computer.h"
#include "console_control.h"

namespace emulated {

win32::BOOL computer::set_console_ctrl_handler(win32::PHANDLER_ROUTINE handler, win32::BOOL add) {
    console_control& console = console_control::instance();
    return (add != win32::FALSE ? console.add(handler) : console.remove(handler)) ? win32::TRUE : win32::FALSE;
}

win32::HANDLE computer::current_process() { return win32::INVALID_HANDLE_VALUE; }

win32::BOOL computer::terminate_process(win32::HANDLE process, win32::UINT exit_code) {
    if (process != current_process()) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (kernel_.handles().find(process) == nullptr) tell_invalid_handle("TerminateProcess", process);
        }
        // No handle of the machine names another process.
        fail_with(win32::ERROR_INVALID_HANDLE);
        return win32::FALSE;
    }
    std::quick_exit(static_cast<int>(exit_code));
}

win32::LPTOP_LEVEL_EXCEPTION_FILTER computer::set_unhandled_exception_filter(
    win32::LPTOP_LEVEL_EXCEPTION_FILTER filter) {
    std::lock_guard<std::mutex> guard(lock_);
    const win32::LPTOP_LEVEL_EXCEPTION_FILTER before = unhandled_exception_filter_;
    unhandled_exception_filter_ = filter;
    return before;
}

}  // namespace emulated
