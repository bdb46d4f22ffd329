#include "startup_sequence.h"

#include <exception>

#include "context/context.h"
#include "startup_failure.h"

int run_startup(const startup_steps& steps) {
    try {
        steps.write_screen_line();
        steps.open_driver_context();
        return steps.run_gui();
    } catch (const std::exception& error) {
        // Released before the report: a message box may wait long for the user.
        context.reset();
        report_startup_failure(error);
        return 1;
    }
}
