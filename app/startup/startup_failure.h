#pragma once
// Telling the user that start-up failed: the error text on standard error,
// and a message box when nothing would show that text.

#include <exception>
#include <string>

#include "coverage/driver_installation.h"
#include "win32.h"

// What a Windows error of the failed open says about the driver, in Turkish,
// with what the registry shows of its installation when the driver's names do
// not exist; empty when it says nothing in particular.
std::string driver_error_hint(win32::DWORD windows_error, const driver_installation& installation);

// What a failed open says of the driver: when its names do not exist, what
// the registry shows; when they do and the driver still fails, or the error
// is not the driver's, it runs as far as can be told.
driver_state driver_state_after(const std::exception& error, const driver_installation& installation);

// The message box text: the error text, then the hint and the Windows error
// when the error is a driver_error that carries one.
std::string startup_failure_text(const std::exception& error, const driver_installation& installation);

// The error text goes to standard error, and the hint after it when asked
// for. A message box follows only when standard error leads nowhere (no
// console, no file, no pipe): the program was started from Explorer. A
// terminal or a script sees the text and never waits on a box.
void report_startup_failure(const std::exception& error, bool hint_on_standard_error = false);
