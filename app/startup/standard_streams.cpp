#include "standard_streams.h"

namespace {

bool carries(win32::HANDLE handle) {
    return handle != nullptr && handle != win32::INVALID_HANDLE_VALUE &&
           win32::GetFileType(handle) != win32::FILE_TYPE_UNKNOWN;
}

// A redirection stays as it is. Attaching may or may not give the standard
// handles the console, by Windows version; a stream that still leads nowhere
// gets the console's screen, open for the rest of the process.
void keep_or_give_console(win32::DWORD std_handle, win32::HANDLE before) {
    if (carries(before)) {
        win32::SetStdHandle(std_handle, before);
    } else if (!carries(win32::GetStdHandle(std_handle))) {
        const win32::HANDLE screen = win32::CreateFileA("CONOUT$", win32::GENERIC_READ | win32::GENERIC_WRITE,
                                                        win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE, nullptr,
                                                        win32::OPEN_EXISTING, 0, nullptr);
        if (screen != win32::INVALID_HANDLE_VALUE) win32::SetStdHandle(std_handle, screen);
    }
}

}  // namespace

bool carries_output(win32::DWORD std_handle) { return carries(win32::GetStdHandle(std_handle)); }

void attach_parent_console() {
    const win32::HANDLE output = win32::GetStdHandle(win32::STD_OUTPUT_HANDLE);
    const win32::HANDLE error = win32::GetStdHandle(win32::STD_ERROR_HANDLE);
    if (carries(output) && carries(error)) return;
    // Windows refuses with access denied a process that has a console already.
    const bool has_console = win32::AttachConsole(win32::ATTACH_PARENT_PROCESS) ||
                             win32::GetLastError() == static_cast<win32::DWORD>(win32::ERROR_ACCESS_DENIED);
    if (!has_console) return;  // no parent console: started from Explorer, say
    keep_or_give_console(win32::STD_OUTPUT_HANDLE, output);
    keep_or_give_console(win32::STD_ERROR_HANDLE, error);
}
