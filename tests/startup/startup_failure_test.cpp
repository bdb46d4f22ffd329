// What a failed start-up tells the user beyond standard error.
#include <gtest/gtest.h>

#include "interception.h"
#include "screen_size.h"
#include "startup_failure.h"

namespace {

const std::string NOT_INSTALLED =
    "Interception sürücüsü kurulu değil ya da kurulduktan sonra bilgisayar yeniden başlatılmadı.";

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
        EXPECT_EQ(startup_failure_text(c.error), c.text);
    }
}

TEST(StartupFailure, AnErrorOfAnotherKindIsShownAsItIs) {
    EXPECT_EQ(startup_failure_text(screen_size_error()), "Can't read the screen size");
}

}  // namespace
