// The filters' verdicts and the recovery sheet in the user's words, compared
// code point for code point.
#include <gtest/gtest.h>

#include <string>

#include "coverage/coverage_text.h"
#include "coverage/driver_failure_hint.h"
#include "utf.h"

namespace {

// The texts written with escapes, so that each code point shows.
std::string u8(const char16_t* text) { return utf::utf8_from_utf16(text); }

const std::string INSTALL = u8(u"Kurulum tamamlanmam\u0131\u015f: bilgisayar\u0131 yeniden ba\u015flat\u0131n.");
const std::string UNINSTALL = u8(u"Kald\u0131rma tamamlanmam\u0131\u015f: bilgisayar\u0131 yeniden ba\u015flat\u0131n; "
                                 u"s\u00fcr\u00fcc\u00fc o zaman tamamen gider.");
std::string danger(const char16_t* name) {
    return u8(u"\u26D4 Bilgisayar\u0131 yeniden ba\u015flatmay\u0131n: s\u0131n\u0131f\u0131n UpperFilters de\u011feri "
              u"var olmayan bir s\u00fczgeci (") +
           u8(name) +
           u8(u") adland\u0131r\u0131yor; Windows a\u00e7\u0131ld\u0131\u011f\u0131nda bu t\u00fcrden hi\u00e7bir cihaz "
              u"\u00e7al\u0131\u015fmaz. \u00d6nce a\u015fa\u011f\u0131daki kurtarma ad\u0131mlar\u0131n\u0131 uygulay\u0131n "
              u"ya da s\u00fcr\u00fcc\u00fcy\u00fc yeniden kurup d\u00fczg\u00fcnce kald\u0131r\u0131n.");
}
const std::string NOT_INSTALLED = u8(u"Interception s\u00fcr\u00fcc\u00fcs\u00fc kurulu de\u011fil.");

filter_reading reading(filter_kind kind, bool named, bool file, service_state service) {
    filter_reading filter = filter_reading::of(kind);
    const std::u16string name = filter_name(kind);
    filter.image_path = u"\\SystemRoot\\System32\\drivers\\" + name + u".sys";
    filter.file = u"C:\\Windows\\System32\\drivers\\" + name + u".sys";
    filter.file_exists = file;
    filter.service = service;
    filter.upper_filters = named ? std::vector<std::u16string>{name, u"kbdclass"} : std::vector<std::u16string>{u"kbdclass"};
    return filter;
}

TEST(HealthText, EachVerdictsTextIsTheOneUsersRead) {
    const driver_installation all{true, true, true, true};
    EXPECT_EQ(verdict_text(filter_verdict::ok, filter_kind::keyboard, all), "");
    EXPECT_EQ(verdict_text(filter_verdict::restart_to_finish_install, filter_kind::keyboard, all), INSTALL);
    EXPECT_EQ(verdict_text(filter_verdict::restart_to_finish_uninstall, filter_kind::mouse, all), UNINSTALL);
    EXPECT_EQ(verdict_text(filter_verdict::danger_missing_file, filter_kind::keyboard, all), danger(u"keyboard"));
    EXPECT_EQ(verdict_text(filter_verdict::danger_missing_file, filter_kind::mouse, all), danger(u"mouse"));
    EXPECT_EQ(verdict_text(filter_verdict::not_installed, filter_kind::mouse, {}), NOT_INSTALLED);
    EXPECT_EQ(verdict_text(filter_verdict::incomplete, filter_kind::mouse, {true, true, true, false}),
              u8(u"Interception s\u00fcr\u00fcc\u00fcs\u00fcn\u00fcn kurulumu eksik: mouse s\u0131n\u0131f\u0131n\u0131n "
                 u"UpperFilters de\u011ferinde mouse."));
}

TEST(HealthText, OneFilterFineAndTheOtherNotSaysBothThenEachTextOnce) {
    const driver_installation all{true, true, true, true};
    struct {
        const char* what;
        filter_reading keyboard;
        filter_reading mouse;
        std::string details;
        std::string summary;
    } const cases[] = {
        {"both fine", reading(filter_kind::keyboard, true, true, service_state::running),
         reading(filter_kind::mouse, true, true, service_state::running), "", ""},
        {"the mouse's uninstall unfinished", reading(filter_kind::keyboard, true, true, service_state::running),
         reading(filter_kind::mouse, false, true, service_state::running),
         u8(u"klavye s\u00fczgeci \u00e7al\u0131\u015f\u0131yor, mouse s\u00fczgeci \u00e7al\u0131\u015fm\u0131yor\n") +
             UNINSTALL,
         u8(u"Kald\u0131rma tamamlanmam\u0131\u015f")},
        {"the keyboard's file gone", reading(filter_kind::keyboard, true, false, service_state::running),
         reading(filter_kind::mouse, true, true, service_state::running),
         u8(u"klavye s\u00fczgeci \u00e7al\u0131\u015fm\u0131yor, mouse s\u00fczgeci \u00e7al\u0131\u015f\u0131yor\n") +
             danger(u"keyboard"),
         ""},
        {"both installed, neither started: said once", reading(filter_kind::keyboard, true, true, service_state::stopped),
         reading(filter_kind::mouse, true, true, service_state::absent), INSTALL,
         u8(u"Kurulum tamamlanmam\u0131\u015f")},
        {"two verdicts", reading(filter_kind::keyboard, true, false, service_state::stopped),
         reading(filter_kind::mouse, true, true, service_state::stopped), danger(u"keyboard") + "\n" + INSTALL,
         u8(u"Kurulum tamamlanmam\u0131\u015f")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver_health health;
        health.keyboard = c.keyboard;
        health.mouse = c.mouse;
        health.installation = all;
        EXPECT_EQ(health_details(health), c.details);
        EXPECT_EQ(health_summary(health), c.summary);
    }
}

TEST(HealthText, TheSheetLoadsTheHiveWritesEachClassAndSaysHowToFindTheSystemDrive) {
    recovery_sheet sheet;
    sheet.windows_directory = u"C:\\Windows";
    sheet.control_set = 2;
    sheet.fixes = {{filter_kind::keyboard, {u"AcmeKeyGuard", u"kbdclass", u"ZetaMacro"}, true},
                   {filter_kind::mouse, {}, true}};
    EXPECT_EQ(recovery_text(sheet),
              u8(u"Kurtarma ad\u0131mlar\u0131 (program hi\u00e7bir \u015feyi kendisi de\u011fi\u015ftirmez):\n"
                 u"1. Windows Kurtarma Ortam\u0131'nda komut istemini a\u00e7\u0131n: Sorun Gider \u2192 Geli\u015fmi\u015f "
                 u"se\u00e7enekler \u2192 Komut \u0130stemi.\n"
                 u"2. reg load HKLM\\OFFLINE C:\\Windows\\System32\\config\\SYSTEM\n"
                 u"3. reg add \"HKLM\\OFFLINE\\ControlSet002\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}\" "
                 u"/v UpperFilters /t REG_MULTI_SZ /d \"AcmeKeyGuard\\0kbdclass\\0ZetaMacro\" /f\n"
                 u"4. reg delete \"HKLM\\OFFLINE\\ControlSet002\\Control\\Class\\{4d36e96f-e325-11ce-bfc1-08002be10318}\" "
                 u"/v UpperFilters /f\n"
                 u"5. reg unload HKLM\\OFFLINE\n"
                 u"Kurtarma ortam\u0131 sistem s\u00fcr\u00fcc\u00fcs\u00fcn\u00fc ba\u015fka bir harfle g\u00f6sterebilir: "
                 u"dir C:\\Windows klas\u00f6r\u00fc g\u00f6stermezse s\u0131radaki harfi deneyin (dir D:\\Windows) ve "
                 u"komutlarda buldu\u011funuz harfi kullan\u0131n."));
}

TEST(HealthText, WithoutTheControlSetTheSheetAsksForItAndAnUnwritableClassGoesByRegedit) {
    recovery_sheet sheet;
    sheet.windows_directory = u"E:\\WINDOWS";
    sheet.fixes = {{filter_kind::keyboard, {u"Acme\"Guard", u"kbdclass"}, false}};
    const std::string text = recovery_text(sheet);
    EXPECT_NE(text.find("2. reg load HKLM\\OFFLINE E:\\WINDOWS\\System32\\config\\SYSTEM\n"
                        "3. reg query HKLM\\OFFLINE\\Select /v Current"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(u8(u"4. regedit'i a\u00e7\u0131n ve HKEY_LOCAL_MACHINE\\OFFLINE\\ControlSet001\\Control\\Class\\"
                           u"{4d36e96b-e325-11ce-bfc1-08002be10318} anahtar\u0131n\u0131n UpperFilters de\u011ferinden "
                           u"yaln\u0131zca keyboard sat\u0131r\u0131n\u0131 silin")),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("reg add"), std::string::npos);
    EXPECT_NE(text.find("(dir F:\\WINDOWS)"), std::string::npos) << text;
}

TEST(HealthText, TheStartUpHintNamesTheVerdictsOfADriverThatIsNotThere) {
    constexpr driver_state NOT_THERE = driver_state::installed_not_running;
    driver_health health;
    health.installation = {true, true, true, true};
    health.windows_directory = u"C:\\Windows";
    health.keyboard = reading(filter_kind::keyboard, true, true, service_state::stopped);
    health.mouse = reading(filter_kind::mouse, true, true, service_state::stopped);
    EXPECT_EQ(driver_error_hint(NOT_THERE, 2, health), INSTALL);
    // A driver that is there and fails says what it said, whatever a restart would do.
    EXPECT_EQ(driver_error_hint(driver_state::failing, 5, health),
              u8(u"Interception s\u00fcr\u00fcc\u00fcs\u00fcne eri\u015fim reddedildi."));
    health.keyboard.file_exists = false;
    EXPECT_EQ(driver_error_hint(driver_state::failing, 2, health), "");
    const std::string hint = driver_error_hint(NOT_THERE, 3, health);
    EXPECT_EQ(hint.substr(0, hint.find("\n\n")), danger(u"keyboard") + "\n" + INSTALL);
    EXPECT_NE(hint.find("\n\n" + u8(u"Kurtarma ad\u0131mlar\u0131")), std::string::npos) << hint;
    // Both filters fine while the names are missing: what the registry's parts say.
    health.keyboard = reading(filter_kind::keyboard, true, true, service_state::running);
    health.mouse = reading(filter_kind::mouse, true, true, service_state::running);
    EXPECT_EQ(driver_error_hint(NOT_THERE, 2, health), driver_error_hint(NOT_THERE, 2, health.installation));
}

}  // namespace
