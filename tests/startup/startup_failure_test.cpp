// What a failed start-up tells the user beyond standard error.
#include <gtest/gtest.h>

#include <exception>

#include "interception.h"
#include "startup/screen_size.h"
#include "startup/startup_failure.h"

namespace {

const std::string NOT_INSTALLED = "Interception sürücüsü kurulu değil.";
const std::string NOT_RUNNING = "Interception sürücüsü kurulu ama çalışmıyor: bilgisayarı yeniden başlatın.";
const driver_installation NOTHING{};
const driver_installation EVERYTHING{true, true, true, true};

TEST(StartupFailure, TheMessageGivesTheHintThatTheWindowsErrorSupports) {
    struct {
        driver_error error;
        std::string text;
    } const cases[] = {
        {driver_error(driver_failure::cannot_create_device, 2),
         "Can't create device\n\n" + NOT_INSTALLED + "\n\nWindows hata kodu: 2"},
        {driver_error(driver_failure::cannot_create_device, 3),
         "Can't create device\n\n" + NOT_INSTALLED + "\n\nWindows hata kodu: 3"},
        {driver_error(driver_failure::cannot_create_device, 5),
         "Can't create device\n\nInterception sürücüsüne erişim reddedildi.\n\nWindows hata kodu: 5"},
        {driver_error(driver_failure::cannot_communicate, 31), "Can't communicate with driver\n\nWindows hata kodu: 31"},
        {driver_error(driver_failure::cannot_create_device), "Can't create device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.windows_error);
        EXPECT_EQ(startup_failure_text(c.error, NOTHING), c.text);
    }
}

TEST(StartupFailure, TheHintForMissingDriverNamesTellsTheInstallationsApart) {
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
            EXPECT_EQ(startup_failure_text(driver_error(driver_failure::cannot_create_device, error), c.installation),
                      "Can't create device\n\n" + c.hint + "\n\nWindows hata kodu: " + std::to_string(error));
        }
        // Refused access says the same whatever is installed.
        EXPECT_EQ(driver_error_hint(5, c.installation), "Interception sürücüsüne erişim reddedildi.");
    }
}

TEST(StartupFailure, OnlyMissingDriverNamesLetTheRegistryTellTheDriversState) {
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
        {"not the driver's error", NOTHING, std::make_exception_ptr(screen_size_error()), driver_state::running},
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

TEST(StartupFailure, AnErrorOfAnotherKindIsShownAsItIs) {
    EXPECT_EQ(startup_failure_text(screen_size_error(), EVERYTHING), "Can't read the screen size");
}

}  // namespace
