#pragma once
// The machine's device instances as SetupAPI lists them, every class at once:
// for each hardware ID asked about, the first instance whose own hardware-ID
// list holds it, present devices before removed ones.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hardware_id_list.h"

struct device_instance {
    std::u16string instance_id;  // as SetupAPI names it, e.g. HID\VID_046D&PID_C52B&MI_01&COL01\7&2A8B1F3C&0&0000
    // FriendlyName, else DeviceDesc, else Mfg, each resolved and trimmed: the
    // first that is not empty; empty when none is.
    std::u16string description;
};

// Keyed by the wanted ID, ASCII case ignored (hardware_id_order), so that any
// ID that is the same finds its instance; an ID that no instance holds is
// missing. Lists the tree once, and once more, with removed devices, only for
// IDs that no present device holds. An instance whose HardwareID is missing or
// not a REG_MULTI_SZ is passed over; a failing call ends the listing it is in,
// and what was found stays.
using found_instances = std::map<std::u16string, device_instance, hardware_id_order>;
found_instances find_device_instances(const std::vector<std::u16string_view>& wanted_ids);
