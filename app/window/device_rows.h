#pragma once
// A device list's rows: one a slot, its label as its text, its hardware IDs
// in full in its tooltip.

#include <vector>

#include "inventory/inventory.h"

class QListWidget;

// Makes the list show `entries`, one a row in their order; `shown` is what it
// shows now. A row whose entry shows the same as before is not touched: after
// a device change most are, and Qt laying out a row again costs more than the
// whole comparison.
void show_entries(QListWidget& list, const std::vector<device_entry>& shown, const std::vector<device_entry>& entries);

// Writes every row's tooltip again, in the language now in use; `shown` is what the list shows.
void retranslate_rows(QListWidget& list, const std::vector<device_entry>& shown);
