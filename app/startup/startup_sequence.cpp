#include "startup_sequence.h"

#include <exception>

#include "console/exit_status.h"
#include "context/context.h"

int run_startup(const startup_steps& steps) {
    try {
        steps.write_screen_line();
        steps.open_driver_context();
        return steps.run_gui();
    } catch (const std::exception& error) {
        // Released before the report: a message box may wait long for the user.
        context.reset();
        report_driver_failure(error, steps.words_for_failure);
        return status_code(exit_status::driver_unavailable);
    }
}
