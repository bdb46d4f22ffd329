#pragma once
// What became of the devices between two readings of the slots. A slot's
// device is its whole hardware-ID reply: the same reply on another slot is
// the same device, moved there.

#include <optional>
#include <vector>

#include "slots_in_use.h"

enum class slot_change_kind { moved, left, came };

struct slot_change {
    slot_change_kind kind = slot_change_kind::came;
    std::optional<int> before;  // where it was: a move's and a departure's
    std::optional<int> now;     // where it is: a move's and an arrival's

    bool operator==(const slot_change& other) const {
        return kind == other.kind && before == other.before && now == other.now;
    }
};

// Within each kind: a slot that gives the same reply as before keeps its
// device, as the driver never gives a number twice. The other slots of one
// reply are matched in slot order, the lowest before with the lowest now; one
// left over before has left, one left over now has come. The changes come in
// the order of the slot each names first: before for a move and a departure,
// now for an arrival. A device whose reply could not be read is the same
// device only on the same slot.
std::vector<slot_change> match_slots(const std::vector<slot_device>& before, const std::vector<slot_device>& now);

// Where the device that was on `slot` is now: where it moved, none when it
// left, else the same slot.
std::optional<int> followed(int slot, const std::vector<slot_change>& changes);
