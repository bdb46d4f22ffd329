#include "startup_failure.h"

#include "console_decisions.h"
#include "console_output.h"
#include "coverage/coverage_text.h"
#include "interception.h"
#include "standard_streams.h"
#include "utf.h"

namespace {

const char16_t* const CAPTION = u"VORN - Mouse & Klavye Cihaz Tespiti";

const driver_error* as_driver_error(const std::exception& error) {
    const auto* from_driver = dynamic_cast<const driver_error*>(&error);
    return from_driver == nullptr || from_driver->windows_error == 0 ? nullptr : from_driver;
}

bool names_missing(win32::DWORD windows_error) {
    return static_cast<win32::LONG>(windows_error) == win32::ERROR_FILE_NOT_FOUND ||
           static_cast<win32::LONG>(windows_error) == win32::ERROR_PATH_NOT_FOUND;
}

}  // namespace

driver_state driver_state_after(const std::exception& error, const driver_installation& installation) {
    const driver_error* from_driver = as_driver_error(error);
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

std::string startup_failure_text(const std::exception& error, const driver_installation& installation) {
    std::string text = error.what();
    const driver_error* from_driver = as_driver_error(error);
    if (from_driver == nullptr) return text;
    const std::string hint = driver_error_hint(from_driver->windows_error, installation);
    if (!hint.empty()) text += "\n\n" + hint;
    return text + "\n\nWindows hata kodu: " + std::to_string(from_driver->windows_error);
}

void report_startup_failure(const std::exception& error, bool hint_on_standard_error) {
    write_line(output_stream::standard_error, error.what());
    const bool box = needs_message_box(standard_target(win32::STD_ERROR_HANDLE));
    const driver_error* from_driver = as_driver_error(error);
    if (!box && !(hint_on_standard_error && from_driver != nullptr)) return;
    // Read only when the hint is shown: it is the registry's view at this moment.
    const driver_installation installation = read_driver_installation();
    if (hint_on_standard_error && from_driver != nullptr) {
        const std::string hint = driver_error_hint(from_driver->windows_error, installation);
        if (!hint.empty()) write_line(output_stream::standard_error, hint);
    }
    if (!box) return;
    const std::u16string text = utf::utf16_from_utf8(startup_failure_text(error, installation));
    win32::MessageBoxW(nullptr, text.c_str(), CAPTION, win32::MB_OK | win32::MB_ICONERROR);
}
