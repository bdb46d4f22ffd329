#include "device_change_watch.h"

#include <QMetaObject>
#include <QPointer>
#include <mutex>

#include "win32.h"

namespace {

constexpr const win32::WCHAR* CLASS_NAME = u"VornDeviceChange";

std::mutex watch_lock;
DeviceChangeWatch* current_watch = nullptr;  // guarded by watch_lock

win32::LRESULT window_procedure(win32::HWND window, win32::UINT message, win32::WPARAM wparam, win32::LPARAM lparam);

// Registered once for the process; a class outlives every window of it.
bool register_window_class() {
    static const bool registered = [] {
        win32::WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = window_procedure;
        window_class.hInstance = win32::GetModuleHandleW(nullptr);
        window_class.lpszClassName = CLASS_NAME;
        return win32::RegisterClassExW(&window_class) != 0;
    }();
    return registered;
}

win32::LRESULT window_procedure(win32::HWND window, win32::UINT message, win32::WPARAM wparam,
                                win32::LPARAM lparam) {
    const bool devices_changed = message == win32::WM_DEVICECHANGE &&
                                 (wparam == win32::DBT_DEVNODES_CHANGED || wparam == win32::DBT_DEVICEARRIVAL ||
                                  wparam == win32::DBT_DEVICEREMOVECOMPLETE);
    if (devices_changed) {
        std::lock_guard<std::mutex> guard(watch_lock);
        if (current_watch != nullptr) QMetaObject::invokeMethod(current_watch, "reported", Qt::QueuedConnection);
    }
    return win32::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

DeviceChangeWatch::DeviceChangeWatch(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(QUIET_MS);
    connect(&quiet_, &QTimer::timeout, this, &DeviceChangeWatch::changed);
    {
        std::lock_guard<std::mutex> guard(watch_lock);
        current_watch = this;
    }
    // Top-level, never shown: a message-only window would hear no broadcast.
    if (register_window_class()) {
        window_ = win32::CreateWindowExW(0, CLASS_NAME, u"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                         win32::GetModuleHandleW(nullptr), nullptr);
    }
}

DeviceChangeWatch::~DeviceChangeWatch() {
    {
        std::lock_guard<std::mutex> guard(watch_lock);
        if (current_watch == this) current_watch = nullptr;
    }
    if (window_ != nullptr) win32::DestroyWindow(window_);
}

void DeviceChangeWatch::reported() { quiet_.start(); }
