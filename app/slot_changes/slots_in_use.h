#pragma once
// The slots of one reading that hold a device, each with the reply that
// names it.

#include <vector>

#include "inventory/inventory.h"

// A slot in use and its device: the driver's whole hardware-ID reply, where
// the reading keeps it; the reading outlives it.
struct slot_device {
    int slot = -1;
    const byte_string* reply = nullptr;  // empty: a reply too long to read, from a device known only by its slot
};

// The entries' slots that hold a device, keyboards and then mice, in slot
// order: those with a reply, and those whose reply was too long to read.
std::vector<slot_device> slots_in_use(const std::vector<device_entry>& keyboards,
                                      const std::vector<device_entry>& mice);
