#include "driver_failure_report.h"

#include "console_decisions.h"
#include "console_output.h"
#include "interception.h"
#include "standard_streams.h"
#include "utf.h"

void report_driver_failure(const std::exception& error, const failure_words_of& words, bool hint_on_standard_error) {
    write_line(output_stream::standard_error, error.what());
    const bool box = needs_message_box(standard_target(win32::STD_ERROR_HANDLE));
    const bool hint_written = hint_on_standard_error && with_windows_error(error) != nullptr;
    if (!words || (!box && !hint_written)) return;
    const failure_words said = words(error);
    if (hint_written && !said.hint.empty()) write_line(output_stream::standard_error, said.hint);
    if (!box) return;
    const std::u16string text = utf::utf16_from_utf8(said.box_text);
    const std::u16string caption = utf::utf16_from_utf8(said.caption);
    win32::MessageBoxW(nullptr, text.c_str(), caption.c_str(), win32::MB_OK | win32::MB_ICONERROR);
}
