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

}  // namespace

driver_state driver_state_after(const std::exception& error, const driver_installation& installation) {
    const driver_error* from_driver = with_windows_error(error);
    const bool slots_exist = from_driver == nullptr || !names_missing(from_driver->windows_error);
    return driver_state_of(installation, slots_exist);
}

std::string driver_error_hint(win32::DWORD windows_error, const driver_installation& installation) {
    if (names_missing(windows_error)) return driver_state_hint(driver_state_of(installation, false), installation);
    switch (static_cast<win32::LONG>(windows_error)) {
        case win32::ERROR_ACCESS_DENIED:
            return "Interception sürücüsüne erişim reddedildi.";
        default:
            return "";
    }
}

std::string driver_error_hint(win32::DWORD windows_error, const driver_health& health) {
    const std::string details = health_details(health);
    if (!names_missing(windows_error) || details.empty()) return driver_error_hint(windows_error, health.installation);
    const std::optional<recovery_sheet> sheet = recovery_sheet_of(health);
    return sheet ? details + "\n\n" + recovery_text(*sheet) : details;
}

std::string driver_failure_hint(const std::exception& error) {
    const driver_error* from_driver = with_windows_error(error);
    return from_driver == nullptr ? std::string() : driver_error_hint(from_driver->windows_error, read_driver_health());
}
