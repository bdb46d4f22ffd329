#include "remapper_forms.h"

#include "ahi_form.h"
#include "ahi_reading.h"
#include "interception.h"
#include "kanata_form.h"

namespace {

const byte_string NO_REPLY;

// What AutoHotInterception reads of one slot.
struct slot_reading {
    int dev_id;
    bool keyboard;
    const byte_string& reply;  // empty for one that no 1,024-byte buffer holds
    ahi_handle handle;
    ahi_vid_pid vid_pid;
};

// 1 plus the lower slots of the same kind whose reading gives the same value;
// none when one of them cannot be read for sure.
template <typename Known, typename Same>
std::optional<int> instance_of(const std::vector<slot_reading>& readings, const slot_reading& slot, Known known,
                               Same same) {
    int instance = 1;
    for (const slot_reading& other : readings) {
        if (other.dev_id >= slot.dev_id || other.keyboard != slot.keyboard) continue;
        if (!known(other)) return std::nullopt;
        if (same(other, slot)) ++instance;
    }
    return instance;
}

}  // namespace

std::vector<remapper_forms> remapper_forms_of(const std::vector<device_entry>& entries) {
    std::vector<slot_reading> readings;
    readings.reserve(entries.size());
    for (const device_entry& entry : entries) {
        if (interception::is_invalid(entry.dev_id)) continue;
        const byte_string& reply = entry.reply_1024.size() <= KANATA_BUFFER_SIZE ? entry.reply_1024 : NO_REPLY;
        ahi_handle handle = ahi_handle_of(reply);
        const ahi_vid_pid vid_pid = ahi_vid_pid_of(handle);
        readings.push_back({entry.dev_id, interception::is_keyboard(entry.dev_id), reply, std::move(handle), vid_pid});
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
        forms.has_reply = !slot.reply.empty();
        forms.reply_bytes = kanata_reply_bytes(slot.reply);
        if (forms.reply_bytes) forms.kanata_option = kanata_option(slot.keyboard, {*forms.reply_bytes});

        if (slot.handle.known && !slot.handle.units.empty()) {
            const auto instance = instance_of(
                readings, slot, [](const slot_reading& other) { return other.handle.known; },
                [](const slot_reading& other, const slot_reading& self) { return other.handle.units == self.handle.units; });
            const auto call = instance ? ahi_handle_call(slot.keyboard, slot.handle.units, *instance) : std::nullopt;
            if (call) {
                forms.ahi_handle_instance = instance;
                forms.ahi_handle_call = call;
            }
        }
        if (slot.vid_pid.known && slot.vid_pid.numbers) {
            const auto instance = instance_of(
                readings, slot, [](const slot_reading& other) { return other.vid_pid.known; },
                [](const slot_reading& other, const slot_reading& self) {
                    return other.vid_pid.numbers == self.vid_pid.numbers;
                });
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
