#pragma once
// What --check prints: the findings as text or JSON.

#include <QByteArray>
#include <QString>

#include <optional>

#include "coverage/coverage_diagnosis.h"
#include "coverage/driver_health.h"
#include "coverage/driver_installation.h"
#include "slot_changes/numbers_left.h"

// The slots in use of each kind and the numbers left, then "Her cihaz
// sürücüye ulaşıyor." or the summary and each device's two lines, then the
// warning of a kind with at most one number left and why; in the language in use.
QString coverage_text(const coverage_findings& findings, const numbers_left& left);

// coverage_text, then each filter's lines and the recovery sheet where there is one.
QString coverage_text(const coverage_findings& findings, const numbers_left& left, const driver_health& health);

// How the driver was found: its state, and the error's text when it could not be opened.
struct driver_report {
    driver_state state = driver_state::running;
    QString error;  // empty when it runs
};

// {"driver", "driver_error" (null when it runs), "unreached", "not_working",
// "slots_in_use": {"keyboard", "mouse"}, "numbers_left": {"keyboard", "mouse"},
// "filters": {"keyboard", "mouse"}, "recovery"}; numbers_left is null when the
// slots were not read. The same bytes in every language: "recovery" is in the
// program's own Turkish.
QByteArray coverage_json(const driver_report& driver, const coverage_findings& findings, const driver_health& health,
                         const std::optional<numbers_left>& left);

// Whether --check has anything to say: a device unreached or not working, a
// filter not ok, or a kind with no number left.
bool check_finds_something(const coverage_findings& findings, const driver_health& health, const numbers_left& left);
