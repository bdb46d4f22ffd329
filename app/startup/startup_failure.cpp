#include "startup_failure.h"

#include "console_decisions.h"
#include "console_output.h"
#include "interception.h"
#include "standard_streams.h"
#include "utf.h"

namespace {

const char16_t* const CAPTION = u"VORN - Mouse & Klavye Cihaz Tespiti";

}  // namespace

std::string driver_error_hint(win32::DWORD windows_error) {
    switch (static_cast<win32::LONG>(windows_error)) {
        case win32::ERROR_FILE_NOT_FOUND:
        case win32::ERROR_PATH_NOT_FOUND:
            return "Interception sürücüsü kurulu değil ya da kurulduktan sonra bilgisayar yeniden "
                   "başlatılmadı.";
        case win32::ERROR_ACCESS_DENIED:
            return "Interception sürücüsüne erişim reddedildi.";
        default:
            return "";
    }
}

std::string startup_failure_text(const std::exception& error) {
    std::string text = error.what();
    const auto* from_driver = dynamic_cast<const driver_error*>(&error);
    if (from_driver == nullptr || from_driver->windows_error == 0) return text;
    const std::string hint = driver_error_hint(from_driver->windows_error);
    if (!hint.empty()) text += "\n\n" + hint;
    return text + "\n\nWindows hata kodu: " + std::to_string(from_driver->windows_error);
}

void report_startup_failure(const std::exception& error) {
    write_line(output_stream::standard_error, error.what());
    if (!needs_message_box(standard_target(win32::STD_ERROR_HANDLE))) return;
    const std::u16string text = utf::utf16_from_utf8(startup_failure_text(error));
    win32::MessageBoxW(nullptr, text.c_str(), CAPTION, win32::MB_OK | win32::MB_ICONERROR);
}
