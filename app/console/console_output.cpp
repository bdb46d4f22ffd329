#include "console_output.h"

#include <cstdio>

#include "utf.h"
#include "win32.h"

bool write_line(output_stream stream, const std::string& utf8_text) {
    const bool to_output = stream == output_stream::standard_output;
    const win32::HANDLE handle = win32::GetStdHandle(to_output ? win32::STD_OUTPUT_HANDLE : win32::STD_ERROR_HANDLE);
    win32::DWORD mode = 0;
    if (win32::GetConsoleMode(handle, &mode)) {
        const std::u16string line = utf::utf16_from_utf8(utf8_text + "\n");
        win32::DWORD written = 0;
        return win32::WriteConsoleW(handle, line.c_str(), static_cast<win32::DWORD>(line.size()), &written, nullptr) !=
                   win32::FALSE &&
               written == line.size();
    }
    std::FILE* file = to_output ? stdout : stderr;
    const bool written = std::fputs((utf8_text + "\n").c_str(), file) >= 0;
    return std::fflush(file) == 0 && written;
}
