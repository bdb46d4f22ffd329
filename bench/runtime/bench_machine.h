#pragma once
// The machine the refresh is measured on, as Windows has it: a device on every
// slot, two of them on two slots each, each slot replying its hardware-ID
// list, so that no Enum key is named by a reply's own parts and every
// description comes from the device tree: FriendlyName, DeviceDesc (in its
// indirect form) or Mfg in turn. The tree holds the slots' devices, of the
// keyboard and the mouse class, among the machine's others, before and after
// them in SetupAPI's order.

#include <string>
#include <vector>

#include "scenario/scenario.h"
#include "win32.h"

namespace bench_machine {

// `instances` device instances in the tree, at least the slots' eighteen.
emulated::scenario full(int instances);

// The Enum keys that the slots' replies name by their first three parts, none
// of which exists, and the value names tried on each: what the first lookup
// opens before the device tree is read.
struct registry_lookup {
    std::u16string key;
    std::vector<std::u16string> value_names;
};
std::vector<registry_lookup> registry_lookups();
std::size_t key_opens_per_refresh();

// The driver's installation as the machine has it (the emulation's healthy
// one, which a scenario that says nothing of it gets): what the driver's
// health reads of each filter at every refresh.
struct filter_read {
    std::u16string service;      // "keyboard", "mouse"
    std::u16string service_key;  // its key below HKEY_LOCAL_MACHINE, for ImagePath and Start
    std::u16string class_key;    // its class's, for UpperFilters
    std::u16string file;         // the file its ImagePath names
};
std::vector<filter_read> driver_filters();
// The keys the driver's health opens: SYSTEM\Select, and three for each filter.
std::size_t health_key_opens();

// What the bare calls read of the tree, as the inventory must: the
// HardwareID of every instance up to the last slot device, and of each slot
// device its instance ID and its names up to the one that describes it; and
// as the diagnosis must, the names read of each device of the keyboard and
// the mouse class, in their listings' order.
struct tree_read {
    win32::DWORD instances_read = 0;
    std::vector<std::pair<win32::DWORD, std::vector<win32::DWORD>>> slot_devices;  // index, properties in order
    std::vector<std::vector<win32::DWORD>> keyboard_class;
    std::vector<std::vector<win32::DWORD>> mouse_class;
};
// Learnt from the machine loaded now, by listing its tree once.
tree_read plan_tree_read();

}  // namespace bench_machine
