#pragma once
// The machine the refresh is measured on: a device on every slot, two of them
// on two slots each, and a registry description for each, found under
// FriendlyName, DeviceDesc or Mfg in turn, so a refresh makes every kind of read.

#include <string>
#include <vector>

#include "scenario/scenario.h"

namespace bench_machine {

emulated::scenario full();

// What a refresh must ask of the registry for one slot: its Enum key and the
// value names tried, in order, up to the one that holds the description.
struct registry_lookup {
    std::u16string key;
    std::vector<std::u16string> value_names;
};

// One per slot, in slot order.
std::vector<registry_lookup> registry_lookups();
std::size_t key_opens_per_refresh();

}  // namespace bench_machine
