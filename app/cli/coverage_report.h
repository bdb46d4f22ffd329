#pragma once
// What --check prints: the findings as text or JSON.

#include <QByteArray>
#include <QString>

#include "coverage/coverage_diagnosis.h"
#include "coverage/driver_installation.h"

// The slots in use of each kind, then "Her cihaz sürücüye ulaşıyor." or the
// summary and each device's two lines.
QString coverage_text(const coverage_findings& findings);

// {"driver", "unreached", "not_working", "slots_in_use": {"keyboard", "mouse"}}.
QByteArray coverage_json(driver_state driver, const coverage_findings& findings);
