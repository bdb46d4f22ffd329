#include "device_instances.h"

#include <set>

#include "device_listing.h"
#include "hardware_id_list.h"
#include "win32.h"

namespace {

using id_set = std::set<std::u16string_view, hardware_id_order>;
using found_instances = std::vector<std::optional<device_instance>>;

// Every wanted ID that is the same as `id` takes the instance: an ID asked for
// more than once takes a copy in each earlier place.
void give(device_instance instance, std::u16string_view id, const std::vector<std::u16string_view>& wanted_ids,
          found_instances& found) {
    const hardware_id_order before;
    std::optional<std::size_t> last;
    for (std::size_t at = 0; at < wanted_ids.size(); ++at) {
        if (before(id, wanted_ids[at]) || before(wanted_ids[at], id)) continue;
        if (last) found[*last] = instance;
        last = at;
    }
    if (last) found[*last] = std::move(instance);
}

// Finds, in one listing, the first instance for each ID still missing.
// Every instance's list is read, so it is looked at in place.
void look_through(win32::DWORD flags, const std::vector<std::u16string_view>& wanted_ids, id_set& missing,
                  found_instances& found) {
    device_listing listing(nullptr, win32::DIGCF_ALLCLASSES | flags);
    if (!listing.valid()) return;
    win32::SP_DEVINFO_DATA device{};
    while (!missing.empty() && listing.next(device)) {
        const std::optional<std::u16string_view> ids = listing.hardware_id_text(device);
        if (!ids) continue;
        for_each_hardware_id(*ids, [&](std::u16string_view id) {
            const auto wanted = missing.find(id);
            if (wanted == missing.end()) return;
            give({listing.instance_id(device), listing.description(device)}, *wanted, wanted_ids, found);
            missing.erase(wanted);
        });
    }
}

}  // namespace

found_instances find_device_instances(const std::vector<std::u16string_view>& wanted_ids) {
    id_set missing(wanted_ids.begin(), wanted_ids.end());
    found_instances found(wanted_ids.size());
    if (missing.empty()) return found;
    look_through(win32::DIGCF_PRESENT, wanted_ids, missing, found);
    if (!missing.empty()) look_through(0, wanted_ids, missing, found);
    return found;
}
