// What the message box of a driver that cannot be opened says beyond the
// driver's own text, and the program's first line, in both languages.
#include <gtest/gtest.h>

#include "console_words/console_words.h"
#include "interception.h"
#include "qt_text.h"
#include "speaking.h"
#include "startup/screen_size.h"
#include "startup_words/startup_words.h"

namespace {

const QString HINT = u(u"Interception s\u00fcr\u00fcc\u00fcs\u00fc kurulu de\u011fil.");

TEST(ConsoleWords, TheBoxGivesTheErrorTheHintAndTheWindowsError) {
    struct {
        driver_error error;
        QString hint;
        QString turkish;
        QString english;
    } const cases[] = {
        {driver_error(driver_failure::cannot_create_device, 2), HINT,
         "Can't create device\n\n" + HINT + "\n\nWindows hata kodu: 2", "Can't create device\n\n" + HINT +
                                                                          "\n\nWindows error code: 2"},
        {driver_error(driver_failure::cannot_communicate, 31), "", "Can't communicate with driver\n\nWindows hata kodu: 31",
         "Can't communicate with driver\n\nWindows error code: 31"},
        // Without a Windows error there is nothing the hint could rest on.
        {driver_error(driver_failure::cannot_create_device), HINT, "Can't create device", "Can't create device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.windows_error);
        EXPECT_EQ(failure_box_text(c.error, c.hint), c.turkish);
        const speaking english(language::english);
        EXPECT_EQ(failure_box_text(c.error, c.hint), c.english);
    }
}

TEST(ConsoleWords, AnErrorOfAnotherKindIsShownAsItIs) {
    EXPECT_EQ(failure_box_text(screen_size_error(), HINT), "Can't read the screen size");
}

TEST(ConsoleWords, TheBoxIsCalledAsTheWindow) {
    const driver_error error(driver_failure::cannot_create_device);
    EXPECT_EQ(driver_failure_words(error).caption, "VORN - Mouse & Klavye Cihaz Tespiti");
    const speaking english(language::english);
    EXPECT_EQ(driver_failure_words(error).caption, "VORN - Mouse & Keyboard Device Finder");
}

TEST(StartupWords, TheFirstLineNamesTheScreensSize) {
    EXPECT_EQ(screen_line({1920, 1080}), u(u"Ekran \u00e7\u00f6z\u00fcn\u00fcrl\u00fc\u011f\u00fc: 1920, 1080"));
    const speaking english(language::english);
    EXPECT_EQ(screen_line({1366, 768}), "Screen resolution: 1366, 768");
}

}  // namespace
