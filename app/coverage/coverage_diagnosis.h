#pragma once
// Which of the devices Windows has the driver's slots do not reach, and why:
// a pure function of the slots' first hardware IDs and the present devices.

#include <vector>

#include "present_devices.h"

enum class finding_cause {
    slots_full,      // unreached: every slot of its kind holds a device
    restart_needed,  // unreached with a slot of its kind empty: built before the driver, or numbers used up
    disabled,        // not working: problem 22
    problem,         // not working: another problem code
    not_started,     // not working: started is not set, and no problem either
};

struct finding {
    present_device device;
    finding_cause cause = finding_cause::restart_needed;
};

struct coverage_findings {
    std::vector<finding> unreached;
    std::vector<finding> not_working;
    int keyboard_slots_in_use = 0;
    int mouse_slots_in_use = 0;

    bool empty() const { return unreached.empty() && not_working.empty(); }
};

// Each slot's first hardware ID, in slot order, empty for an empty slot: the
// vector's size is the number of slots of that kind.
struct slot_ids {
    std::vector<std::u16string> keyboards;
    std::vector<std::u16string> mice;
};

// A device that runs is reached when a slot of its kind holds its first
// hardware ID (ASCII case ignored), one slot a device: the match is by count.
// A device without hardware IDs is passed over; one whose state is unknown
// (no status, or a status without any flag) counts as running.
coverage_findings diagnose_coverage(const slot_ids& slots, const std::vector<present_device>& devices);
