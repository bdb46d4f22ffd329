#pragma once
// The row menu's submenu "📋 Betik için kopyala": the slot in the forms of
// the remappers that users paste it into (remapper_forms.h).

#include <QString>
#include <functional>

#include "remapper_forms/remapper_forms.h"

class QMenu;

// Adds the submenu for a slot with its forms; each entry hands its text to
// `copy`, and is disabled where the slot's form cannot be made.
void add_script_menu(QMenu& menu, int dev_id, const remapper_forms& forms,
                     const std::function<void(const QString&)>& copy);
