#include "numbers_left.h"

#include <algorithm>

namespace {

constexpr int LAST_KEYBOARD_SLOT = MAX_KEYBOARD - 1;
constexpr int LAST_MOUSE_SLOT = MAX_DEVICES - 1;

void raise_to(std::optional<int>& highest, int slot) { highest = std::max(highest.value_or(slot), slot); }

}  // namespace

void slot_numbers_seen::take(const std::vector<slot_device>& in_use) {
    for (const slot_device& found : in_use) {
        if (interception::is_keyboard(found.slot)) {
            raise_to(highest_keyboard_, found.slot);
        } else if (interception::is_mouse(found.slot)) {
            raise_to(highest_mouse_, found.slot);
        }
    }
}

numbers_left slot_numbers_seen::left() const {
    numbers_left left;
    if (highest_keyboard_) left.keyboard = LAST_KEYBOARD_SLOT - *highest_keyboard_;
    if (highest_mouse_) left.mouse = LAST_MOUSE_SLOT - *highest_mouse_;
    return left;
}

std::vector<device_kind> fallen_to_few(const numbers_left& before, const numbers_left& now) {
    std::vector<device_kind> fallen;
    for (const device_kind kind : {device_kind::keyboard, device_kind::mouse}) {
        if (now.of(kind) <= FEW_NUMBERS_LEFT && now.of(kind) < before.of(kind)) fallen.push_back(kind);
    }
    return fallen;
}
