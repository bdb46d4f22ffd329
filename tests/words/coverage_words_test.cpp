// The findings, the driver's state, the filters' verdicts and the recovery
// sheet in the user's words, compared code point for code point in Turkish,
// and in English once the translation is in use. No application exists here:
// these are the words start-up's message box says before the window.
#include <gtest/gtest.h>

#include "coverage/driver_failure_hint.h"
#include "coverage_words/coverage_words.h"
#include "interception.h"
#include "qt_text.h"
#include "speaking.h"

namespace {

finding found(device_kind kind, finding_cause cause, std::u16string description, win32::ULONG problem = 0) {
    finding made;
    made.device.kind = kind;
    made.device.hardware_ids = {u"HID\\VID_046D&PID_C31C&MI_00", u"HID_DEVICE"};
    made.device.description = std::move(description);
    made.device.problem_code = problem;
    made.cause = cause;
    return made;
}

const QString INSTALL = u(u"Kurulum tamamlanmam\u0131\u015f: bilgisayar\u0131 yeniden ba\u015flat\u0131n.");
const QString UNINSTALL = u(u"Kald\u0131rma tamamlanmam\u0131\u015f: bilgisayar\u0131 yeniden ba\u015flat\u0131n; "
                            u"s\u00fcr\u00fcc\u00fc o zaman tamamen gider.");
QString danger(const char16_t* name) {
    return u(u"\u26D4 Bilgisayar\u0131 yeniden ba\u015flatmay\u0131n: s\u0131n\u0131f\u0131n UpperFilters de\u011feri "
             u"var olmayan bir s\u00fczgeci (") +
           u(name) +
           u(u") adland\u0131r\u0131yor; Windows a\u00e7\u0131ld\u0131\u011f\u0131nda bu t\u00fcrden hi\u00e7bir cihaz "
             u"\u00e7al\u0131\u015fmaz. \u00d6nce a\u015fa\u011f\u0131daki kurtarma ad\u0131mlar\u0131n\u0131 uygulay\u0131n "
             u"ya da s\u00fcr\u00fcc\u00fcy\u00fc yeniden kurup d\u00fczg\u00fcnce kald\u0131r\u0131n.");
}
const QString NOT_INSTALLED = u(u"Interception s\u00fcr\u00fcc\u00fcs\u00fc kurulu de\u011fil.");
const QString NOT_RUNNING =
    u(u"Interception s\u00fcr\u00fcc\u00fcs\u00fc kurulu ama \u00e7al\u0131\u015fm\u0131yor: bilgisayar\u0131 yeniden "
      u"ba\u015flat\u0131n.");
const QString INCOMPLETE = u(u"Interception s\u00fcr\u00fcc\u00fcs\u00fcn\u00fcn kurulumu eksik: ");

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

TEST(CoverageWords, TheSummaryCountsEachGroupAndJoinsThem) {
    const finding one = found(device_kind::keyboard, finding_cause::restart_needed, u"USB Klavye");
    struct {
        std::size_t unreached;
        std::size_t not_working;
        QString turkish;
        QString english;
    } const cases[] = {
        {0, 0, "", ""},
        {1, 0, u(u"1 cihaz s\u00fcr\u00fcc\u00fcye ula\u015fm\u0131yor"), "1 device is not reached by the driver"},
        {0, 2, u(u"2 cihaz \u00e7al\u0131\u015fm\u0131yor"), "2 devices are not working"},
        {3, 1, u(u"3 cihaz s\u00fcr\u00fcc\u00fcye ula\u015fm\u0131yor, 1 cihaz \u00e7al\u0131\u015fm\u0131yor"),
         "3 devices are not reached by the driver, 1 device is not working"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english.toStdString());
        coverage_findings findings;
        findings.unreached.assign(c.unreached, one);
        findings.not_working.assign(c.not_working, one);
        EXPECT_EQ(findings_summary(findings), c.turkish);
        const speaking english(language::english);
        EXPECT_EQ(findings_summary(findings), c.english);
    }
}

TEST(CoverageWords, EachDeviceGetsItsNameItsFirstIdItsCauseAndWhatToDo) {
    const QString id = QStringLiteral("HID\\VID_046D&PID_C31C&MI_00");
    struct {
        finding device;
        QString turkish;
        QString english;
    } const cases[] = {
        {found(device_kind::keyboard, finding_cause::slots_full, u"USB Klavye"),
         u(u"USB Klavye \u2014 ") + id +
             u(u"\n10 klavye yuvas\u0131n\u0131n hepsi dolu: bu cihaz s\u00fcr\u00fcc\u00fcye ula\u015fmaz. "
               u"Kullanmad\u0131\u011f\u0131n\u0131z bir klavyeyi \u00e7\u0131kar\u0131p bilgisayar\u0131 yeniden "
               u"ba\u015flat\u0131n"),
         u(u"USB Klavye \u2014 ") + id +
             "\nAll 10 keyboard slots are in use: the driver does not reach this device. Unplug a keyboard you do "
             "not use and restart the computer"},
        {found(device_kind::mouse, finding_cause::slots_full, u"Fare"),
         u(u"Fare \u2014 ") + id +
             u(u"\n10 mouse yuvas\u0131n\u0131n hepsi dolu: bu cihaz s\u00fcr\u00fcc\u00fcye ula\u015fmaz. "
               u"Kullanmad\u0131\u011f\u0131n\u0131z bir mouse'u \u00e7\u0131kar\u0131p bilgisayar\u0131 yeniden "
               u"ba\u015flat\u0131n"),
         u(u"Fare \u2014 ") + id +
             "\nAll 10 mouse slots are in use: the driver does not reach this device. Unplug a mouse you do not use "
             "and restart the computer"},
        {found(device_kind::mouse, finding_cause::restart_needed, u""),
         u(u"? \u2014 ") + id +
             u(u"\nBilgisayar\u0131 yeniden ba\u015flat\u0131n: cihaz s\u00fcr\u00fcc\u00fcden \u00f6nce ba\u015flam\u0131\u015f "
               u"ya da yuva numaralar\u0131 t\u00fckenmi\u015f"),
         u(u"? \u2014 ") + id +
             "\nRestart the computer: the device started before the driver, or the slot numbers are used up"},
        {found(device_kind::keyboard, finding_cause::disabled, u"USB Klavye", 22),
         u(u"USB Klavye \u2014 ") + id +
             u(u"\nWindows bu cihaz\u0131 devre d\u0131\u015f\u0131 b\u0131rakm\u0131\u015f (sorun kodu 22): Ayg\u0131t "
               u"Y\u00f6neticisi'nden etkinle\u015ftirin"),
         u(u"USB Klavye \u2014 ") + id + "\nWindows has disabled this device (problem code 22): enable it in Device Manager"},
        {found(device_kind::keyboard, finding_cause::problem, u"USB Klavye", 43),
         u(u"USB Klavye \u2014 ") + id +
             u(u"\nWindows bu cihazda bir sorun bildiriyor (sorun kodu 43): Ayg\u0131t Y\u00f6neticisi'nde cihaz\u0131n "
               u"durumuna bak\u0131n"),
         u(u"USB Klavye \u2014 ") + id +
             "\nWindows reports a problem with this device (problem code 43): see its status in Device Manager"},
        {found(device_kind::keyboard, finding_cause::not_started, u"Ad\t%1\nvar"),
         u(u"Ad %1 var \u2014 ") + id +
             u(u"\nWindows bu cihaz\u0131 ba\u015flatmam\u0131\u015f: Ayg\u0131t Y\u00f6neticisi'nde cihaz\u0131n durumuna "
               u"bak\u0131n"),
         u(u"Ad %1 var \u2014 ") + id + "\nWindows has not started this device: see its status in Device Manager"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english.toStdString());
        EXPECT_EQ(finding_text(c.device), c.turkish);
        const speaking english(language::english);
        EXPECT_EQ(finding_text(c.device), c.english);
    }
}

TEST(CoverageWords, TheDetailsListTheUnreachedFirstThenTheDevicesNotWorking) {
    coverage_findings findings;
    findings.not_working.push_back(found(device_kind::keyboard, finding_cause::disabled, u"B", 22));
    findings.unreached.push_back(found(device_kind::mouse, finding_cause::restart_needed, u"A"));
    EXPECT_EQ(findings_details(findings), finding_text(findings.unreached[0]) + "\n" +
                                               finding_text(findings.not_working[0]));
    EXPECT_EQ(findings_details({}), "");
}

TEST(CoverageWords, TheHintForMissingDriverNamesTellsTheInstallationsApart) {
    const driver_installation nothing{};
    const driver_installation everything{true, true, true, true};
    struct {
        const char* what;
        driver_installation installation;
        QString turkish;
        QString english;
    } const cases[] = {
        {"nothing installed", nothing, NOT_INSTALLED, "The Interception driver is not installed."},
        {"installed, not restarted", everything, NOT_RUNNING,
         "The Interception driver is installed but not running: restart the computer."},
        {"no mouse service", {true, false, true, true}, INCOMPLETE + "mouse hizmeti (Services\\mouse, mouse.sys).",
         "The Interception driver's installation is incomplete; missing: the mouse service (Services\\mouse, mouse.sys)."},
        {"no keyboard service", {false, true, true, true},
         INCOMPLETE + "keyboard hizmeti (Services\\keyboard, keyboard.sys).",
         "The Interception driver's installation is incomplete; missing: the keyboard service (Services\\keyboard, "
         "keyboard.sys)."},
        {"a service without its class filter", {true, true, false, true},
         INCOMPLETE + u(u"klavye s\u0131n\u0131f\u0131n\u0131n UpperFilters de\u011ferinde keyboard."),
         "The Interception driver's installation is incomplete; missing: keyboard in the keyboard class's "
         "UpperFilters."},
        {"filters only", {false, false, true, true},
         INCOMPLETE + "keyboard hizmeti (Services\\keyboard, keyboard.sys), mouse hizmeti (Services\\mouse, mouse.sys).",
         "The Interception driver's installation is incomplete; missing: the keyboard service (Services\\keyboard, "
         "keyboard.sys), the mouse service (Services\\mouse, mouse.sys)."},
        {"one service alone", {true, false, false, false},
         INCOMPLETE + u(u"mouse hizmeti (Services\\mouse, mouse.sys), klavye s\u0131n\u0131f\u0131n\u0131n UpperFilters "
                        u"de\u011ferinde keyboard, mouse s\u0131n\u0131f\u0131n\u0131n UpperFilters de\u011ferinde mouse."),
         "The Interception driver's installation is incomplete; missing: the mouse service (Services\\mouse, "
         "mouse.sys), keyboard in the keyboard class's UpperFilters, mouse in the mouse class's UpperFilters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool in_english : {false, true}) {
            const speaking spoken(in_english ? language::english : language::turkish);
            for (const win32::DWORD error : {2u, 3u}) {
                const driver_state state = driver_state_after(
                    driver_error(driver_failure::cannot_create_device, error, 0), c.installation, false);
                EXPECT_EQ(driver_error_hint(state, error, c.installation), in_english ? c.english : c.turkish);
            }
            // A driver that is there says nothing of the registry: refused access is named, the rest is not.
            EXPECT_EQ(driver_error_hint(driver_state::failing, 5, c.installation),
                      in_english ? QStringLiteral("Access to the Interception driver was denied.")
                                 : u(u"Interception s\u00fcr\u00fcc\u00fcs\u00fcne eri\u015fim reddedildi."));
            EXPECT_EQ(driver_error_hint(driver_state::failing, 2, c.installation), "");
            EXPECT_EQ(driver_error_hint(driver_state::failing, 31, c.installation), "");
        }
    }
}

TEST(CoverageWords, ARunningDriverNeedsNoHint) { EXPECT_EQ(driver_state_hint(driver_state::running, {}), ""); }

TEST(HealthWords, EachVerdictsTextIsTheOneUsersRead) {
    const driver_installation all{true, true, true, true};
    EXPECT_EQ(verdict_text(filter_verdict::ok, filter_kind::keyboard, all), "");
    EXPECT_EQ(verdict_text(filter_verdict::restart_to_finish_install, filter_kind::keyboard, all), INSTALL);
    EXPECT_EQ(verdict_text(filter_verdict::restart_to_finish_uninstall, filter_kind::mouse, all), UNINSTALL);
    EXPECT_EQ(verdict_text(filter_verdict::danger_missing_file, filter_kind::keyboard, all), danger(u"keyboard"));
    EXPECT_EQ(verdict_text(filter_verdict::danger_missing_file, filter_kind::mouse, all), danger(u"mouse"));
    EXPECT_EQ(verdict_text(filter_verdict::not_installed, filter_kind::mouse, {}), NOT_INSTALLED);
    EXPECT_EQ(verdict_text(filter_verdict::incomplete, filter_kind::mouse, {true, true, true, false}),
              INCOMPLETE + u(u"mouse s\u0131n\u0131f\u0131n\u0131n UpperFilters de\u011ferinde mouse."));
    const speaking english(language::english);
    EXPECT_EQ(verdict_text(filter_verdict::restart_to_finish_install, filter_kind::keyboard, all),
              "The installation is not finished: restart the computer.");
    EXPECT_EQ(verdict_text(filter_verdict::danger_missing_file, filter_kind::mouse, all),
              u(u"\u26D4 Do not restart the computer: the class's UpperFilters names a filter that does not exist "
                u"(mouse); when Windows starts, no device of this kind will work. First follow the recovery steps "
                u"below, or install the driver again and remove it properly."));
}

// Whatever the verdict, --check's lines say it, and the details say every one that is not ok.
TEST(HealthWords, TheReportAndTheDetailsSayEveryVerdictInBothLanguages) {
    const driver_installation installations[] = {{}, {true, false, false, false}, {true, true, true, true}};
    for (const bool in_english : {false, true}) {
        const speaking spoken(in_english ? language::english : language::turkish);
        for (const driver_installation& installation : installations) {
            for (const bool named : {false, true}) {
                for (const bool file : {false, true}) {
                    for (const service_state service : {service_state::running, service_state::stopped,
                                                        service_state::absent}) {
                        driver_health health;
                        health.installation = installation;
                        health.keyboard = reading(filter_kind::keyboard, named, file, service);
                        const filter_verdict verdict = verdict_of(health.keyboard, installation);
                        SCOPED_TRACE(verdict_code(verdict));
                        const QString said = verdict_text(verdict, filter_kind::keyboard, installation);
                        EXPECT_TRUE(filter_report(health.keyboard, installation).contains(said));
                        EXPECT_TRUE(said.isEmpty() || health_details(health).contains(said));
                    }
                }
            }
        }
    }
}

TEST(HealthWords, OneFilterFineAndTheOtherNotSaysBothThenEachTextOnce) {
    const driver_installation all{true, true, true, true};
    struct {
        const char* what;
        filter_reading keyboard;
        filter_reading mouse;
        QString details;
        QString summary;
    } const cases[] = {
        {"both fine", reading(filter_kind::keyboard, true, true, service_state::running),
         reading(filter_kind::mouse, true, true, service_state::running), "", ""},
        {"the mouse's uninstall unfinished", reading(filter_kind::keyboard, true, true, service_state::running),
         reading(filter_kind::mouse, false, true, service_state::running),
         u(u"klavye s\u00fczgeci \u00e7al\u0131\u015f\u0131yor, mouse s\u00fczgeci \u00e7al\u0131\u015fm\u0131yor\n") +
             UNINSTALL,
         u(u"Kald\u0131rma tamamlanmam\u0131\u015f")},
        {"the keyboard's file gone", reading(filter_kind::keyboard, true, false, service_state::running),
         reading(filter_kind::mouse, true, true, service_state::running),
         u(u"klavye s\u00fczgeci \u00e7al\u0131\u015fm\u0131yor, mouse s\u00fczgeci \u00e7al\u0131\u015f\u0131yor\n") +
             danger(u"keyboard"),
         ""},
        {"both installed, neither started: said once", reading(filter_kind::keyboard, true, true, service_state::stopped),
         reading(filter_kind::mouse, true, true, service_state::absent), INSTALL,
         u(u"Kurulum tamamlanmam\u0131\u015f")},
        {"two verdicts", reading(filter_kind::keyboard, true, false, service_state::stopped),
         reading(filter_kind::mouse, true, true, service_state::stopped), danger(u"keyboard") + "\n" + INSTALL,
         u(u"Kurulum tamamlanmam\u0131\u015f")},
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
    driver_health health;
    health.keyboard = reading(filter_kind::keyboard, true, true, service_state::running);
    health.mouse = reading(filter_kind::mouse, false, true, service_state::running);
    health.installation = all;
    const speaking english(language::english);
    EXPECT_EQ(health_details(health),
              "the keyboard filter works, the mouse filter does not\nThe removal is not finished: restart the "
              "computer; the driver is then gone for good.");
    EXPECT_EQ(health_summary(health), "Removal not finished");
}

TEST(HealthWords, TheSheetLoadsTheHiveWritesEachClassAndSaysHowToFindTheSystemDrive) {
    recovery_sheet sheet;
    sheet.windows_directory = u"C:\\Windows";
    sheet.control_set = 2;
    sheet.fixes = {{filter_kind::keyboard, {u"AcmeKeyGuard", u"kbdclass", u"ZetaMacro"}, true},
                   {filter_kind::mouse, {}, true}};
    const QString commands =
        u(u"2. reg load HKLM\\OFFLINE C:\\Windows\\System32\\config\\SYSTEM\n"
          u"3. reg add \"HKLM\\OFFLINE\\ControlSet002\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}\" "
          u"/v UpperFilters /t REG_MULTI_SZ /d \"AcmeKeyGuard\\0kbdclass\\0ZetaMacro\" /f\n"
          u"4. reg delete \"HKLM\\OFFLINE\\ControlSet002\\Control\\Class\\{4d36e96f-e325-11ce-bfc1-08002be10318}\" "
          u"/v UpperFilters /f\n"
          u"5. reg unload HKLM\\OFFLINE\n");
    EXPECT_EQ(recovery_text(sheet),
              u(u"Kurtarma ad\u0131mlar\u0131 (program hi\u00e7bir \u015feyi kendisi de\u011fi\u015ftirmez):\n"
                u"1. Windows Kurtarma Ortam\u0131'nda komut istemini a\u00e7\u0131n: Sorun Gider \u2192 Geli\u015fmi\u015f "
                u"se\u00e7enekler \u2192 Komut \u0130stemi.\n") +
                  commands +
                  u(u"Kurtarma ortam\u0131 sistem s\u00fcr\u00fcc\u00fcs\u00fcn\u00fc ba\u015fka bir harfle "
                    u"g\u00f6sterebilir: dir C:\\Windows klas\u00f6r\u00fc g\u00f6stermezse s\u0131radaki harfi deneyin "
                    u"(dir D:\\Windows) ve komutlarda buldu\u011funuz harfi kullan\u0131n."));
    const speaking english(language::english);
    EXPECT_EQ(recovery_text(sheet),
              u(u"Recovery steps (the program changes nothing itself):\n"
                u"1. Open the command prompt in the Windows Recovery Environment: Troubleshoot \u2192 Advanced "
                u"options \u2192 Command Prompt.\n") +
                  commands +
                  "The recovery environment may show the system drive under another letter: if dir C:\\Windows does "
                  "not show the folder, try the next letter (dir D:\\Windows) and use the letter you found in the "
                  "commands.");
}

TEST(HealthWords, WithoutTheControlSetTheSheetAsksForItAndAnUnwritableClassGoesByRegedit) {
    recovery_sheet sheet;
    sheet.windows_directory = u"E:\\WINDOWS";
    sheet.fixes = {{filter_kind::keyboard, {u"Acme\"Guard", u"kbdclass"}, false}};
    const QString text = recovery_text(sheet);
    EXPECT_TRUE(text.contains("2. reg load HKLM\\OFFLINE E:\\WINDOWS\\System32\\config\\SYSTEM\n"
                              "3. reg query HKLM\\OFFLINE\\Select /v Current"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u(u"4. regedit'i a\u00e7\u0131n ve HKEY_LOCAL_MACHINE\\OFFLINE\\ControlSet001\\Control\\"
                                u"Class\\{4d36e96b-e325-11ce-bfc1-08002be10318} anahtar\u0131n\u0131n UpperFilters "
                                u"de\u011ferinden yaln\u0131zca keyboard sat\u0131r\u0131n\u0131 silin")))
        << text.toStdString();
    EXPECT_FALSE(text.contains("reg add"));
    EXPECT_TRUE(text.contains("(dir F:\\WINDOWS)")) << text.toStdString();
    const speaking english(language::english);
    EXPECT_TRUE(recovery_text(sheet).contains(
        "4. open regedit and delete only the keyboard line from the UpperFilters value of the key "
        "HKEY_LOCAL_MACHINE\\OFFLINE\\ControlSet001\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}"));
}

TEST(HealthWords, TheStartUpHintNamesTheVerdictsOfADriverThatIsNotThere) {
    constexpr driver_state NOT_THERE = driver_state::installed_not_running;
    driver_health health;
    health.installation = {true, true, true, true};
    health.windows_directory = u"C:\\Windows";
    health.keyboard = reading(filter_kind::keyboard, true, true, service_state::stopped);
    health.mouse = reading(filter_kind::mouse, true, true, service_state::stopped);
    EXPECT_EQ(driver_error_hint(NOT_THERE, 2, health), INSTALL);
    // A driver that is there and fails says what it said, whatever a restart would do.
    EXPECT_EQ(driver_error_hint(driver_state::failing, 5, health),
              u(u"Interception s\u00fcr\u00fcc\u00fcs\u00fcne eri\u015fim reddedildi."));
    health.keyboard.file_exists = false;
    EXPECT_EQ(driver_error_hint(driver_state::failing, 2, health), "");
    const QString hint = driver_error_hint(NOT_THERE, 3, health);
    EXPECT_EQ(hint.left(hint.indexOf("\n\n")), danger(u"keyboard") + "\n" + INSTALL);
    EXPECT_TRUE(hint.contains("\n\n" + u(u"Kurtarma ad\u0131mlar\u0131"))) << hint.toStdString();
    // Both filters fine while the names are missing: what the registry's parts say.
    health.keyboard = reading(filter_kind::keyboard, true, true, service_state::running);
    health.mouse = reading(filter_kind::mouse, true, true, service_state::running);
    EXPECT_EQ(driver_error_hint(NOT_THERE, 2, health), driver_error_hint(NOT_THERE, 2, health.installation));
}

TEST(HealthWords, EachFiltersReportGivesItsFileItsServiceAndItsClassesList) {
    filter_reading keyboard = reading(filter_kind::keyboard, true, true, service_state::running);
    keyboard.file_size = 12288;
    keyboard.version = file_version{1, 0, 1, 0};
    keyboard.start = 1;
    filter_reading mouse = filter_reading::of(filter_kind::mouse);
    const driver_installation all{true, true, true, true};
    EXPECT_EQ(filter_report(keyboard, all),
              u(u"Klavye s\u00fczgeci (keyboard): \u00e7al\u0131\u015f\u0131yor\n"
                u"  Dosya: C:\\Windows\\System32\\drivers\\keyboard.sys, 12288 bayt, s\u00fcr\u00fcm 1.0.1.0\n"
                u"  Hizmet: \u00e7al\u0131\u015f\u0131yor, Start 1\n"
                u"  UpperFilters: keyboard, kbdclass"));
    const speaking english(language::english);
    EXPECT_EQ(filter_report(keyboard, all),
              "Keyboard filter (keyboard): working\n"
              "  File: C:\\Windows\\System32\\drivers\\keyboard.sys, 12288 bytes, version 1.0.1.0\n"
              "  Service: running, Start 1\n"
              "  UpperFilters: keyboard, kbdclass");
    EXPECT_EQ(filter_report(mouse, {}),
              "Mouse filter (mouse): The Interception driver is not installed.\n"
              "  File: no ImagePath in the Services\\mouse key\n"
              "  Service: absent\n"
              "  UpperFilters: (no value)");
}

}  // namespace
