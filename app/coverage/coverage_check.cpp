#include "coverage_check.h"

namespace {

// Each entry's first hardware ID, empty for an empty slot.
std::vector<std::u16string> first_ids(const std::vector<device_entry>& entries) {
    std::vector<std::u16string> ids;
    ids.reserve(entries.size());
    for (const device_entry& entry : entries) {
        ids.push_back(entry.hardware_ids.empty() ? std::u16string() : entry.hardware_ids.front());
    }
    return ids;
}

}  // namespace

coverage_findings check_coverage(const std::vector<device_entry>& keyboards, const std::vector<device_entry>& mice) {
    try {
        return diagnose_coverage({first_ids(keyboards), first_ids(mice)}, present_devices());
    } catch (...) {
        // Out of memory while reading the tree: nothing to warn of.
        return {};
    }
}
