#pragma once
// The words of the slots through time, for the window, --check and
// --watch-devices, in the language in use: one table.

#include <QString>
#include <vector>

#include "device_kind.h"
#include "slot_changes/numbers_left.h"
#include "slot_changes/slot_matching.h"

// "Device 3 → Device 6", "Device 3 çıkarıldı", "Device 6 takıldı".
QString change_words(const slot_change& change);

// The first three changes joined by ", ", and " … +N" for the others.
QString changes_in_brief(const std::vector<slot_change>& changes);

// "⚠️ Klavye numarası: en fazla 1 kaldı", or "⛔ Klavye numarası kalmadı" with
// none left; for mice the same. Empty while more than FEW_NUMBERS_LEFT are.
QString numbers_warning(device_kind kind, int at_most);

// Why the numbers run out, and what happens once they have.
QString numbers_explanation();

// "Yeniden başlatmaya dek yeni numara: klavye için en fazla K, mouse için en fazla M".
QString numbers_left_words(const numbers_left& left);

// "💤 Uykudan dönüldü": the computer woke from sleep or hibernation.
QString woke_words();

// "klavye" or "mouse": a slot's kind in --watch-devices' lines.
QString kind_word(device_kind kind);
