#pragma once
// A user at the emulated machine who makes strokes from any thread, each told
// apart by its information word, so that afterwards every one of them can be
// found in the system's input exactly once, and each slot's in the order made.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "slot_order.h"
#include "testing/machine.h"
#include "testing/recorder.h"

class user {
public:
    enum class stroke_kind { accepted, passed_by };

    // A key press (accepted by a keyboard test) or a key release on a keyboard
    // slot; a plain left press or a left-up / left-and-right press on a mouse slot.
    void press(int slot, stroke_kind kind, std::uint32_t variant = 0) {
        // One stroke at a time, so that the numbers count up in the order the strokes came.
        std::lock_guard<std::mutex> guard(lock_);
        const std::uint32_t id = next_id_++;
        if (slot < emulated::KEYBOARD_SLOTS) {
            emulated::keyboard_input key;
            key.make_code = 0x1E;
            key.flags = kind == stroke_kind::accepted ? 0 : 1;
            key.extra_information = id;
            emulated::machine::arrive(slot, key);
        } else {
            emulated::mouse_input mouse;
            mouse.button_flags = kind == stroke_kind::accepted ? 1 : (variant % 2 ? 2 : 5);
            mouse.extra_information = id;
            emulated::machine::arrive(slot, mouse);
        }
        made_.push_back(id);
        if (kind == stroke_kind::accepted) accepted_slots_.push_back(slot);
    }

    std::vector<int> accepted_slots() const {
        std::lock_guard<std::mutex> guard(lock_);
        return accepted_slots_;
    }

    // Empty when every stroke made reached the system once and in its slot's
    // order (slot_order.h), and nothing else did.
    std::vector<std::string> delivery_faults() const {
        const std::vector<emulated::delivered_input> reached = seen_.system_input();
        std::map<std::uint32_t, int> seen;
        for (const emulated::delivered_input& input : reached) ++seen[information_of(input.stroke)];
        std::vector<std::string> faults = order_per_slot(reached).faults;
        std::lock_guard<std::mutex> guard(lock_);
        for (std::uint32_t id : made_) {
            const int times = seen.count(id) != 0 ? seen[id] : 0;
            if (times != 1) faults.push_back("stroke " + std::to_string(id) + " reached the system " + std::to_string(times) + " times");
            seen.erase(id);
        }
        for (const auto& [id, times] : seen) faults.push_back("stroke " + std::to_string(id) + " was never made");
        return faults;
    }

    // How many strokes came after a newer one of their slot, in the one way allowed.
    std::size_t late_after_clearing() const { return order_per_slot(seen_.system_input()).late_after_clearing; }

private:
    emulated::recorder seen_;
    mutable std::mutex lock_;
    std::uint32_t next_id_ = 1;
    std::vector<std::uint32_t> made_;
    std::vector<int> accepted_slots_;
};
