#pragma once
// The forms of the program for scripts: the entries listed, or found by a
// hardware ID, as text or JSON on standard output. No window, no display.
//
// Exit status (console/exit_status.h): done (--find: a slot holds the ID;
// --check: every present device is reached), not_found, finding (a device is
// unreached or not working), mistake, driver_unavailable (--check: with the
// hint on standard error, and its JSON naming the state), output_lost (the
// answer could not be written whole; --watch takes that as a stop).

#include <QByteArray>
#include <QString>
#include <vector>

#include "command_line.h"
#include "inventory/inventory.h"

// One line a slot, in slot order: the label's three lines joined by " | ".
QString listing_text(const std::vector<device_entry>& entries);
// One JSON array of an object a slot, in slot order.
QByteArray listing_json(const std::vector<device_entry>& entries);
// The entries, in order, whose hardware-ID lists hold the ID (ASCII case ignored),
// of one kind or of both.
std::vector<int> slots_holding(const std::vector<device_entry>& entries, const QString& id,
                               std::optional<device_kind> kind);

// Runs every mode but the window's and returns the exit status.
int run_for_scripts(const command_line& wanted);
