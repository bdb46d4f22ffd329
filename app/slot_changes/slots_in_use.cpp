#include "slots_in_use.h"

std::vector<slot_device> slots_in_use(const std::vector<device_entry>& keyboards,
                                      const std::vector<device_entry>& mice) {
    std::vector<slot_device> in_use;
    for (const std::vector<device_entry>* kind : {&keyboards, &mice}) {
        for (const device_entry& entry : *kind) {
            if (!entry.reply_1024.empty()) in_use.push_back({entry.dev_id, entry.reply_1024});
        }
    }
    return in_use;
}
