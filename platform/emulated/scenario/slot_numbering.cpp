#include "slot_numbering.h"

#include <algorithm>

namespace emulated {

namespace {

bool is_keyboard_slot(int slot) { return slot < KEYBOARD_SLOTS; }

}  // namespace

slot_numbering::slot_numbering(const std::array<std::vector<std::uint8_t>, SLOT_COUNT>& replies_at_start) {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (!replies_at_start[static_cast<std::size_t>(slot)].empty()) give(slot);
    }
}

std::optional<int> slot_numbering::next_of_kind(int slot) const {
    const bool keyboard = is_keyboard_slot(slot);
    const std::optional<int>& highest = keyboard ? highest_keyboard_ : highest_mouse_;
    const int next = highest ? *highest + 1 : (keyboard ? 0 : KEYBOARD_SLOTS);
    if (next >= (keyboard ? KEYBOARD_SLOTS : SLOT_COUNT)) return std::nullopt;
    return next;
}

void slot_numbering::give(int slot) {
    std::optional<int>& highest = is_keyboard_slot(slot) ? highest_keyboard_ : highest_mouse_;
    highest = std::max(highest.value_or(slot), slot);
}

}  // namespace emulated
