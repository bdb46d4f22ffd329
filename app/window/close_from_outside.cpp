#include "close_from_outside.h"

#include <QGuiApplication>
#include <QWidget>
#include <mutex>

#include "console/console_events.h"

namespace {

// The console's thread reaches the window only while both exist.
std::mutex closing_lock;
QObject* closing = nullptr;  // the CloseFromOutside, on the window's thread
QWidget* closing_window = nullptr;

// It only posts the close: the window is the GUI thread's alone.
void on_console_event(win32::DWORD /*ctrl_type*/) {
    const std::lock_guard<std::mutex> guard(closing_lock);
    if (closing == nullptr) return;
    QMetaObject::invokeMethod(closing, [window = closing_window] { window->close(); }, Qt::QueuedConnection);
}

}  // namespace

CloseFromOutside::CloseFromOutside(QWidget& window) {
    const auto close_window = [&window] { window.close(); };
    // Qt reports WM_QUERYENDSESSION as a request to save, and WM_ENDSESSION as
    // the application's end: the close is done before the system ends it.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, close_window);
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, close_window);
    {
        const std::lock_guard<std::mutex> guard(closing_lock);
        closing = this;
        closing_window = &window;
    }
    take_console_events(on_console_event);
}

CloseFromOutside::~CloseFromOutside() {
    const std::lock_guard<std::mutex> guard(closing_lock);
    closing = nullptr;
    closing_window = nullptr;
}
