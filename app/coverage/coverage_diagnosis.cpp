#include "coverage_diagnosis.h"

#include <map>
#include <string_view>

#include "inventory/hardware_id_list.h"

namespace {

// First ID, ASCII case ignored -> how many slots of the kind hold it and are not yet matched.
using unmatched_slots = std::map<std::u16string_view, int, hardware_id_order>;

unmatched_slots count_held(const std::vector<std::u16string>& ids, int& in_use) {
    unmatched_slots held;
    for (const std::u16string& id : ids) {
        if (id.empty()) continue;
        ++held[id];
        ++in_use;
    }
    return held;
}

bool runs(const present_device& device) {
    if (!device.status || *device.status == 0) return true;
    return (*device.status & win32::DN_HAS_PROBLEM) == 0 && (*device.status & win32::DN_STARTED) != 0;
}

finding_cause why_not_working(const present_device& device) {
    if ((*device.status & win32::DN_HAS_PROBLEM) == 0) return finding_cause::not_started;
    return device.problem_code == win32::CM_PROB_DISABLED ? finding_cause::disabled : finding_cause::problem;
}

}  // namespace

coverage_findings diagnose_coverage(const slot_ids& slots, const std::vector<present_device>& devices) {
    coverage_findings findings;
    unmatched_slots keyboards = count_held(slots.keyboards, findings.keyboard_slots_in_use);
    unmatched_slots mice = count_held(slots.mice, findings.mouse_slots_in_use);
    for (const present_device& device : devices) {
        if (device.hardware_ids.empty()) continue;
        if (!runs(device)) {
            findings.not_working.push_back({device, why_not_working(device)});
            continue;
        }
        const bool keyboard = device.kind == device_kind::keyboard;
        unmatched_slots& held = keyboard ? keyboards : mice;
        const auto slot = held.find(device.hardware_ids.front());
        if (slot != held.end() && slot->second > 0) {
            --slot->second;
            continue;
        }
        const std::size_t slot_count = keyboard ? slots.keyboards.size() : slots.mice.size();
        const int in_use = keyboard ? findings.keyboard_slots_in_use : findings.mouse_slots_in_use;
        const bool full = static_cast<std::size_t>(in_use) >= slot_count;
        findings.unreached.push_back({device, full ? finding_cause::slots_full : finding_cause::restart_needed});
    }
    return findings;
}
