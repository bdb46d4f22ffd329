#pragma once
// The coverage module's words: the findings, the driver's state, the
// filters' verdicts and the recovery sheet as a person reads them, in the
// language in use, for the status line, its tooltip, the danger box, the
// start-up message box and --check.

#include <QString>
#include <exception>

#include "coverage/coverage_diagnosis.h"
#include "coverage/driver_health.h"
#include "coverage/driver_installation.h"
#include "coverage/recovery_sheet.h"
#include "win32.h"

// "N cihaz sürücüye ulaşmıyor", "N cihaz çalışmıyor", or both joined by ", ";
// empty when nothing was found.
QString findings_summary(const coverage_findings& findings);

// Two lines for the device: its description (or "?") and first hardware ID,
// then the cause and what to do.
QString finding_text(const finding& found);

// finding_text of every unreached device, then of every one not working, one
// after the other.
QString findings_details(const coverage_findings& findings);

// The hint for a driver whose slot files do not open; empty for one that runs or fails.
QString driver_state_hint(driver_state state, const driver_installation& installation);

// What to do about one filter's verdict; empty for ok. The danger names the
// filter, incomplete and not_installed say what driver_state_hint says.
QString verdict_text(filter_verdict verdict, filter_kind kind, const driver_installation& installation);

// The verdict in the status line's few words; empty for ok and for the
// danger, which the window says in its own.
QString verdict_summary(filter_verdict verdict);

// The status line's words for both filters: each verdict_summary once, joined by ", ".
QString health_summary(const driver_health& health);

// Both filters' verdicts for a person, one a line: when one runs and the other
// does not, "klavye süzgeci çalışıyor, mouse süzgeci çalışmıyor" (or the other
// way round) first; then each verdict_text once. Empty when both are ok.
QString health_details(const driver_health& health);

// The steps that undo the filter entries from Windows' recovery environment,
// numbered, one a line.
QString recovery_text(const recovery_sheet& sheet);

// --check's lines for one filter: its verdict, then its file with size and
// version, its service's state and Start, and its class's UpperFilters.
QString filter_report(const filter_reading& filter, const driver_installation& installation);

// What the state and the failed open's Windows error say: for a driver that
// is not there, what the registry shows; for one that fails, a refused
// access; empty when they say nothing in particular.
QString driver_error_hint(driver_state state, win32::DWORD windows_error, const driver_installation& installation);

// The same, with what a restart would do to each filter: for a driver that
// is not there and a filter whose verdict is not ok, the verdicts' texts
// (health_details) and, for a danger, the recovery sheet.
QString driver_error_hint(driver_state state, win32::DWORD windows_error, const driver_health& health);

// driver_error_hint of the facts as the machine shows them now
// (driver_failure_facts_now); empty for an error that carries no Windows error.
QString driver_failure_hint(const std::exception& error);
