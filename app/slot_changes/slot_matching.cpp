#include "slot_matching.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

#include "interception.h"

namespace {

// A device as the matching tells it apart: its kind and its reply, which
// stays in the readings; without a reply, its slot as well.
struct device_key {
    bool keyboard;
    const byte_string* reply;
    int unread_on;  // the slot of a device whose reply could not be read, else -1

    bool operator<(const device_key& other) const {
        if (keyboard != other.keyboard) return keyboard < other.keyboard;
        if (unread_on != other.unread_on) return unread_on < other.unread_on;
        return *reply < *other.reply;
    }
};

device_key key_of(const slot_device& found) {
    return {interception::is_keyboard(found.slot), &found.reply, found.reply.empty() ? found.slot : -1};
}

struct slots_of_a_device {
    std::vector<int> before;
    std::vector<int> now;
};

void drop_common(std::vector<int>& before, std::vector<int>& now) {
    std::vector<int> kept_before;
    std::vector<int> kept_now;
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(kept_before));
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(kept_now));
    before = std::move(kept_before);
    now = std::move(kept_now);
}

int first_named(const slot_change& change) { return change.before ? *change.before : *change.now; }

}  // namespace

std::vector<slot_change> match_slots(const std::vector<slot_device>& before, const std::vector<slot_device>& now) {
    std::map<device_key, slots_of_a_device> devices;
    for (const slot_device& found : before) devices[key_of(found)].before.push_back(found.slot);
    for (const slot_device& found : now) devices[key_of(found)].now.push_back(found.slot);
    std::vector<slot_change> changes;
    for (auto& [device, slots] : devices) {
        std::sort(slots.before.begin(), slots.before.end());
        std::sort(slots.now.begin(), slots.now.end());
        drop_common(slots.before, slots.now);
        const std::size_t paired = std::min(slots.before.size(), slots.now.size());
        for (std::size_t i = 0; i < paired; ++i) {
            changes.push_back({slot_change_kind::moved, slots.before[i], slots.now[i]});
        }
        for (std::size_t i = paired; i < slots.before.size(); ++i) {
            changes.push_back({slot_change_kind::left, slots.before[i], std::nullopt});
        }
        for (std::size_t i = paired; i < slots.now.size(); ++i) {
            changes.push_back({slot_change_kind::came, std::nullopt, slots.now[i]});
        }
    }
    std::stable_sort(changes.begin(), changes.end(), [](const slot_change& a, const slot_change& b) {
        return std::pair{first_named(a), a.kind} < std::pair{first_named(b), b.kind};
    });
    return changes;
}

std::optional<int> followed(int slot, const std::vector<slot_change>& changes) {
    for (const slot_change& change : changes) {
        if (change.before == slot) return change.now;
    }
    return slot;
}
