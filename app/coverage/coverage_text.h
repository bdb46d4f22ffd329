#pragma once
// The findings and the driver's state in the user's words (Turkish, UTF-8),
// for the status line, its tooltip, the start-up message box and --check.

#include <string>
#include <vector>

#include "coverage_diagnosis.h"
#include "driver_installation.h"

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
