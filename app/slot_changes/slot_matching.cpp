#include "slot_matching.h"

#include <algorithm>
#include <tuple>

#include "interception.h"

namespace {

// One slot of one reading, told apart as the matching tells devices apart:
// by kind and reply; a device whose reply could not be read by its slot too.
struct sighting {
    bool keyboard;
    int unread_on;  // the slot of a device whose reply could not be read, else -1
    const byte_string* reply;
    int slot;
    bool now;  // of the new reading

    bool same_device(const sighting& other) const {
        return keyboard == other.keyboard && unread_on == other.unread_on && *reply == *other.reply;
    }
    bool operator<(const sighting& other) const {
        return std::tie(keyboard, unread_on, *reply, slot, now) <
               std::tie(other.keyboard, other.unread_on, *other.reply, other.slot, other.now);
    }
};

void add_sightings(std::vector<sighting>& into, const std::vector<slot_device>& reading, bool now) {
    for (const slot_device& found : reading) {
        into.push_back({interception::is_keyboard(found.slot), found.reply->empty() ? found.slot : -1, found.reply,
                        found.slot, now});
    }
}

// One device's slots, each reading's in slot order, with those of both left out: it stayed there.
void tell_changes(const std::vector<int>& before, const std::vector<int>& now, std::vector<slot_change>& changes) {
    const std::size_t paired = std::min(before.size(), now.size());
    for (std::size_t i = 0; i < paired; ++i) changes.push_back({slot_change_kind::moved, before[i], now[i]});
    for (std::size_t i = paired; i < before.size(); ++i) {
        changes.push_back({slot_change_kind::left, before[i], std::nullopt});
    }
    for (std::size_t i = paired; i < now.size(); ++i) changes.push_back({slot_change_kind::came, std::nullopt, now[i]});
}

int first_named(const slot_change& change) { return change.before ? *change.before : *change.now; }

}  // namespace

std::vector<slot_change> match_slots(const std::vector<slot_device>& before, const std::vector<slot_device>& now) {
    std::vector<sighting> sightings;
    sightings.reserve(before.size() + now.size());
    add_sightings(sightings, before, false);
    add_sightings(sightings, now, true);
    std::sort(sightings.begin(), sightings.end());
    std::vector<slot_change> changes;
    std::vector<int> slots_before;
    std::vector<int> slots_now;
    for (auto device = sightings.begin(); device != sightings.end();) {
        slots_before.clear();
        slots_now.clear();
        auto seen = device;
        for (; seen != sightings.end() && seen->same_device(*device); ++seen) {
            const bool stayed = !seen->now && seen + 1 != sightings.end() && seen[1].now && seen[1].slot == seen->slot &&
                                seen[1].same_device(*seen);
            if (stayed) {
                ++seen;  // its sighting in the new reading too
            } else {
                (seen->now ? slots_now : slots_before).push_back(seen->slot);
            }
        }
        tell_changes(slots_before, slots_now, changes);
        device = seen;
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
