#pragma once
// What --find --format prints for the found slots: the lines of a remapper's
// configuration, and a note for each found slot whose form cannot be made.
//   kanata: one windows-interception-...-hwids line a kind, each distinct reply once
//   ahi:    one AutoHotInterception call a slot, by its handle

#include <QStringList>
#include <vector>

#include "command_line.h"
#include "inventory/inventory.h"

struct remapper_configuration {
    QStringList lines;  // for standard output
    QStringList notes;  // for standard error
};

// `entries` are every slot, `found` the numbers of those to configure, in order.
remapper_configuration configuration_for(const std::vector<device_entry>& entries, const std::vector<int>& found,
                                         remapper_format format);
