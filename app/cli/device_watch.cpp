#include "device_watch.h"

#include "device_watch_lines.h"
#include "interception.h"
#include "slot_changes/slot_matching.h"

namespace {

using slot_lists = std::pair<std::vector<device_entry>, std::vector<device_entry>>;

const device_entry& entry_of(const slot_lists& lists, int slot) {
    const std::vector<device_entry>& kind = interception::is_keyboard(slot) ? lists.first : lists.second;
    for (const device_entry& entry : kind) {
        if (entry.dev_id == slot) return entry;
    }
    static const device_entry none;
    return none;
}

}  // namespace

device_watch::device_watch(bool json, write_function write) : json_(json), write_(std::move(write)) {}

double device_watch::t_ms() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
}

void device_watch::write(const QByteArray& line) {
    if (written_) written_ = write_(line);
}

bool device_watch::start() {
    listed_ = enumerate_devices();
    for (const slot_device& found : slots_in_use(listed_.first, listed_.second)) {
        write(present_line(t_ms(), entry_of(listed_, found.slot), json_));
    }
    tell_numbers_left(listed_);
    return written_;
}

bool device_watch::changed(bool after_wake) {
    if (after_wake) write(resumed_line(t_ms(), json_));
    slot_lists found = enumerate_devices();
    const std::vector<slot_change> changes =
        match_slots(slots_in_use(listed_.first, listed_.second), slots_in_use(found.first, found.second));
    for (const slot_change& change : changes) {
        const device_entry& device = change.now ? entry_of(found, *change.now) : entry_of(listed_, *change.before);
        write(change_line(t_ms(), change, device, json_));
    }
    tell_numbers_left(found);
    listed_ = std::move(found);
    return written_;
}

void device_watch::tell_numbers_left(const slot_lists& found) {
    const numbers_left before = seen_.left();
    seen_.take(slots_in_use(found.first, found.second));
    for (const device_kind kind : fallen_to_few(before, seen_.left())) {
        write(numbers_left_line(t_ms(), kind, seen_.left().of(kind), json_));
    }
}
