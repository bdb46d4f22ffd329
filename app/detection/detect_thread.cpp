#include "detect_thread.h"

#include <exception>

#include "consts.h"
#include "context/context.h"
#include "driver_filters/driver_filters.h"

namespace {

const QString KEYBOARD_LISTENING = QString::fromUtf8("\u2328\uFE0F Dinleniyor... GERÇEK klavyeden 1 tuşa bas.");
const QString MOUSE_LISTENING = QString::fromUtf8("\U0001F5B1\uFE0F Dinleniyor... GERÇEK mouse ile 1 kez SOL TIK yap.");
const QString LISTENING_NOT_STARTED = QString::fromUtf8("\u274C Dinleme başlatılamadı: ");
const QString LISTENING_STOPPED = QString::fromUtf8("\u274C Dinleme durdu: ");

}  // namespace

DetectThread::DetectThread(QString mode) : mode(std::move(mode)) {}

void DetectThread::run() {
    clear_filters();
    if (start_listening()) {
        try {
            listen();
        } catch (const std::exception& error) {
            emit info(LISTENING_STOPPED + QString::fromUtf8(error.what()));
        }
    }
    clear_filters_and_pass_on_held();
}

bool DetectThread::start_listening() {
    try {
        if (is_keyboard_test()) {
            context->set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN);
        } else {
            context->set_filter(interception::is_mouse, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN);
        }
    } catch (const std::exception& error) {
        // The status line would otherwise say it listens while nothing does.
        emit info(LISTENING_NOT_STARTED + QString::fromUtf8(error.what()));
        return false;
    }
    emit info(is_keyboard_test() ? KEYBOARD_LISTENING : MOUSE_LISTENING);
    return true;
}

void DetectThread::listen() {
    for (;;) {
        const int dev_id = context->wait();
        // -1: the window woke us to close. A failed wait throws instead.
        if (dev_id < 0) return;
        const std::unique_ptr<stroke> taken = context->receive(dev_id);
        try {
            context->send(dev_id, taken.get());  // before anything is decided: the input still reaches the system
        } catch (...) {
        }
        if (accepts(is_keyboard_test(), dev_id, taken.get())) {
            emit detected(is_keyboard_test() ? QStringLiteral("keyboard") : QStringLiteral("mouse"), dev_id);
            return;
        }
    }
}

bool accepts(bool keyboard_test, int dev_id, const stroke* taken) {
    if (keyboard_test) return interception::is_keyboard(dev_id);
    const auto* click = dynamic_cast<const mouse_stroke*>(taken);
    // Equality, not a bit test: a stroke with other buttons down as well does not count.
    return interception::is_mouse(dev_id) && click != nullptr && click->state == INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN;
}
