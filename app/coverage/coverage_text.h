#pragma once
// The findings and the driver's state in the user's words (Turkish, UTF-8),
// for the status line, its tooltip, the start-up message box and --check.

#include <string>
#include <vector>

#include "coverage_diagnosis.h"
#include "driver_health.h"
#include "driver_installation.h"
#include "recovery_sheet.h"

// "N cihaz sürücüye ulaşmıyor", "N cihaz çalışmıyor", or both joined by ", ";
// empty when nothing was found.
std::string findings_summary(const coverage_findings& findings);

// Two lines for the device: its description (or "?") and first hardware ID,
// then the cause and what to do.
std::string finding_text(const finding& found);

// finding_text of every unreached device, then of every one not working, one
// after the other.
std::string findings_details(const coverage_findings& findings);

// The hint for a driver whose slot files do not open; empty for one that runs or fails.
std::string driver_state_hint(driver_state state, const driver_installation& installation);

// What to do about one filter's verdict; empty for ok. The danger names the
// filter, incomplete and not_installed say what driver_state_hint says.
std::string verdict_text(filter_verdict verdict, filter_kind kind, const driver_installation& installation);

// The verdict in the status line's few words; empty for ok and for the
// danger, which the window says in its own.
std::string verdict_summary(filter_verdict verdict);

// The status line's words for both filters: each verdict_summary once, joined by ", ".
std::string health_summary(const driver_health& health);

// Both filters' verdicts for a person, one a line: when one runs and the other
// does not, "klavye süzgeci çalışıyor, mouse süzgeci çalışmıyor" (or the other
// way round) first; then each verdict_text once. Empty when both are ok.
std::string health_details(const driver_health& health);

// The steps that undo the filter entries from Windows' recovery environment,
// one a line.
std::string recovery_text(const recovery_sheet& sheet);

// --check's lines for one filter: its verdict, then its file with size and
// version, its service's state and Start, and its class's UpperFilters.
std::string filter_report(const filter_reading& filter, const driver_installation& installation);
