// Start-up's order and its one failure path, with the real driver context and
// window over the emulated machine.
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "context/context.h"
#include "startup/startup_sequence.h"
#include "testing/machine.h"
#include "window/device_finder_window.h"

namespace {

enum class failing { nothing, screen, driver, window };

struct startup_run {
    int status;
    std::vector<std::string> steps;  // the steps that began, in order
    std::string standard_error;
};

startup_run start_up(failing where) {
    emulated::scenario machine;
    machine.driver_installed = where != failing::driver;
    emulated::machine::load(machine);
    startup_run run{0, {}, {}};
    testing::internal::CaptureStderr();
    run.status = run_startup({
        [&] {
            run.steps.push_back("screen");
            if (where == failing::screen) throw std::runtime_error("Can't read the screen size");
        },
        [&] {
            run.steps.push_back("driver");
            context = std::make_unique<interception>();
        },
        [&] {
            run.steps.push_back("gui");
            DeviceFinderWindow window;  // holds the context's slots as the program's does
            if (where == failing::window) throw std::bad_alloc();
            return 7;
        },
        failure_words_of{},  // standard error never carries its words: only a message box would
    });
    run.standard_error = testing::internal::GetCapturedStderr();
    return run;
}

TEST(Startup, AStepThatFailsEndsStartUpThereWithStatusOneItsTextAndTheDriverReleased) {
    struct {
        failing where;
        std::vector<std::string> steps;
        std::string standard_error;
    } const cases[] = {
        {failing::screen, {"screen"}, "Can't read the screen size\n"},
        {failing::driver, {"screen", "driver"}, "Can't create device\n"},
        {failing::window, {"screen", "driver", "gui"}, "std::bad_alloc\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard_error);
        const startup_run run = start_up(c.where);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.steps, c.steps);
        EXPECT_EQ(run.standard_error, c.standard_error);
        EXPECT_EQ(context, nullptr);
        EXPECT_EQ(emulated::machine::open_handles(), 0);
    }
}

TEST(Startup, WithoutAFailureEveryStepRunsAndTheGuiGivesTheStatus) {
    const startup_run run = start_up(failing::nothing);
    EXPECT_EQ(run.status, 7);
    EXPECT_EQ(run.steps, (std::vector<std::string>{"screen", "driver", "gui"}));
    EXPECT_EQ(run.standard_error, "");
    ASSERT_NE(context, nullptr);  // the window's close releases it, not start-up
    context.reset();
    EXPECT_EQ(emulated::machine::open_handles(), 0);
}

}  // namespace
