// What a failed open of the driver tells the user beyond standard error.
#include <gtest/gtest.h>

#include "console/driver_failure_report.h"
#include "interception.h"
#include "startup/screen_size.h"

namespace {

const std::string HINT = "Interception sürücüsü kurulu değil.";

TEST(DriverFailureReport, TheBoxGivesTheErrorTheHintAndTheWindowsError) {
    struct {
        driver_error error;
        std::string hint;
        std::string text;
    } const cases[] = {
        {driver_error(driver_failure::cannot_create_device, 2), HINT,
         "Can't create device\n\n" + HINT + "\n\nWindows hata kodu: 2"},
        {driver_error(driver_failure::cannot_communicate, 31), "", "Can't communicate with driver\n\nWindows hata kodu: 31"},
        // Without a Windows error there is nothing the hint could rest on.
        {driver_error(driver_failure::cannot_create_device), HINT, "Can't create device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.windows_error);
        EXPECT_EQ(failure_box_text(c.error, c.hint), c.text);
    }
}

TEST(DriverFailureReport, AnErrorOfAnotherKindIsShownAsItIs) {
    EXPECT_EQ(failure_box_text(screen_size_error(), HINT), "Can't read the screen size");
}

}  // namespace
