#include "standard_streams.h"

namespace {

stream_target target_of(win32::HANDLE handle) {
    if (handle == nullptr || handle == win32::INVALID_HANDLE_VALUE) return stream_target::nothing;
    return target_of_file_type(win32::GetFileType(handle));
}

attach_result attach_to_parent_console() {
    const bool attached = win32::AttachConsole(win32::ATTACH_PARENT_PROCESS) != win32::FALSE;
    return attach_result_of(attached, attached ? 0 : win32::GetLastError());
}

// The console's screen, open for the rest of the process.
void give_console_screen(win32::DWORD std_handle) {
    const win32::HANDLE screen = win32::CreateFileA("CONOUT$", win32::GENERIC_READ | win32::GENERIC_WRITE,
                                                    win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE, nullptr,
                                                    win32::OPEN_EXISTING, 0, nullptr);
    if (screen != win32::INVALID_HANDLE_VALUE) win32::SetStdHandle(std_handle, screen);
}

void take_step(win32::DWORD std_handle, stream_step step, win32::HANDLE previous) {
    switch (step) {
        case stream_step::leave:
            break;
        case stream_step::restore_previous_handle:
            win32::SetStdHandle(std_handle, previous);
            break;
        case stream_step::open_console_screen:
            give_console_screen(std_handle);
            break;
    }
}

}  // namespace

stream_target standard_target(win32::DWORD std_handle) { return target_of(win32::GetStdHandle(std_handle)); }

void attach_parent_console() {
    const win32::HANDLE output = win32::GetStdHandle(win32::STD_OUTPUT_HANDLE);
    const win32::HANDLE error = win32::GetStdHandle(win32::STD_ERROR_HANDLE);
    const standard_targets before{target_of(output), target_of(error)};
    if (!needs_parent_console(before)) return;
    if (!has_console(attach_to_parent_console())) return;  // no parent console: started from Explorer, say
    const standard_targets after{standard_target(win32::STD_OUTPUT_HANDLE), standard_target(win32::STD_ERROR_HANDLE)};
    const console_steps steps = steps_after_attach(before, after);
    take_step(win32::STD_OUTPUT_HANDLE, steps.output, output);
    take_step(win32::STD_ERROR_HANDLE, steps.error, error);
}
