#pragma once
// Telling the user that the driver could not be opened: the error text on
// standard error, and a message box when nothing would show that text.
// The error's text is the driver's fixed one; whatever else is said comes
// from the caller, in the user's words.

#include <exception>
#include <functional>
#include <string>

// What a failure says beyond its error text (UTF-8).
struct failure_words {
    std::string hint;      // empty when it says nothing in particular
    std::string box_text;  // the message box's whole text
    std::string caption;   // the message box's title
};

// Asked for only when they are shown: the hint reads the registry's view at that moment.
using failure_words_of = std::function<failure_words(const std::exception& error)>;

// The error text goes to standard error, and the hint after it when asked
// for and the error carries a Windows error. A message box follows only when
// standard error leads nowhere (no console, no file, no pipe): the program
// was started from Explorer. A terminal or a script sees the text and never
// waits on a box.
void report_driver_failure(const std::exception& error, const failure_words_of& words,
                           bool hint_on_standard_error = false);
