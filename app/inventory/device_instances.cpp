#include "device_instances.h"

#include <optional>
#include <set>
#include <string_view>

#include "device_listing.h"
#include "hardware_id_list.h"
#include "win32.h"

namespace {

using id_set = std::set<std::u16string_view, hardware_id_order>;

// Finds, in one listing, the first instance for each ID still missing.
// Every instance's list is read, so it is looked at in place.
void look_through(win32::DWORD flags, id_set& missing, found_instances& found) {
    device_listing listing(nullptr, win32::DIGCF_ALLCLASSES | flags);
    if (!listing.valid()) return;
    win32::SP_DEVINFO_DATA device{};
    while (!missing.empty() && listing.next(device)) {
        const std::optional<std::u16string_view> ids = listing.hardware_id_text(device);
        if (!ids) continue;
        for_each_hardware_id(*ids, [&](std::u16string_view id) {
            const auto wanted = missing.find(id);
            if (wanted == missing.end()) return;
            found.emplace(std::u16string(*wanted), device_instance{listing.instance_id(device), listing.description(device)});
            missing.erase(wanted);
        });
    }
}

}  // namespace

found_instances find_device_instances(const std::vector<std::u16string_view>& wanted_ids) {
    id_set missing(wanted_ids.begin(), wanted_ids.end());
    found_instances found;
    if (missing.empty()) return found;
    look_through(win32::DIGCF_PRESENT, missing, found);
    if (!missing.empty()) look_through(0, missing, found);
    return found;
}
