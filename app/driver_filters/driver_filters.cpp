#include "driver_filters.h"

#include <array>
#include <cstdint>

#include "context/context.h"

namespace {

// While its filter still holds, a slot that a flood keeps from running dry is
// cleared after this many: from then on its strokes go straight to the system.
constexpr int MOST_PASSED_ON_BEFORE_CLEARING = 4096;
// With the filter 0 nothing new is held, so the queue runs dry before this,
// even after a flood that outran the listener for as long as a watch ran; the
// bound only guards against a driver that never says it has nothing more.
constexpr int MOST_PASSED_ON_AFTER_CLEARING = 1 << 20;
// A slot whose reads fail this often is passed over: the others wait on it.
constexpr int MOST_FAILED_READS = 3;

// Passes on what one slot holds, oldest first, through the slot's own reads
// rather than the wait, which names only the lowest slot holding a stroke and
// so would hide every other slot behind one that fails. Nothing is allocated
// between a read and its send. False once the driver refused a send: that
// stroke is lost, and the rest stay held for a later end rather than be taken
// from the driver to be refused too.
bool pass_on_held(int slot, int most) {
    std::array<std::uint8_t, interception::LARGEST_RAW_RECORD> record{};
    int failed_reads = 0;
    for (int passed = 0; passed < most;) {
        std::size_t size = 0;
        try {
            size = context->receive_raw(slot, record.data());
        } catch (const driver_error&) {
            if (++failed_reads == MOST_FAILED_READS) return true;
            continue;
        }
        if (size == 0) return true;
        if (!context->send_raw(slot, record.data(), size)) return false;
        ++passed;
    }
    return true;
}

}  // namespace

void clear_filters() {
    for (const device_predicate kind : {&interception::is_keyboard, &interception::is_mouse}) {
        try {
            context->set_filter(kind, 0);
        } catch (...) {
        }
    }
}

void clear_filters_and_pass_on_held() {
    for (int slot = 0; slot < MAX_DEVICES; ++slot) {
        const bool sends = pass_on_held(slot, MOST_PASSED_ON_BEFORE_CLEARING);
        try {
            context->set_slot_filter(slot, 0);
        } catch (const driver_error&) {
        }
        if (sends) pass_on_held(slot, MOST_PASSED_ON_AFTER_CLEARING);
    }
}
