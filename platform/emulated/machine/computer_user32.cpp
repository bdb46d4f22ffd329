// The machine's user32: the program's windows, the screen, the message box and the key names.
#include "computer.h"

#include "us_key_names.h"
#include "x_display.h"

namespace emulated {

win32::ATOM computer::register_class(const win32::WNDCLASSEXW* window_class) {
    std::lock_guard<std::mutex> guard(lock_);
    win32::ATOM atom = 0;
    const win32::LONG error = windows_.register_class(window_class, &atom);
    if (error != win32::ERROR_SUCCESS) fail_with(error);
    return atom;
}

win32::BOOL computer::unregister_class(const win32::WCHAR* class_name) {
    std::lock_guard<std::mutex> guard(lock_);
    return windows_.unregister_class(class_name) ? win32::TRUE : win32::FALSE;
}

win32::HWND computer::create_window(const win32::WCHAR* class_name) {
    std::lock_guard<std::mutex> guard(lock_);
    win32::HWND window = nullptr;
    const win32::LONG error = windows_.create(kernel_.handles(), class_name, &window);
    if (error != win32::ERROR_SUCCESS) fail_with(error);
    return window;
}

win32::BOOL computer::destroy_window(win32::HWND window) {
    std::lock_guard<std::mutex> guard(lock_);
    if (kernel_.handles().find(window) == nullptr) tell_invalid_handle("DestroyWindow", window);
    if (!program_windows::destroy(kernel_.handles(), window)) return win32::FALSE;
    tell([&](machine_observer& observer) { observer.handle_closed({handle_kind::window, -1, {}}); });
    return win32::TRUE;
}

int computer::system_metric(int index) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!screen_) {
        screen_ = x_display_size();
        if (!screen_) screen_ = std::pair<int, int>{description_.screen_width, description_.screen_height};
    }
    if (index == win32::SM_CXSCREEN) return screen_->first;
    if (index == win32::SM_CYSCREEN) return screen_->second;
    return 0;
}

int computer::message_box(const std::u16string& text, const std::u16string& caption) {
    std::lock_guard<std::mutex> guard(lock_);
    tell([&](machine_observer& observer) { observer.message_box_shown(caption, text); });
    constexpr int IDOK = 1;
    return IDOK;
}

int computer::key_name_text(win32::LONG lparam, win32::WCHAR* buffer, int size) {
    return us_key_name_text(lparam, buffer, size);
}

}  // namespace emulated
