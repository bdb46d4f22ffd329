#include "standard_streams.h"

namespace {

bool carries(win32::HANDLE handle) {
    return handle != nullptr && handle != win32::INVALID_HANDLE_VALUE &&
           win32::GetFileType(handle) != win32::FILE_TYPE_UNKNOWN;
}

}  // namespace

bool carries_output(win32::DWORD std_handle) { return carries(win32::GetStdHandle(std_handle)); }

void attach_parent_console() {
    const win32::HANDLE output = win32::GetStdHandle(win32::STD_OUTPUT_HANDLE);
    const win32::HANDLE error = win32::GetStdHandle(win32::STD_ERROR_HANDLE);
    if (carries(output) && carries(error)) return;
    if (!win32::AttachConsole(win32::ATTACH_PARENT_PROCESS)) return;  // no parent console: Explorer, say
    // Attaching may hand the console to every standard handle; a redirection stays.
    if (carries(output)) win32::SetStdHandle(win32::STD_OUTPUT_HANDLE, output);
    if (carries(error)) win32::SetStdHandle(win32::STD_ERROR_HANDLE, error);
}
