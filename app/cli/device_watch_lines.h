#pragma once
// The lines of --watch-devices: one an event, as one JSON object or as text
// for people, each with its time from the start of the watch.

#include <QByteArray>

#include "device_kind.h"
#include "inventory/inventory.h"
#include "slot_changes/slot_matching.h"

// {"event": "present", "slot", "kind", "hardware_ids", "description"}: a slot in use at the start.
QByteArray present_line(double t_ms, const device_entry& slot, bool json);
// {"event": "moved", "from", "to", ...}, {"event": "left", "slot", ...} or
// {"event": "came", "slot", ...}, with the device's kind, hardware IDs and description.
QByteArray change_line(double t_ms, const slot_change& change, const device_entry& device, bool json);
// {"event": "resumed"}: the computer woke from sleep or hibernation.
QByteArray resumed_line(double t_ms, bool json);
// {"event": "numbers_left", "kind", "at_most"}.
QByteArray numbers_left_line(double t_ms, device_kind kind, int at_most, bool json);
