#pragma once
// The devices Windows has in the two classes the driver sits on, as SetupAPI
// lists the present ones, each with its state as the device tree keeps it.

#include <optional>
#include <string>
#include <vector>

#include "device_kind.h"
#include "win32.h"

struct present_device {
    device_kind kind = device_kind::keyboard;
    std::vector<std::u16string> hardware_ids;  // most specific first; empty when the device gives none
    std::u16string description;                // FriendlyName, DeviceDesc or Mfg; empty when none
    std::u16string instance_id;
    // CM_Get_DevNode_Status's words; no status when the call failed.
    std::optional<win32::ULONG> status;
    win32::ULONG problem_code = 0;
};

// The present devices of the keyboard class, then of the mouse class, in
// SetupAPI's order. A device that left the tree between the listing and the
// status read is passed over; a listing that fails gives nothing of its class.
std::vector<present_device> present_devices();
