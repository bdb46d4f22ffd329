#pragma once
// How many more devices of each kind the driver can number before Windows
// restarts. It never gives a number twice, and each device that comes (plugged
// in again, or reconnected after sleep) gets one above the highest given. A
// bound: a higher number may already have been given to a device that left.

#include <optional>
#include <vector>

#include "device_kind.h"
#include "interception.h"
#include "slots_in_use.h"

// At this many or fewer, the user is warned.
constexpr int FEW_NUMBERS_LEFT = 1;

// As many as the driver has: what is left before any device was seen.
struct numbers_left {
    int keyboard = MAX_KEYBOARD;
    int mouse = MAX_MOUSE;

    int of(device_kind kind) const { return kind == device_kind::keyboard ? keyboard : mouse; }
};

// The highest slot of each kind seen in use over every reading it took,
// and the bound that follows from it. Nothing is kept beyond the process.
class slot_numbers_seen {
public:
    void take(const std::vector<slot_device>& in_use);
    // Keyboards: 9 minus the highest keyboard slot seen; mice: 19 minus the
    // highest mouse slot; ten of a kind never seen.
    numbers_left left() const;

private:
    std::optional<int> highest_keyboard_;
    std::optional<int> highest_mouse_;
};

// The kinds whose bound is FEW_NUMBERS_LEFT or fewer now and was more before.
std::vector<device_kind> fallen_to_few(const numbers_left& before, const numbers_left& now);
