// What a failed start-up tells the user beyond standard error.
#include <gtest/gtest.h>

#include "interception.h"
#include "startup_failure.h"

namespace {

const std::string NOT_INSTALLED =
    "Interception sürücüsü kurulu değil ya da kurulduktan sonra bilgisayar yeniden başlatılmadı.";

TEST(StartupFailure, TheMessageGivesTheHintThatTheWindowsErrorSupports) {
    struct {
        driver_error error;
        std::string text;
    } const cases[] = {
        {driver_error(CANT_CREATE_DEVICE, 2), "Can't create device\n\n" + NOT_INSTALLED + "\n\nWindows hata kodu: 2"},
        {driver_error(CANT_CREATE_DEVICE, 3), "Can't create device\n\n" + NOT_INSTALLED + "\n\nWindows hata kodu: 3"},
        {driver_error(CANT_CREATE_DEVICE, 5),
         "Can't create device\n\nInterception sürücüsüne erişim reddedildi.\n\nWindows hata kodu: 5"},
        {driver_error(CANT_COMMUNICATE, 31), "Can't communicate with driver\n\nWindows hata kodu: 31"},
        {driver_error(CANT_CREATE_DEVICE), "Can't create device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.windows_error);
        EXPECT_EQ(startup_failure_text(c.error), c.text);
    }
}

TEST(StartupFailure, AnErrorOfAnotherKindIsShownAsItIs) {
    EXPECT_EQ(startup_failure_text(std::runtime_error("Can't read the screen size")), "Can't read the screen size");
}

}  // namespace
