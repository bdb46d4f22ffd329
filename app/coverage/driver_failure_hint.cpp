#include "driver_failure_hint.h"

#include "coverage_text.h"
#include "driver_health_reading.h"
#include "interception.h"
#include "recovery_sheet.h"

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

struct driver_facts {
    driver_state state;
    driver_installation installation;
};

driver_facts facts_now(const std::exception& error) {
    const driver_installation installation = read_driver_installation();
    const driver_error* missing = names_missing_in(error);
    // The slots below the failed one opened; slot 0's failure alone says nothing of the others.
    const bool a_slot_opens = missing != nullptr && (missing->slot > 0 || interception::any_slot_opens());
    return {driver_state_after(error, installation, a_slot_opens), installation};
}

}  // namespace

driver_state driver_state_after(const std::exception& error, const driver_installation& installation,
                                bool a_slot_opens) {
    if (names_missing_in(error) == nullptr || a_slot_opens) return driver_state::failing;
    return driver_state_of(installation, false);
}

std::string driver_error_hint(driver_state state, win32::DWORD windows_error, const driver_installation& installation) {
    if (state != driver_state::failing) return driver_state_hint(state, installation);
    return static_cast<win32::LONG>(windows_error) == win32::ERROR_ACCESS_DENIED
               ? "Interception sürücüsüne erişim reddedildi."
               : "";
}

std::string driver_error_hint(driver_state state, win32::DWORD windows_error, const driver_health& health) {
    const std::string details = health_details(health);
    if (state == driver_state::failing || state == driver_state::running || details.empty()) {
        return driver_error_hint(state, windows_error, health.installation);
    }
    const std::optional<recovery_sheet> sheet = recovery_sheet_of(health);
    return sheet ? details + "\n\n" + recovery_text(*sheet) : details;
}

driver_state driver_state_now(const std::exception& error) { return facts_now(error).state; }

std::string driver_failure_hint(const std::exception& error) {
    const driver_error* from_driver = with_windows_error(error);
    if (from_driver == nullptr) return {};
    const driver_facts facts = facts_now(error);
    return driver_error_hint(facts.state, from_driver->windows_error, read_driver_health());
}
