// What a driver error tells its catcher and, through its text, the user.
#include <gtest/gtest.h>

#include "interception.h"

namespace {

TEST(DriverError, EachKindHasItsFixedText) {
    struct {
        driver_failure kind;
        win32::DWORD windows_error;
        const char* text;
    } const cases[] = {
        {driver_failure::cannot_create_device, 0, "Can't create device"},
        {driver_failure::cannot_create_device, 2, "Can't create device"},
        {driver_failure::cannot_communicate, 0, "Can't communicate with driver"},
        {driver_failure::cannot_communicate, 31, "Can't communicate with driver"},
        {driver_failure::cannot_wait, 6, "Can't wait for the driver's events"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const driver_error error(c.kind, c.windows_error);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.windows_error, c.windows_error);
        EXPECT_STREQ(error.what(), c.text);
        EXPECT_STREQ(driver_failure_text(c.kind), c.text);  // what a watch that failed reports
    }
}

}  // namespace
