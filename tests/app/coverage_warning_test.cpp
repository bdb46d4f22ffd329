// The status line's warning of devices that the driver does not reach, on the
// scenarios of each case, read from the real window.
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>

#include "gui_fixture.h"
#include "real_replies.h"
#include "scenario/scenario.h"
#include "text_bytes.h"
#include "monitor_window/monitor_window.h"
#include "device_changes/device_change_watch.h"

namespace {

const QString READY = u(u"Haz\u0131r. Taranan: 10 klavye, 10 mouse");
const QString UNREACHED_ONE = u(u" \u2014 \u26A0\uFE0F 1 cihaz s\u00fcr\u00fcc\u00fcye ula\u015fm\u0131yor");
const QString NOT_WORKING_ONE = u(u" \u2014 \u26A0\uFE0F 1 cihaz \u00e7al\u0131\u015fm\u0131yor");
const QString RESTART = u(u"Bilgisayar\u0131 yeniden ba\u015flat\u0131n: cihaz s\u00fcr\u00fcc\u00fcden \u00f6nce "
                          u"ba\u015flam\u0131\u015f ya da yuva numaralar\u0131 t\u00fckenmi\u015f");
const QString USB_KEYBOARD = QStringLiteral("USB Klavye \u2014 HID\\VID_046D&PID_C31C&MI_00");
const QString NO_KEYBOARD_NUMBER = u(u" \u2014 \u26D4 Klavye numaras\u0131 kalmad\u0131");
const QString NUMBERS_EXPLAINED =
    u(u"S\u00fcr\u00fcc\u00fc, yeniden tak\u0131lan ya da uykudan sonra yeniden ba\u011flanan her cihaza yeni ve "
      u"daha y\u00fcksek bir numara verir; kullan\u0131lan numaralar Windows yeniden ba\u015flayana dek bo\u015fa "
      u"\u00e7\u0131kmaz. Numaralar bitince yeni ba\u011flanan cihaz, bilgisayar yeniden ba\u015flat\u0131lana dek "
      u"\u00e7al\u0131\u015fmayabilir.");

emulated::scenario coverage_scenario(const char* name) {
    return emulated::read_scenario_file(std::string(VORN_COVERAGE_SCENARIOS) + "/" + name + ".json");
}

// The tooltip as a person reads it: its markup rendered, line breaks as line ends.
QString read(const QString& tooltip) {
    QTextDocument shown;
    shown.setHtml(tooltip);
    return shown.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

class CoverageWarning : public WithContext {
protected:
    // The window and the context of the machine before go first: their handles are that machine's.
    DeviceFinderWindow& open_on(const char* scenario) {
        window.reset();
        context->_destroy_context();
        start(coverage_scenario(scenario));
        return open_window();
    }
};

TEST_F(CoverageWarning, EachCaseShowsItsSummaryAndEachDeviceWithItsCause) {
    struct {
        const char* scenario;
        QString warning;
        QString tooltip;
    } const cases[] = {
        {"healthy", QString(), QString()},
        // Its ten keyboards used every number: the numbers' warning follows, and their explanation.
        {"eleven_keyboards", UNREACHED_ONE + NO_KEYBOARD_NUMBER,
         u(u"Standart PS/2 Klavye \u2014 ACPI\\PNP0303\n10 klavye yuvas\u0131n\u0131n hepsi dolu: bu cihaz "
           u"s\u00fcr\u00fcc\u00fcye ula\u015fmaz. Kullanmad\u0131\u011f\u0131n\u0131z bir klavyeyi \u00e7\u0131kar\u0131p "
           u"bilgisayar\u0131 yeniden ba\u015flat\u0131n\n") + NUMBERS_EXPLAINED},
        {"used_up_numbers", UNREACHED_ONE, USB_KEYBOARD + QLatin1Char('\n') + RESTART},
        {"built_before_driver", UNREACHED_ONE,
         QStringLiteral("HID-compliant mouse \u2014 HID\\VID_06CB&PID_CE44&Col01\n") + RESTART},
        {"identical_keyboards", UNREACHED_ONE,
         QStringLiteral("USB Klavye \u2014 HID\\VID_04D9&PID_1603&MI_00\n") + RESTART},
        {"disabled_device", NOT_WORKING_ONE,
         USB_KEYBOARD + u(u"\nWindows bu cihaz\u0131 devre d\u0131\u015f\u0131 b\u0131rakm\u0131\u015f (sorun kodu 22): "
                          u"Ayg\u0131t Y\u00f6neticisi'nden etkinle\u015ftirin")},
        {"device_with_problem", NOT_WORKING_ONE,
         USB_KEYBOARD + u(u"\nWindows bu cihazda bir sorun bildiriyor (sorun kodu 43): Ayg\u0131t "
                          u"Y\u00f6neticisi'nde cihaz\u0131n durumuna bak\u0131n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const DeviceFinderWindow& w = open_on(c.scenario);
        EXPECT_EQ(w.status->text(), READY + c.warning);
        EXPECT_EQ(read(w.status->toolTip()), c.tooltip);
        EXPECT_EQ(w.status->toolTip().isEmpty(), c.tooltip.isEmpty());
    }
}

TEST_F(CoverageWarning, ARefreshShowsWhatIsFoundNowAndNothingOnceAllIsReached) {
    DeviceFinderWindow& w = open_on("disabled_device");
    ASSERT_EQ(w.status->text(), READY + NOT_WORKING_ONE);
    // A second keyboard comes, which no slot holds: both groups, joined.
    const std::string instance = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_0B05&PID_1866&MI_00\\8&1&0&0000";
    emulated::machine::set_registry_value(instance, {"HardwareID", 7, multi_string_bytes({"HID\\VID_0B05&PID_1866&MI_00"})});
    emulated::machine::set_registry_value(instance, {"ClassGUID", 1, utf16le_z("{4d36e96b-e325-11ce-bfc1-08002be10318}")});
    w.refresh_lists();
    EXPECT_EQ(w.status->text(),
              READY + u(u" \u2014 \u26A0\uFE0F 1 cihaz s\u00fcr\u00fcc\u00fcye ula\u015fm\u0131yor, 1 cihaz "
                        u"\u00e7al\u0131\u015fm\u0131yor"));
    const QStringList lines = read(w.status->toolTip()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("? \u2014 HID\\VID_0B05&PID_1866&MI_00"));  // the unreached first
    EXPECT_EQ(lines[2], USB_KEYBOARD);

    // The user enables the one and restarts for the other: nothing is left to warn of.
    emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C31C&MI_00\\7&3b4c5d6e&0&0000",
                                          {"ConfigFlags", 4, {0, 0, 0, 0}});
    emulated::machine::set_hardware_id(3, multi_string_bytes({"HID\\VID_046D&PID_C31C&MI_00"}));
    emulated::machine::set_hardware_id(4, multi_string_bytes({"hid\\vid_0b05&pid_1866&mi_00"}));
    w.refresh_lists();
    EXPECT_EQ(w.status->text(), READY);
    EXPECT_TRUE(w.status->toolTip().isEmpty());
}

TEST_F(CoverageWarning, ADeviceIsReachedByItsSlotWhateverTheLengthOfTheSlotsReply) {
    DeviceFinderWindow& w = open_on("used_up_numbers");
    ASSERT_EQ(w.status->text(), READY + UNREACHED_ONE);
    struct {
        std::size_t size;
        bool reached;  // an odd count decodes to no ID; past 8 KiB nothing is read
    } const cases[] = {{499, false}, {500, true},  {501, false},  {502, true},  {1024, true},
                       {1025, false}, {1026, true}, {5000, true}, {8192, true}, {8194, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        emulated::machine::set_hardware_id(3, real_replies::keyboard_list_of_size(c.size));
        w.refresh_lists();
        EXPECT_EQ(w.status->text(), c.reached ? READY : READY + UNREACHED_ONE);
        EXPECT_EQ(w.status->toolTip().isEmpty(), c.reached);
    }
}

TEST_F(CoverageWarning, ARefreshAfterADeviceChangeWarnsToo) {
    DeviceFinderWindow& w = open_on("used_up_numbers");
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    // Plugged in again, the keyboard comes to a slot at last.
    emulated::machine::plug(7, multi_string_bytes({"HID\\VID_046D&PID_C31C&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD"}));
    ASSERT_TRUE(eventually([&] { return spoke.count() >= 1; }));
    EXPECT_EQ(w.status->text(), u(u"\U0001F50C Cihazlar de\u011fi\u015fti, liste yenilendi \u00B7 Device 7 tak\u0131ld\u0131"));
    EXPECT_EQ(read(w.status->toolTip()), u(u"Device 7 tak\u0131ld\u0131 \u2014 USB Klavye"));
    // It leaves again: the device is still present in the tree, on no slot.
    emulated::machine::plug(7, {});
    ASSERT_TRUE(eventually([&] { return spoke.count() >= 2; }));
    EXPECT_EQ(w.status->text(),
              u(u"\U0001F50C Cihazlar de\u011fi\u015fti, liste yenilendi \u00B7 Device 7 \u00e7\u0131kar\u0131ld\u0131") +
                  UNREACHED_ONE);
    EXPECT_EQ(read(w.status->toolTip()), u(u"Device 7 \u00e7\u0131kar\u0131ld\u0131 \u2014 USB Klavye\n") + USB_KEYBOARD +
                                             QLatin1Char('\n') + RESTART);
}

TEST_F(CoverageWarning, ARefreshKeptForATestsEndWarnsAfterTheTestsResult) {
    DeviceFinderWindow& w = open_on("used_up_numbers");
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
    // A keyboard comes to a slot while the test listens: not the one on none.
    emulated::machine::plug(5, multi_string_bytes({"HID\\VID_AAAA&PID_BBBB"}));
    ASSERT_TRUE(eventually([&] { return spoke.count() >= 1; }));
    emulated::machine::arrive(5, key_press());
    ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
    EXPECT_EQ(w.status->text(), u(u"\u2705 Ger\u00e7ek Klavye bulundu: Device 5 \u00B7 \U0001F50C liste yenilendi "
                                  u"\u00B7 Device 5 tak\u0131ld\u0131") + UNREACHED_ONE);
    EXPECT_EQ(read(w.status->toolTip()),
              u(u"Device 5 tak\u0131ld\u0131 \u2014 ?\n") + USB_KEYBOARD + QLatin1Char('\n') + RESTART);
}

// The tooltip names the devices of the warning: whatever replaces the status
// line's text without the warning takes the tooltip with it.
TEST_F(CoverageWarning, TheTooltipGoesAndComesWithItsWarning) {
    DeviceFinderWindow& w = open_on("used_up_numbers");
    const auto expect_warning = [&](bool shown) {
        EXPECT_EQ(w.status->text().endsWith(UNREACHED_ONE), shown) << w.status->text().toStdString();
        EXPECT_EQ(read(w.status->toolTip()), shown ? USB_KEYBOARD + QLatin1Char('\n') + RESTART : QString());
    };
    expect_warning(true);
    {
        SCOPED_TRACE("a test listens, then finds its keyboard");
        w.start_detect(QStringLiteral("keyboard"));
        expect_warning(false);
        ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
        expect_warning(false);
        emulated::machine::arrive(6, key_press());
        ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
        EXPECT_EQ(w.status->text(), u(u"\u2705 Ger\u00e7ek Klavye bulundu: Device 6"));
        expect_warning(false);
    }
    {
        SCOPED_TRACE("a refresh brings both back");
        w.refresh_lists();
        expect_warning(true);
    }
    {
        SCOPED_TRACE("a copy");
        w.kb_list->setCurrentRow(6);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
        QApplication::sendEvent(w.kb_list, &press);
        EXPECT_EQ(w.status->text(), u(u"\U0001F4CB Kopyaland\u0131: ACPI\\PNP0303"));
        expect_warning(false);
        w.refresh_lists();
    }
    {
        SCOPED_TRACE("a watch, and its end");
        w.start_watch(11);
        expect_warning(false);
        auto* monitor = w.findChild<MonitorWindow*>();
        ASSERT_NE(monitor, nullptr);
        monitor->close();
        ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
        EXPECT_TRUE(w.status->text().startsWith(u(u"\u23F9\uFE0F \u0130zleme bitti: Device 11")));
        expect_warning(false);
    }
}

}  // namespace
