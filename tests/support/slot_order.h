#pragma once
// Whether each slot's strokes reached the system in the order they were made,
// told by their information words, which the tests number up as they make
// them. One exception is allowed: a stroke the driver held as its slot's
// filter went back to 0 is passed on after the clearing, so a newer one that
// was never held may come first (docs/reliability.md says why).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testing/recorder.h"

struct slot_order {
    std::vector<std::string> faults;  // empty when every slot is in order
    std::size_t late_after_clearing = 0;  // came after a newer stroke, having been held as the filter went to 0
};

inline std::uint32_t information_of(const emulated::input_record& stroke) {
    if (const auto* key = std::get_if<emulated::keyboard_input>(&stroke)) return key->extra_information;
    return std::get<emulated::mouse_input>(stroke).extra_information;
}

inline slot_order order_per_slot(const std::vector<emulated::delivered_input>& reached) {
    slot_order order;
    // Per slot, the newest stroke that reached the system, and the newest of those held at a clearing.
    std::map<int, std::uint32_t> newest;
    std::map<int, std::uint32_t> newest_held_at_clearing;
    for (const emulated::delivered_input& input : reached) {
        const std::uint32_t n = information_of(input.stroke);
        std::map<int, std::uint32_t>& before = input.held_as_filter_cleared ? newest_held_at_clearing : newest;
        const auto last = before.find(input.slot);
        if (last != before.end() && n <= last->second) {
            order.faults.push_back("slot " + std::to_string(input.slot) + ": stroke " + std::to_string(n) +
                                   " reached the system after stroke " + std::to_string(last->second));
        }
        const auto seen = newest.find(input.slot);
        if (input.held_as_filter_cleared && seen != newest.end() && seen->second > n) ++order.late_after_clearing;
        if (input.held_as_filter_cleared) newest_held_at_clearing[input.slot] = n;
        if (seen == newest.end() || seen->second < n) newest[input.slot] = n;
    }
    return order;
}
