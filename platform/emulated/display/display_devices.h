#pragma once
// The X server's keyboards and pointers as devices of the emulated machine:
// each on a free slot of its kind with a hardware-ID reply, and each in the
// device tree, described by its X name.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/machine_description.h"

namespace emulated {

enum class display_device_kind { keyboard, pointer };

// An XInput 2 slave device.
struct display_device {
    int id = 0;        // the X server's order
    std::string name;  // UTF-8, as the X server has it
    display_device_kind kind = display_device_kind::keyboard;
    // From its "Device Product ID" property, when that gives a USB vendor.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> vid_pid;
};

// What the device's slot replies, the most specific first: HID\VID_xxxx&PID_xxxx,
// or HID\ and its name in capitals with a blank or any other character that
// cannot be in a hardware ID as "_", then the IDs Windows gives every HID
// keyboard or mouse.
std::vector<std::string> display_hardware_ids(const display_device& device);

// Puts each device, in id order, on the next slot of its kind that has no
// reply and is not `reserved`, and each into the device tree as present.
// A device that finds no free slot is in the tree only, as an eleventh
// keyboard is on Windows. Returns the slot of each device placed, by id.
std::map<int, int> join_display_devices(machine_description& machine, std::vector<display_device> devices,
                                        const std::set<int>& reserved);

}  // namespace emulated
