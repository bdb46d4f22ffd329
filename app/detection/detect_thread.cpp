#include "detect_thread.h"

#include <array>
#include <exception>

#include "consts.h"
#include "context/context.h"
#include "driver_filters/driver_filters.h"

DetectThread::DetectThread(QString mode) : mode(std::move(mode)) {
    // Its news cross to the window's thread queued.
    qRegisterMetaType<DetectThread::news>();
}

void DetectThread::run() {
    clear_filters();
    if (start_listening()) {
        try {
            listen();
        } catch (const std::exception& error) {
            emit info(news::stopped, QString::fromUtf8(error.what()));
        }
    }
    clear_filters_and_pass_on_held();
}

bool DetectThread::start_listening() {
    try {
        // A test holds the release of what it holds: a release the driver let
        // through would reach the system before the press the worker sends back.
        if (is_keyboard_test()) {
            context->set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN | INTERCEPTION_FILTER_KEY_UP);
        } else {
            context->set_filter(interception::is_mouse, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN |
                                                            INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_UP);
        }
    } catch (const std::exception& error) {
        // The status line would otherwise say it listens while nothing does.
        emit info(news::not_started, QString::fromUtf8(error.what()));
        return false;
    }
    emit info(is_keyboard_test() ? news::keyboard_listening : news::mouse_listening, QString());
    return true;
}

void DetectThread::listen() {
    std::array<std::uint8_t, interception::LARGEST_RAW_RECORD> taken{};
    // The wait names a slot holding a stroke before the window's wake-up, so a
    // slot that never runs dry (releases alone are passed on, not accepted)
    // must not keep a close waiting: the close asks for an interruption too.
    while (!isInterruptionRequested()) {
        const int dev_id = context->wait();
        // -1: the window woke us to close. A failed wait throws instead.
        if (dev_id < 0) return;
        const std::size_t size = context->receive_raw(dev_id, taken.data());
        if (size == 0) continue;
        // Before anything is decided: the input still reaches the system.
        if (!context->send_raw(dev_id, taken.data(), size)) throw driver_error(driver_failure::cannot_communicate);
        if (accepts(is_keyboard_test(), dev_id, taken.data())) {
            emit detected(is_keyboard_test() ? QStringLiteral("keyboard") : QStringLiteral("mouse"), dev_id);
            return;
        }
    }
}

bool accepts(bool keyboard_test, int dev_id, const std::uint8_t* record) {
    // Both raw layouts keep their state word at the same place: a key's Flags, a mouse's ButtonFlags.
    static_assert(key_stroke::fmt_raw.fields[2].offset == mouse_stroke::fmt_raw.fields[2].offset);
    constexpr std::size_t STATE_AT = key_stroke::fmt_raw.fields[2].offset;
    if (keyboard_test ? !interception::is_keyboard(dev_id) : !interception::is_mouse(dev_id)) return false;
    const auto state = static_cast<std::uint16_t>(record[STATE_AT] | record[STATE_AT + 1] << 8);
    if (keyboard_test) return (state & INTERCEPTION_KEY_UP) == 0;  // a press, an E0 or E1 key's too
    // Equality, not a bit test: a stroke with other buttons down as well does not count.
    return state == INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN;
}
