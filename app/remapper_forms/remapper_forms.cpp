#include "remapper_forms.h"

#include "ahi_form.h"
#include "ahi_reading.h"
#include "interception.h"
#include "kanata_form.h"

namespace {

// What AutoHotInterception reads of one slot.
struct slot_reading {
    int dev_id;
    bool keyboard;
    const byte_string& reply;
    bool has_device;  // a reply, or one too long to read
    ahi_handle handle;
    ahi_vid_pid vid_pid;
};

// 1 plus the lower slots of the same kind whose reading surely gives the same
// value; none when one of them may give it without being sure to.
template <typename Same, typename MayBeSame>
std::optional<int> instance_of(const std::vector<slot_reading>& readings, const slot_reading& slot, Same same,
                               MayBeSame may_be_same) {
    int instance = 1;
    for (const slot_reading& other : readings) {
        if (other.dev_id >= slot.dev_id || other.keyboard != slot.keyboard) continue;
        if (same(other, slot)) {
            ++instance;
        } else if (may_be_same(other, slot)) {
            return std::nullopt;
        }
    }
    return instance;
}

}  // namespace

std::vector<remapper_forms> remapper_forms_of(const std::vector<device_entry>& entries) {
    std::vector<slot_reading> readings;
    readings.reserve(entries.size());
    for (const device_entry& entry : entries) {
        if (interception::is_invalid(entry.dev_id)) continue;
        ahi_handle handle = entry.reply_too_long ? unread_handle() : ahi_handle_of(entry.reply);
        const ahi_vid_pid vid_pid = ahi_vid_pid_of(handle);
        readings.push_back({entry.dev_id, interception::is_keyboard(entry.dev_id), entry.reply,
                            !entry.reply.empty() || entry.reply_too_long, std::move(handle), vid_pid});
    }

    std::vector<remapper_forms> all;
    all.reserve(entries.size());
    auto reading = readings.begin();
    for (const device_entry& entry : entries) {
        remapper_forms forms;
        if (interception::is_invalid(entry.dev_id)) {
            all.push_back(std::move(forms));
            continue;
        }
        const slot_reading& slot = *reading++;
        forms.interception_id = entry.dev_id + 1;
        forms.has_reply = slot.has_device;
        forms.reply_bytes = kanata_reply_bytes(slot.reply);
        if (forms.reply_bytes) forms.kanata_option = kanata_option(slot.keyboard, {*forms.reply_bytes});

        if (slot.handle.known && !slot.handle.units.empty()) {
            const auto instance = instance_of(
                readings, slot,
                [](const slot_reading& other, const slot_reading& self) {
                    return other.handle.known && other.handle.units == self.handle.units;
                },
                [](const slot_reading& other, const slot_reading& self) {
                    return !other.handle.known && may_read_as(other.handle, self.handle.units);
                });
            const auto call = instance ? ahi_handle_call(slot.keyboard, slot.handle.units, *instance) : std::nullopt;
            if (call) {
                forms.ahi_handle_instance = instance;
                forms.ahi_handle_call = call;
            }
        }
        if (slot.vid_pid.known && slot.vid_pid.numbers) {
            const auto instance = instance_of(
                readings, slot,
                [](const slot_reading& other, const slot_reading& self) {
                    return other.vid_pid.known && other.vid_pid.numbers == self.vid_pid.numbers;
                },
                [](const slot_reading& other, const slot_reading&) { return !other.vid_pid.known; });
            if (instance) {
                forms.ahi_vid_pid_instance = instance;
                forms.ahi_vid_pid_call = ahi_vid_pid_call(slot.keyboard, slot.vid_pid.numbers->first,
                                                          slot.vid_pid.numbers->second, *instance);
            }
        }
        all.push_back(std::move(forms));
    }
    return all;
}
