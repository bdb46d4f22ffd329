#include "driver_failure_hint.h"

#include "driver_health_reading.h"
#include "interception.h"

namespace {

bool names_missing(win32::DWORD windows_error) {
    return static_cast<win32::LONG>(windows_error) == win32::ERROR_FILE_NOT_FOUND ||
           static_cast<win32::LONG>(windows_error) == win32::ERROR_PATH_NOT_FOUND;
}

// A slot's file whose name does not exist: the one case where the driver may not be there.
const driver_error* names_missing_in(const std::exception& error) {
    const driver_error* from_driver = with_windows_error(error);
    return from_driver != nullptr && names_missing(from_driver->windows_error) ? from_driver : nullptr;
}

}  // namespace

driver_state driver_state_after(const std::exception& error, const driver_installation& installation,
                                bool a_slot_opens) {
    if (names_missing_in(error) == nullptr || a_slot_opens) return driver_state::failing;
    return driver_state_of(installation, false);
}

driver_state driver_state_now(const std::exception& error) {
    const driver_error* missing = names_missing_in(error);
    // The slots below the failed one opened; slot 0's failure alone says nothing of the others.
    const bool a_slot_opens = missing != nullptr && (missing->slot > 0 || interception::any_slot_opens());
    return driver_state_after(error, read_driver_installation(), a_slot_opens);
}

std::optional<driver_failure_facts> driver_failure_facts_now(const std::exception& error) {
    const driver_error* from_driver = with_windows_error(error);
    if (from_driver == nullptr) return std::nullopt;
    return driver_failure_facts{driver_state_now(error), from_driver->windows_error, read_driver_health()};
}
