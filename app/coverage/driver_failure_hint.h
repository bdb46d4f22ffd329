#pragma once
// What a failed open of the driver says about it, with what the registry
// shows of its installation.

#include <exception>
#include <string>

#include "driver_health.h"
#include "driver_installation.h"
#include "win32.h"

// What a failed open says of the driver. Only a driver none of whose slot
// files open (their names do not exist) is not there, and then the registry
// tells how far it is installed; any other failure is of a driver that is
// there and does not work, `failing`.
driver_state driver_state_after(const std::exception& error, const driver_installation& installation,
                                bool a_slot_opens);

// What the state and the failed open's Windows error say, in Turkish: for a
// driver that is not there, what the registry shows; for one that fails, a
// refused access; empty when they say nothing in particular.
std::string driver_error_hint(driver_state state, win32::DWORD windows_error, const driver_installation& installation);

// The same, with what a restart would do to each filter: for a driver that
// is not there and a filter whose verdict is not ok, the verdicts' texts
// (health_details) and, for a danger, the recovery sheet.
std::string driver_error_hint(driver_state state, win32::DWORD windows_error, const driver_health& health);

// driver_state_after with the registry as it is now, and the slots' files
// tried again only when the error leaves open whether one opens.
driver_state driver_state_now(const std::exception& error);

// driver_error_hint of driver_state_now, the error's Windows error and the
// driver's health as the machine shows it now; empty for an error that
// carries none.
std::string driver_failure_hint(const std::exception& error);
