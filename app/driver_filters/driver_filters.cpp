#include "driver_filters.h"

#include "context/context.h"

namespace {

// With every filter 0 nothing new is held, so the queues run dry before this,
// even after a burst that a watch held for all it was worth; the bound only
// guards against a driver whose event never falls back.
constexpr int MOST_HELD_STROKES_PASSED_ON = 65536;

}  // namespace

void clear_filters() {
    for (const device_predicate kind : {&interception::is_keyboard, &interception::is_mouse}) {
        try {
            context->set_filter(kind, 0);
        } catch (...) {
        }
    }
}

void pass_on_held_strokes() {
    try {
        for (int passed = 0; passed < MOST_HELD_STROKES_PASSED_ON; ++passed) {
            const int dev_id = context->wait(0);
            if (dev_id < 0) return;
            const std::unique_ptr<stroke> held = context->receive(dev_id);
            try {
                context->send(dev_id, held.get());
            } catch (...) {
            }
        }
    } catch (const driver_error&) {
        // A wait or read that fails finds nothing more; the test or the close ends all the same.
    }
}
