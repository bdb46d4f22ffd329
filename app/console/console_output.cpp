#include "console_output.h"

#include <cerrno>
#include <cstdio>

#include "utf.h"
#include "win32.h"

namespace {

// errno's value, or an input/output error when the C library left it unset.
std::error_code from_errno(int value) {
    return value != 0 ? std::error_code(value, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

}  // namespace

bool write_line(output_stream stream, const std::string& utf8_text) {
    std::error_code ignored;
    return write_line(stream, utf8_text, ignored);
}

bool write_line(output_stream stream, const std::string& utf8_text, std::error_code& failure) {
    failure.clear();
    const bool to_output = stream == output_stream::standard_output;
    const win32::HANDLE handle = win32::GetStdHandle(to_output ? win32::STD_OUTPUT_HANDLE : win32::STD_ERROR_HANDLE);
    win32::DWORD mode = 0;
    if (win32::GetConsoleMode(handle, &mode)) {
        const std::u16string line = utf::utf16_from_utf8(utf8_text + "\n");
        win32::DWORD written = 0;
        if (win32::WriteConsoleW(handle, line.c_str(), static_cast<win32::DWORD>(line.size()), &written, nullptr) ==
            win32::FALSE) {
            failure = std::error_code(static_cast<int>(win32::GetLastError()), std::system_category());
        } else if (written != line.size()) {
            failure = std::make_error_code(std::errc::io_error);
        }
        return !failure;
    }
    std::FILE* file = to_output ? stdout : stderr;
    // A full disk may refuse the line itself or only the flush that follows it.
    errno = 0;
    const bool put = std::fputs((utf8_text + "\n").c_str(), file) >= 0;
    const int put_error = errno;
    errno = 0;
    const bool flushed = std::fflush(file) == 0;
    if (!put) {
        failure = from_errno(put_error);
    } else if (!flushed) {
        failure = from_errno(errno);
    }
    return !failure;
}
