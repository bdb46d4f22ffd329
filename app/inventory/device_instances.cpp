#include "device_instances.h"

#include <map>

#include "device_listing.h"
#include "hardware_id_list.h"
#include "win32.h"

namespace {

// A wanted ID not found yet -> the first place that asked for it.
using missing_ids = std::map<std::u16string_view, std::size_t, hardware_id_order>;
using found_instances = std::vector<std::optional<device_instance>>;

// Finds, in one listing, the first instance for each ID still missing.
// Every instance's list is read, so it is looked at in place.
void look_through(win32::DWORD flags, missing_ids& missing, found_instances& found) {
    device_listing listing(nullptr, win32::DIGCF_ALLCLASSES | flags);
    if (!listing.valid()) return;
    win32::SP_DEVINFO_DATA device{};
    while (!missing.empty() && listing.next(device)) {
        const std::optional<std::u16string_view> ids = listing.hardware_id_text(device);
        if (!ids) continue;
        for_each_hardware_id(*ids, [&](std::u16string_view id) {
            const auto wanted = missing.find(id);
            if (wanted == missing.end()) return;
            found[wanted->second] = device_instance{listing.instance_id(device), listing.description(device)};
            missing.erase(wanted);
        });
    }
}

}  // namespace

found_instances find_device_instances(const std::vector<std::u16string_view>& wanted_ids) {
    missing_ids missing;
    std::vector<std::size_t> first_asked(wanted_ids.size());
    for (std::size_t place = 0; place < wanted_ids.size(); ++place) {
        first_asked[place] = missing.emplace(wanted_ids[place], place).first->second;
    }
    found_instances found(wanted_ids.size());
    if (missing.empty()) return found;
    look_through(win32::DIGCF_PRESENT, missing, found);
    if (!missing.empty()) look_through(0, missing, found);
    // An ID asked for again takes what its first asking found.
    for (std::size_t place = 0; place < wanted_ids.size(); ++place) {
        if (first_asked[place] != place) found[place] = found[first_asked[place]];
    }
    return found;
}
