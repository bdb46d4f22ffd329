#pragma once
// Telling the user that the driver could not be opened: the error text on
// standard error, and a message box when nothing would show that text.

#include <exception>
#include <functional>
#include <string>

// What a failure says beyond its error text, for the one who reports it; empty
// when it says nothing in particular. Asked for only when it is shown.
using failure_hint = std::function<std::string(const std::exception& error)>;

// The message box text: the error text, then the hint, and the Windows error
// when the error is a driver_error that carries one.
std::string failure_box_text(const std::exception& error, const std::string& hint);

// The error text goes to standard error, and the hint after it when asked
// for. A message box follows only when standard error leads nowhere (no
// console, no file, no pipe): the program was started from Explorer. A
// terminal or a script sees the text and never waits on a box.
void report_driver_failure(const std::exception& error, const failure_hint& hint, bool hint_on_standard_error = false);
