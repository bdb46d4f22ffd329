// What a failed open says of the driver, with the registry's view of its installation.
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "coverage/driver_failure_hint.h"
#include "interception.h"

namespace {

const std::string NOT_INSTALLED = "Interception sürücüsü kurulu değil.";
const std::string NOT_RUNNING = "Interception sürücüsü kurulu ama çalışmıyor: bilgisayarı yeniden başlatın.";
const driver_installation NOTHING{};
const driver_installation EVERYTHING{true, true, true, true};

TEST(DriverFailureHint, TheHintForMissingDriverNamesTellsTheInstallationsApart) {
    struct {
        const char* what;
        driver_installation installation;
        std::string hint;
    } const cases[] = {
        {"nothing installed", NOTHING, NOT_INSTALLED},
        {"installed, not restarted", EVERYTHING, NOT_RUNNING},
        {"no mouse service", {true, false, true, true},
         "Interception sürücüsünün kurulumu eksik: mouse hizmeti (Services\\mouse, mouse.sys)."},
        {"no keyboard service", {false, true, true, true},
         "Interception sürücüsünün kurulumu eksik: keyboard hizmeti (Services\\keyboard, keyboard.sys)."},
        {"a service without its class filter", {true, true, false, true},
         "Interception sürücüsünün kurulumu eksik: klavye sınıfının UpperFilters değerinde keyboard."},
        {"filters only", {false, false, true, true},
         "Interception sürücüsünün kurulumu eksik: keyboard hizmeti (Services\\keyboard, keyboard.sys), "
         "mouse hizmeti (Services\\mouse, mouse.sys)."},
        {"one service alone", {true, false, false, false},
         "Interception sürücüsünün kurulumu eksik: mouse hizmeti (Services\\mouse, mouse.sys), klavye sınıfının "
         "UpperFilters değerinde keyboard, mouse sınıfının UpperFilters değerinde mouse."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const win32::DWORD error : {2u, 3u}) {
            const driver_state state = driver_state_after(driver_error(driver_failure::cannot_create_device, error, 0),
                                                          c.installation, false);
            EXPECT_EQ(driver_error_hint(state, error, c.installation), c.hint);
        }
        // A driver that is there says nothing of the registry: refused access is named, the rest is not.
        EXPECT_EQ(driver_error_hint(driver_state::failing, 5, c.installation), "Interception sürücüsüne erişim reddedildi.");
        EXPECT_EQ(driver_error_hint(driver_state::failing, 2, c.installation), "");
        EXPECT_EQ(driver_error_hint(driver_state::failing, 31, c.installation), "");
    }
}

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
