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
            EXPECT_EQ(driver_error_hint(error, c.installation), c.hint);
        }
        // Refused access says the same whatever is installed.
        EXPECT_EQ(driver_error_hint(5, c.installation), "Interception sürücüsüne erişim reddedildi.");
    }
}

TEST(DriverFailureHint, OnlyMissingDriverNamesLetTheRegistryTellTheDriversState) {
    struct {
        const char* what;
        driver_installation installation;
        std::exception_ptr error;
        driver_state state;
    } const cases[] = {
        {"names missing, nothing installed", NOTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 2)), driver_state::not_installed},
        {"path missing, all installed", EVERYTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 3)),
         driver_state::installed_not_running},
        {"names missing, a part installed", {true, false, false, false},
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 2)), driver_state::incomplete},
        {"access refused: the driver is there", NOTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device, 5)), driver_state::running},
        {"the handshake failed", NOTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_communicate, 31)), driver_state::running},
        {"no Windows error known", NOTHING,
         std::make_exception_ptr(driver_error(driver_failure::cannot_create_device)), driver_state::running},
        {"not the driver's error", NOTHING, std::make_exception_ptr(std::runtime_error("Can't read the screen size")), driver_state::running},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& error) {
            EXPECT_EQ(driver_state_after(error, c.installation), c.state);
        }
    }
}

}  // namespace
