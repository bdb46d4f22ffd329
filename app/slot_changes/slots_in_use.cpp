#include "slots_in_use.h"

std::vector<slot_device> slots_in_use(const std::vector<device_entry>& keyboards,
                                      const std::vector<device_entry>& mice) {
    std::vector<slot_device> in_use;
    for (const std::vector<device_entry>* kind : {&keyboards, &mice}) {
        for (const device_entry& entry : *kind) {
            if (!entry.reply.empty() || entry.reply_too_long) in_use.push_back({entry.dev_id, &entry.reply});
        }
    }
    return in_use;
}
