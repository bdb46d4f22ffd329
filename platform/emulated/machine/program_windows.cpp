#include "program_windows.h"

namespace emulated {

namespace {

constexpr win32::LONG ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr win32::LONG ERROR_CLASS_ALREADY_EXISTS = 1410;

std::u16string folded_name(const win32::WCHAR* name) {
    std::u16string folded = name == nullptr ? std::u16string() : name;
    for (char16_t& c : folded) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return folded;
}

}  // namespace

win32::LONG program_windows::register_class(const win32::WNDCLASSEXW* window_class, win32::ATOM* atom) {
    if (window_class == nullptr || window_class->cbSize != sizeof(win32::WNDCLASSEXW) ||
        window_class->lpfnWndProc == nullptr || window_class->lpszClassName == nullptr) {
        return win32::ERROR_INVALID_PARAMETER;
    }
    if (!classes_.emplace(folded_name(window_class->lpszClassName), window_class->lpfnWndProc).second) {
        return ERROR_CLASS_ALREADY_EXISTS;
    }
    *atom = static_cast<win32::ATOM>(0xC000 + classes_.size());
    return win32::ERROR_SUCCESS;
}

bool program_windows::unregister_class(const win32::WCHAR* class_name) {
    return classes_.erase(folded_name(class_name)) != 0;
}

win32::LONG program_windows::create(handle_table& handles, const win32::WCHAR* class_name,
                                    win32::HWND* window) const {
    const auto found = classes_.find(folded_name(class_name));
    if (found == classes_.end()) return ERROR_CANNOT_FIND_WND_CLASS;
    *window = handles.add(program_window{found->second});
    return win32::ERROR_SUCCESS;
}

bool program_windows::destroy(handle_table& handles, win32::HWND window) {
    const handle_object* found = handles.find(window);
    if (found == nullptr || !std::holds_alternative<program_window>(*found)) return false;
    handles.remove(window);
    return true;
}

std::vector<std::pair<win32::HWND, win32::WNDPROC>> program_windows::all(const handle_table& handles) {
    std::vector<std::pair<win32::HWND, win32::WNDPROC>> windows;
    handles.for_each([&](void* handle, const handle_object& object) {
        if (const auto* window = std::get_if<program_window>(&object)) windows.emplace_back(handle, window->procedure);
    });
    return windows;
}

}  // namespace emulated
