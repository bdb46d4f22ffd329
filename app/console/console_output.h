#pragma once
// Writing a line of text to standard output or standard error so that it
// reads right wherever it goes.

#include <string>
#include <system_error>

enum class output_stream { standard_output, standard_error };

// A Windows console gets the text as UTF-16, so its code page does not matter;
// a file, a pipe or a Linux terminal gets UTF-8. False when the line could
// not be written whole and flushed: the console, file or pipe is gone or full
// for good.
bool write_line(output_stream stream, const std::string& utf8_text);

// The same, with what stopped the line in `failure`: errno's value for a
// file, a pipe or a terminal (ENOSPC on a full disk), Windows' error for a
// console. Cleared when the line was written.
bool write_line(output_stream stream, const std::string& utf8_text, std::error_code& failure);
