#pragma once
// What --check prints: the findings as text or JSON.

#include <QByteArray>
#include <QString>

#include "coverage/coverage_diagnosis.h"
#include "coverage/driver_health.h"
#include "coverage/driver_installation.h"

// The slots in use of each kind, then "Her cihaz sürücüye ulaşıyor." or the
// summary and each device's two lines, in the language in use.
QString coverage_text(const coverage_findings& findings);

// coverage_text, then each filter's lines and the recovery sheet where there is one.
QString coverage_text(const coverage_findings& findings, const driver_health& health);

// How the driver was found: its state, and the error's text when it could not be opened.
struct driver_report {
    driver_state state = driver_state::running;
    QString error;  // empty when it runs
};

// {"driver", "driver_error" (null when it runs), "unreached", "not_working",
// "slots_in_use": {"keyboard", "mouse"}, "filters": {"keyboard", "mouse"}, "recovery"}: the same
// bytes in every language, "recovery" in the program's own Turkish.
QByteArray coverage_json(const driver_report& driver, const coverage_findings& findings, const driver_health& health);

// Whether --check has anything to say: a device unreached or not working, or a filter not ok.
bool check_finds_something(const coverage_findings& findings, const driver_health& health);
