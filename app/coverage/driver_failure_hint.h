#pragma once
// What a failed open of the driver says about it, with what the registry
// shows of its installation.

#include <exception>
#include <string>

#include "driver_health.h"
#include "driver_installation.h"
#include "win32.h"

// What a Windows error of the failed open says about the driver, in Turkish,
// with what the registry shows of its installation when the driver's names do
// not exist; empty when it says nothing in particular.
std::string driver_error_hint(win32::DWORD windows_error, const driver_installation& installation);

// The same, with what a restart would do to each filter: when the driver's
// names do not exist and a filter's verdict is not ok, the verdicts' texts
// (health_details) and, for a danger, the recovery sheet.
std::string driver_error_hint(win32::DWORD windows_error, const driver_health& health);

// What a failed open says of the driver: when its names do not exist, what
// the registry shows; when they do and the driver still fails, or the error
// is not the driver's, it runs as far as can be told.
driver_state driver_state_after(const std::exception& error, const driver_installation& installation);

// driver_error_hint of the error's Windows error and the driver's health as
// the machine shows it now; empty for an error that carries none.
std::string driver_failure_hint(const std::exception& error);
