#include "device_instances.h"

#include <optional>
#include <set>
#include <string_view>

#include "device_listing.h"
#include "hardware_id_list.h"
#include "win32.h"

namespace {

using id_set = std::set<std::u16string, hardware_id_order>;

// Finds, in one listing, the first instance for each folded ID still missing.
// Every instance's list is read, so it is looked at in place, unfolded.
void look_through(win32::DWORD flags, id_set& missing, std::map<std::u16string, device_instance>& found) {
    device_listing listing(nullptr, win32::DIGCF_ALLCLASSES | flags);
    if (!listing.valid()) return;
    win32::SP_DEVINFO_DATA device{};
    while (!missing.empty() && listing.next(device)) {
        const std::optional<std::u16string_view> ids = listing.hardware_id_text(device);
        if (!ids) continue;
        for_each_hardware_id(*ids, [&](std::u16string_view id) {
            const auto wanted = missing.find(id);
            if (wanted == missing.end()) return;
            found.emplace(*wanted, device_instance{listing.instance_id(device), listing.description(device)});
            missing.erase(wanted);
        });
    }
}

}  // namespace

std::map<std::u16string, device_instance> find_device_instances(const std::vector<std::u16string>& wanted_ids) {
    id_set missing;
    for (const std::u16string& id : wanted_ids) missing.insert(folded_hardware_id(id));
    std::map<std::u16string, device_instance> found;
    if (missing.empty()) return found;
    look_through(win32::DIGCF_PRESENT, missing, found);
    if (!missing.empty()) look_through(0, missing, found);
    return found;
}
