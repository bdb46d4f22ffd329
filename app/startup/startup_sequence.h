#pragma once
// Start-up in its fixed order: the screen line, the driver context, then the
// GUI. An error in any step takes the one failure path.

#include <functional>

#include "console/driver_failure_report.h"

struct startup_steps {
    std::function<void()> write_screen_line;
    std::function<void()> open_driver_context;  // sets the global context
    std::function<int()> run_gui;               // application, window and event loop; returns the exit status
    failure_words_of words_for_failure;         // what the message box says, in the user's words
};

// Runs the steps in order and returns run_gui's status. When a step throws,
// no later step runs: the global context is destroyed (its handles closed),
// the error goes through report_driver_failure and the status is
// exit_status::driver_unavailable.
int run_startup(const startup_steps& steps);
