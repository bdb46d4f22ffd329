// What a failed open says of the driver, with the registry's view of its installation.
// The hints in words are tests/words'.
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "coverage/driver_failure_hint.h"
#include "interception.h"

namespace {

const driver_installation NOTHING{};
const driver_installation EVERYTHING{true, true, true, true};

TEST(DriverFailureHint, OnlyADriverNoSlotOfWhichOpensIsLeftToTheRegistry) {
    struct {
        const char* what;
        driver_installation installation;
        std::exception_ptr error;
        bool a_slot_opens;
        driver_state state;
    } const cases[] = {
        {"names missing, nothing installed", NOTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 2, 0)), false,
         driver_state::not_installed},
        {"path missing, all installed", EVERYTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 3, 0)), false,
         driver_state::installed_not_running},
        {"names missing, a part installed", {true, false, false, false},
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 2, 0)), false,
         driver_state::incomplete},
        {"one slot's name missing while another opens", NOTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 2, 5)), true,
         driver_state::failing},
        {"slot 0's name missing while a later one opens", EVERYTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 2, 0)), true,
         driver_state::failing},
        {"access refused: the driver is there", NOTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 5, 0)), false,
         driver_state::failing},
        {"the handshake failed", NOTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_communicate, 31, 0)), false,
         driver_state::failing},
        {"no Windows error known", NOTHING, std::make_exception_ptr(driver_error(driver_failure::cannot_create_device)),
         false, driver_state::failing},
        {"not the driver's error", NOTHING, std::make_exception_ptr(std::runtime_error("Can't read the screen size")),
         false, driver_state::failing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& error) {
            EXPECT_EQ(driver_state_after(error, c.installation, c.a_slot_opens), c.state);
        }
    }
}

}  // namespace
