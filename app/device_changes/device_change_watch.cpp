#include "device_change_watch.h"

#include <QMetaObject>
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

bool devices_changed(win32::UINT message, win32::WPARAM wparam) {
    return message == win32::WM_DEVICECHANGE &&
           (wparam == win32::DBT_DEVNODES_CHANGED || wparam == win32::DBT_DEVICEARRIVAL ||
            wparam == win32::DBT_DEVICEREMOVECOMPLETE);
}

// Windows sends it after every wake; the one after a wake the user made follows it.
bool woke(win32::UINT message, win32::WPARAM wparam) {
    return message == win32::WM_POWERBROADCAST && wparam == win32::PBT_APMRESUMEAUTOMATIC;
}

win32::LRESULT window_procedure(win32::HWND window, win32::UINT message, win32::WPARAM wparam,
                                win32::LPARAM lparam) {
    if (devices_changed(message, wparam) || woke(message, wparam)) {
        std::lock_guard<std::mutex> guard(watch_lock);
        if (current_watch != nullptr) {
            QMetaObject::invokeMethod(current_watch, "reported", Qt::QueuedConnection,
                                      Q_ARG(bool, woke(message, wparam)));
        }
    }
    return win32::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

DeviceChangeWatch::DeviceChangeWatch(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(QUIET_MS);
    connect(&quiet_, &QTimer::timeout, this, &DeviceChangeWatch::burst_ended);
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

void DeviceChangeWatch::reported(bool wake) {
    woke_ = woke_ || wake;
    quiet_.start();
}

void DeviceChangeWatch::burst_ended() {
    const bool after_wake = woke_;
    woke_ = false;
    emit changed(after_wake);
}
