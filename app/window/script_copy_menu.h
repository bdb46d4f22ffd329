#pragma once
// The row menu's submenu "📋 Betik için kopyala": the slot in the forms of
// the remappers that users paste it into (remapper_forms.h). The forms ride
// on the row's item from the refresh that made them.

#include <QString>
#include <functional>

#include "remapper_forms.h"

class QListWidgetItem;
class QMenu;

// Keeps the slot's forms on its row for the menu.
void hold_script_forms(QListWidgetItem& row, const remapper_forms& forms);

// Adds the submenu for the row; each entry hands its text to `copy`, and is
// disabled where the row holds no such form.
void add_script_menu(QMenu& menu, const QListWidgetItem& row, const std::function<void(const QString&)>& copy);
