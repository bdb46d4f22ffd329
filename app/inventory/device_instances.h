#pragma once
// The machine's device instances as SetupAPI lists them, every class at once:
// for each hardware ID asked about, the first instance whose own hardware-ID
// list holds it, present devices before removed ones.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct device_instance {
    std::u16string instance_id;  // as SetupAPI names it, e.g. HID\VID_046D&PID_C52B&MI_01&COL01\7&2A8B1F3C&0&0000
    // FriendlyName, else DeviceDesc, else Mfg, each resolved and trimmed: the
    // first that is not empty; empty when none is.
    std::u16string description;
};

// For each wanted ID, in its place, the instance found for it (ASCII case
// ignored); nothing for an ID that no instance holds. Lists the tree once, and
// once more, with removed devices, only for IDs that no present device holds.
// An instance whose HardwareID is missing or not a REG_MULTI_SZ is passed
// over; a failing call ends the listing it is in, and what was found stays.
std::vector<std::optional<device_instance>> find_device_instances(const std::vector<std::u16string_view>& wanted_ids);
