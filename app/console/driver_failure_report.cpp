#include "driver_failure_report.h"

#include "console_decisions.h"
#include "console_output.h"
#include "interception.h"
#include "standard_streams.h"
#include "utf.h"

namespace {

const char16_t* const CAPTION = u"VORN - Mouse & Klavye Cihaz Tespiti";

}  // namespace

std::string failure_box_text(const std::exception& error, const std::string& hint) {
    std::string text = error.what();
    const driver_error* from_driver = with_windows_error(error);
    if (from_driver == nullptr) return text;
    if (!hint.empty()) text += "\n\n" + hint;
    return text + "\n\nWindows hata kodu: " + std::to_string(from_driver->windows_error);
}

void report_driver_failure(const std::exception& error, const failure_hint& hint, bool hint_on_standard_error) {
    write_line(output_stream::standard_error, error.what());
    const bool box = needs_message_box(standard_target(win32::STD_ERROR_HANDLE));
    const bool hint_written = hint_on_standard_error && with_windows_error(error) != nullptr;
    if (!box && !hint_written) return;
    // Asked for only now: it is the registry's view at this moment.
    const std::string hint_text = hint ? hint(error) : std::string();
    if (hint_written && !hint_text.empty()) write_line(output_stream::standard_error, hint_text);
    if (!box) return;
    const std::u16string text = utf::utf16_from_utf8(failure_box_text(error, hint_text));
    win32::MessageBoxW(nullptr, text.c_str(), CAPTION, win32::MB_OK | win32::MB_ICONERROR);
}
