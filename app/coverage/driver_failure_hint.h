#pragma once
// What a failed open of the driver says about it, with what the registry
// shows of its installation and what a restart would do to its filters.

#include <exception>
#include <optional>

#include "driver_health.h"
#include "driver_installation.h"
#include "win32.h"

// What a failed open says of the driver. Only a driver none of whose slot
// files open (their names do not exist) is not there, and then the registry
// tells how far it is installed; any other failure is of a driver that is
// there and does not work, `failing`.
driver_state driver_state_after(const std::exception& error, const driver_installation& installation,
                                bool a_slot_opens);

// driver_state_after with the registry as it is now, and the slots' files
// tried again only when the error leaves open whether one opens.
driver_state driver_state_now(const std::exception& error);

// What a failed open tells, read when it is told: the state, the failed
// open's Windows error and the driver's health.
struct driver_failure_facts {
    driver_state state = driver_state::failing;
    win32::DWORD windows_error = 0;
    driver_health health;
};

// The facts as the machine shows them now; none for an error that carries no Windows error.
std::optional<driver_failure_facts> driver_failure_facts_now(const std::exception& error);
