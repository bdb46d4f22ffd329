// What a restart would do to the driver's filters, read from the real window:
// the danger's box once per start with its sheet and copy button, and every
// verdict in the status line's warning and its tooltip.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "coverage_words/coverage_words.h"
#include "gui_fixture.h"
#include "scenario/scenario.h"
#include "window/danger_box.h"

namespace {

const QString READY = u(u"Haz\u0131r. Taranan: 10 klavye, 10 mouse");
const QString DO_NOT_RESTART = u(u" \u2014 \u26D4 Yeniden ba\u015flatmay\u0131n");
const QString KEYBOARD_DANGER =
    u(u"\u26D4 Bilgisayar\u0131 yeniden ba\u015flatmay\u0131n: s\u0131n\u0131f\u0131n UpperFilters de\u011feri var "
      u"olmayan bir s\u00fczgeci (keyboard) adland\u0131r\u0131yor; Windows a\u00e7\u0131ld\u0131\u011f\u0131nda bu "
      u"t\u00fcrden hi\u00e7bir cihaz \u00e7al\u0131\u015fmaz. \u00d6nce a\u015fa\u011f\u0131daki kurtarma "
      u"ad\u0131mlar\u0131n\u0131 uygulay\u0131n ya da s\u00fcr\u00fcc\u00fcy\u00fc yeniden kurup d\u00fczg\u00fcnce "
      u"kald\u0131r\u0131n.");
const QString KEYBOARD_ONLY_BROKEN =
    u(u"klavye s\u00fczgeci \u00e7al\u0131\u015fm\u0131yor, mouse s\u00fczgeci \u00e7al\u0131\u015f\u0131yor");
const QString MOUSE_ONLY_BROKEN =
    u(u"klavye s\u00fczgeci \u00e7al\u0131\u015f\u0131yor, mouse s\u00fczgeci \u00e7al\u0131\u015fm\u0131yor");
const QString UNINSTALL = u(u"Kald\u0131rma tamamlanmam\u0131\u015f: bilgisayar\u0131 yeniden ba\u015flat\u0131n; "
                            u"s\u00fcr\u00fcc\u00fc o zaman tamamen gider.");
const QString INSTALL = u(u"Kurulum tamamlanmam\u0131\u015f: bilgisayar\u0131 yeniden ba\u015flat\u0131n.");

emulated::scenario health_scenario(const char* name) {
    return emulated::read_scenario_file(std::string(VORN_HEALTH_SCENARIOS) + "/" + name + ".json");
}

// The tooltip as a person reads it: its markup rendered, line breaks as line ends.
QString read(const QString& tooltip) {
    QTextDocument shown;
    shown.setHtml(tooltip);
    return shown.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

class DangerWarning : public WithContext {
protected:
    DeviceFinderWindow& open_on(const char* scenario) {
        window.reset();
        context->_destroy_context();
        start(health_scenario(scenario));
        return open_window();
    }
    // Once the event loop has run: the box comes after the window is built.
    QList<DangerBox*> boxes_after_events() {
        QTest::qWait(50);
        return window->findChildren<DangerBox*>();
    }
};

TEST_F(DangerWarning, TheDangerShowsOnceInABoxWithItsTextTheSheetAndTheCopyButton) {
    DeviceFinderWindow& w = open_on("danger_keyboard_alone");
    ASSERT_TRUE(eventually([&] { return w.findChild<DangerBox*>() != nullptr; }));
    DangerBox* box = w.findChild<DangerBox*>();
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->windowTitle(), u(u"\u26D4 Yeniden ba\u015flatmay\u0131n"));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("DangerText"))->text(), KEYBOARD_ONLY_BROKEN + '\n' + KEYBOARD_DANGER);
    const QString sheet = box->findChild<QPlainTextEdit*>(QStringLiteral("RecoverySheet"))->toPlainText();
    EXPECT_TRUE(sheet.startsWith(u(u"Kurtarma ad\u0131mlar\u0131"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral(
        "3. reg add \"HKLM\\OFFLINE\\ControlSet002\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}\" /v "
        "UpperFilters /t REG_MULTI_SZ /d \"AcmeKeyGuard\\0kbdclass\\0ZetaMacro\" /f\n")))
        << sheet.toStdString();

    // The copy entry puts the sheet on the clipboard and leaves the box open.
    EXPECT_EQ(box->copy_button->text(), u(u"\U0001F4CB Kurtarma ad\u0131mlar\u0131n\u0131 kopyala"));
    QApplication::clipboard()->clear();
    QTest::mouseClick(box->copy_button, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), sheet);
    EXPECT_TRUE(box->isVisible());

    // The status line and its tooltip say it too.
    EXPECT_EQ(w.status->text(), READY + DO_NOT_RESTART);
    // Paragraphs, each its own block of the tooltip.
    EXPECT_EQ(read(w.status->toolTip()), KEYBOARD_ONLY_BROKEN + '\n' + KEYBOARD_DANGER + '\n' + sheet);

    // Closed, and never again in this start, whatever refreshes.
    QTest::mouseClick(box->close_button, Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return w.findChild<DangerBox*>() == nullptr; }));
    w.refresh_lists();
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    EXPECT_TRUE(boxes_after_events().isEmpty());
    EXPECT_EQ(w.status->text(), READY + DO_NOT_RESTART);
}

TEST_F(DangerWarning, TheOtherVerdictsJoinTheStatusLinesWarningAndItsTooltipWithoutABox) {
    struct {
        const char* scenario;
        QString warning;
        QString tooltip;
    } const cases[] = {
        {"uninstall_mouse_alone", u(u" \u2014 \u26A0\uFE0F Kald\u0131rma tamamlanmam\u0131\u015f"),
         MOUSE_ONLY_BROKEN + '\n' + UNINSTALL},
        {"restart_to_finish_uninstall", u(u" \u2014 \u26A0\uFE0F Kald\u0131rma tamamlanmam\u0131\u015f"), UNINSTALL},
        {"install_keyboard_alone", u(u" \u2014 \u26A0\uFE0F Kurulum tamamlanmam\u0131\u015f"),
         KEYBOARD_ONLY_BROKEN + '\n' + INSTALL},
        {"no_version_resource", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const DeviceFinderWindow& w = open_on(c.scenario);
        EXPECT_EQ(w.status->text(), READY + c.warning);
        EXPECT_EQ(read(w.status->toolTip()), c.tooltip);
        EXPECT_TRUE(boxes_after_events().isEmpty());
    }
}

TEST_F(DangerWarning, ADangerThatComesWhileTheProgramRunsIsToldAtTheNextRefresh) {
    DeviceFinderWindow& w = open_on("no_version_resource");
    ASSERT_EQ(w.status->text(), READY);
    // The uninstaller takes the keyboard's service key and leaves its class entry.
    emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Services\\keyboard",
                                          {"ImagePath", 4, {0, 0, 0, 0}});
    w.refresh_lists();
    EXPECT_EQ(w.status->text(), READY + DO_NOT_RESTART);
    ASSERT_TRUE(eventually([&] { return w.findChild<DangerBox*>() != nullptr; }));
    EXPECT_EQ(w.findChildren<DangerBox*>().size(), 1);
}

}  // namespace
