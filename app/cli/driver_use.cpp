#include "driver_use.h"

#include <memory>

#include "console/driver_failure_report.h"
#include "console/exit_status.h"
#include "context/context.h"
#include "context/crash_guard.h"
#include "console_words/console_words.h"

int with_driver(const std::function<int()>& use, bool hint_on_standard_error,
                const std::function<void(const std::exception&)>& failed) {
    try {
        context = std::make_unique<interception>();
        guard_input_against_crashes();
    } catch (const std::exception& error) {
        context.reset();
        report_driver_failure(error, driver_failure_words, hint_on_standard_error);
        if (failed) failed(error);
        return status_code(exit_status::driver_unavailable);
    }
    const int status = use();
    context->_destroy_context();
    context.reset();
    return status;
}
