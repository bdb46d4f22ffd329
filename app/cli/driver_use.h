#pragma once
// The driver as the forms for scripts use it: opened for one form, closed after.

#include <exception>
#include <functional>

// Runs `use` with the process's driver context open and returns its status,
// closing the context after. When the driver cannot be opened, the user is
// told (with the hint on standard error when asked for), `failed` gets the
// error, and the status is exit_status::driver_unavailable.
int with_driver(const std::function<int()>& use, bool hint_on_standard_error = false,
                const std::function<void(const std::exception&)>& failed = {});
