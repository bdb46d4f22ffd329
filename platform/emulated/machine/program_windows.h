#pragma once
// The program's own windows as the machine keeps them: a class is a name and a
// procedure, a window of it a handle; nothing is drawn. The machine calls the
// procedures to tell of device changes.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "handle_table.h"
#include "win32.h"

namespace emulated {

class program_windows {
public:
    // Each gives the Windows error to set when it fails (ERROR_SUCCESS when it does not).
    win32::LONG register_class(const win32::WNDCLASSEXW* window_class, win32::ATOM* atom);
    bool unregister_class(const win32::WCHAR* class_name);
    win32::LONG create(handle_table& handles, const win32::WCHAR* class_name, win32::HWND* window) const;
    static bool destroy(handle_table& handles, win32::HWND window);
    // Every window with its procedure.
    static std::vector<std::pair<win32::HWND, win32::WNDPROC>> all(const handle_table& handles);

private:
    // By folded name. The process's own, as on Windows: a new machine keeps them.
    std::map<std::u16string, win32::WNDPROC> classes_;
};

}  // namespace emulated
