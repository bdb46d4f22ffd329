#pragma once
// The row menu's submenu "📋 Betik için kopyala": the slot in the forms of
// the remappers that users paste it into (remapper_forms.h). The rows keep
// the replies of the refresh that listed them; the forms are made from the
// rows of the list when the menu opens, so a refresh pays only a copy.

#include <QString>
#include <functional>

#include "inventory/inventory.h"

class QListWidgetItem;
class QMenu;

// Keeps what the forms are made of on the slot's row.
void hold_script_reply(QListWidgetItem& row, const device_entry& entry);

// Adds the submenu for a row of a list; each entry hands its text to `copy`,
// and is disabled where the slot's form cannot be made.
void add_script_menu(QMenu& menu, const QListWidgetItem& row, const std::function<void(const QString&)>& copy);
