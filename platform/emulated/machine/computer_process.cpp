// The machine's answers about the process itself: its console's control
// events, its end, the filter that a fault would reach, and its own file.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "computer.h"
#include "console_control.h"
#include "utf.h"

namespace emulated {

namespace {

constexpr win32::LONG ERROR_MOD_NOT_FOUND = 126;

}  // namespace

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

// The program's file is the real one: what the process keeps beside it (its
// settings) lies on the real disk, not on the machine's.
win32::DWORD computer::module_file_name(win32::HANDLE module, win32::WCHAR* buffer, win32::DWORD size) {
    if (module != nullptr && module != module_handle()) {
        fail_with(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::error_code unread;
    const std::u16string name = utf::utf16_from_utf8(std::filesystem::read_symlink("/proc/self/exe", unread).string());
    if (size == 0 || buffer == nullptr) {
        fail_with(win32::ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const auto length = static_cast<win32::DWORD>(name.size());
    const win32::DWORD copied = std::min(length, size - 1);
    std::copy(name.begin(), name.begin() + copied, buffer);
    buffer[copied] = u'\0';
    if (copied < length) {
        fail_with(win32::ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return length;
}

}  // namespace emulated
