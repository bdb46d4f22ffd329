// The window in both languages, through the real window and its language
// button: every text Turkish by default, English after the button or when
// the program starts in English, and a switch that keeps the selection, the
// status line's message and a running watch. The choice is written only by
// the button: beside the program when its folder takes a file, else in the
// user's settings.
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>

#include "gui_fixture.h"
#include "language/language_settings.h"
#include "monitor_window/monitor_rows.h"
#include "monitor_window/monitor_window.h"
#include "scenario/scenario.h"
#include "speaking.h"
#include "text_bytes.h"

namespace {

// What a person reads in the window, in the order of its tree.
QStringList texts_of(DeviceFinderWindow& w) {
    QStringList texts{w.windowTitle(), w.lbl_title->text(), w.lbl_sub->text(), w.btn_language->text(),
                      w.btn_refresh->text()};
    for (QGroupBox* group : w.findChildren<QGroupBox*>()) texts << group->title();
    texts << w.btn_kb->text() << w.btn_ms->text();
    for (const char* frame : {"NotesFrame", "PickFrame"}) {
        for (QLabel* label : w.findChild<QWidget*>(QString::fromLatin1(frame))->findChildren<QLabel*>()) texts << label->text();
    }
    texts << w.status->text();
    return texts;
}

const QStringList TURKISH = {
    "VORN - Mouse & Klavye Cihaz Tespiti",
    "VORN - Mouse & Klavye Cihaz Tespiti",
    u(u"Listeden tahmin etme \u2192 Test ile dinleyip ger\u00e7ek ID\u2019yi yakala."),
    u(u"\U0001F310 EN"),
    u(u"\U0001F504 Yenile"),
    u(u"\u2328\uFE0F Klavyeler"),
    u(u"\U0001F5B1\uFE0F Mouse'lar"),
    u(u"\u2328\uFE0F Klavye Test (1 tu\u015fa bas)"),
    u(u"\U0001F5B1\uFE0F Sol T\u0131k Test (1 kez t\u0131kla)"),
    u(u"\U0001F4DD Kullan\u0131m Notlar\u0131"),
    u(u"\u2022 Sol T\u0131k Test: 1 sol t\u0131kla \u2192 event \u00fcreten Device ger\u00e7ek mouse olur."),
    u(u"\u2022 Klavye Test: 1 tu\u015fa bas \u2192 event \u00fcreten Device ger\u00e7ek klavye olur."),
    u(u"\u2022 (dup) normal: ayn\u0131 fiziksel cihaz\u0131n farkl\u0131 HID aray\u00fczleri olabilir."),
    u(u"\u2705 Se\u00e7ili Cihazlar"),
    u(u"Klavye: \u2014"),
    u(u"Mouse : \u2014"),
    u(u"Haz\u0131r. Taranan: 10 klavye, 10 mouse"),
};

const QStringList ENGLISH = {
    "VORN - Mouse & Keyboard Device Finder",
    "VORN - Mouse & Keyboard Device Finder",
    u(u"Don\u2019t guess from the list \u2192 test, listen and catch the real ID."),
    u(u"\U0001F310 TR"),
    u(u"\U0001F504 Refresh"),
    u(u"\u2328\uFE0F Keyboards"),
    u(u"\U0001F5B1\uFE0F Mice"),
    u(u"\u2328\uFE0F Keyboard Test (press 1 key)"),
    u(u"\U0001F5B1\uFE0F Left-Click Test (click once)"),
    u(u"\U0001F4DD Notes"),
    u(u"\u2022 Left-Click Test: click left once \u2192 the Device that sends the event is the real mouse."),
    u(u"\u2022 Keyboard Test: press 1 key \u2192 the Device that sends the event is the real keyboard."),
    u(u"\u2022 (dup) is normal: one physical device can have several HID interfaces."),
    u(u"\u2705 Selected Devices"),
    u(u"Keyboard: \u2014"),
    u(u"Mouse   : \u2014"),
    "Ready. Scanned: 10 keyboards, 10 mice",
};

QString read(const QString& tooltip) {
    QTextDocument shown;
    shown.setHtml(tooltip);
    return shown.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

class Language : public WithContext {
protected:
    void SetUp() override {
        WithContext::SetUp();
        ASSERT_TRUE(beside.isValid() && user.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
    }
    void TearDown() override {
        use_language(language::turkish);
        WithContext::TearDown();
    }
    DeviceFinderWindow& open_here() {
        DeviceFinderWindow& w = open_window();
        w.settings_folder = beside.path();
        return w;
    }
    static bool in_english(DeviceFinderWindow& w) { return w.btn_language->text() == u(u"\U0001F310 TR"); }
    static bool in_turkish(DeviceFinderWindow& w) { return w.btn_language->text() == u(u"\U0001F310 EN"); }
    static void switch_language(DeviceFinderWindow& w) { QTest::mouseClick(w.btn_language, Qt::LeftButton); }
    bool nothing_written() const { return QDir(beside.path()).isEmpty() && QDir(user.path()).isEmpty(); }

    QTemporaryDir beside;
    QTemporaryDir user;
};

TEST_F(Language, EveryTextIsTurkishByDefaultEnglishAfterTheButtonAndTurkishAgainAfterIt) {
    DeviceFinderWindow& w = open_here();
    EXPECT_EQ(texts_of(w), TURKISH);
    switch_language(w);
    ASSERT_TRUE(eventually([&] { return in_english(w); }));
    EXPECT_EQ(texts_of(w), ENGLISH);
    EXPECT_EQ(language_in_use(), language::english);
    switch_language(w);
    ASSERT_TRUE(eventually([&] { return in_turkish(w); }));
    EXPECT_EQ(texts_of(w), TURKISH);
}

TEST_F(Language, StartedInEnglishTheWindowSpeaksEnglishFromItsFirstText) {
    const speaking english(language::english);
    DeviceFinderWindow& w = open_here();
    EXPECT_EQ(texts_of(w), ENGLISH);
}

TEST_F(Language, RowTooltipsAndTheCoverageWarningAreSaidAgain) {
    window.reset();
    context->_destroy_context();
    start(emulated::read_scenario_file(std::string(VORN_COVERAGE_SCENARIOS) + "/used_up_numbers.json"));
    DeviceFinderWindow& w = open_here();
    EXPECT_TRUE(w.status->text().endsWith(u(u" \u2014 \u26A0\uFE0F 1 cihaz s\u00fcr\u00fcc\u00fcye ula\u015fm\u0131yor")))
        << w.status->text().toStdString();
    switch_language(w);
    ASSERT_TRUE(eventually([&] { return in_english(w); }));
    EXPECT_EQ(w.status->text(), u(u"Ready. Scanned: 10 keyboards, 10 mice \u2014 \u26A0\uFE0F 1 device is not reached by "
                                  u"the driver"));
    EXPECT_TRUE(read(w.status->toolTip()).endsWith("Restart the computer: the device started before the driver, or the "
                                                   "slot numbers are used up"))
        << read(w.status->toolTip()).toStdString();
    for (int row = 0; row < w.kb_list->count(); ++row) {
        const QString tooltip = read(w.kb_list->item(row)->toolTip());
        SCOPED_TRACE(tooltip.toStdString());
        EXPECT_FALSE(tooltip.contains(u(u"A\u00e7\u0131klaman\u0131n kayna\u011f\u0131")));
        if (tooltip.contains("Where the description comes from: ")) return;
    }
    ADD_FAILURE() << "no row says where its description comes from";
}

TEST_F(Language, ASwitchAfterATestKeepsTheSelectionAndSaysTheResultAgain) {
    DeviceFinderWindow& w = open_here();
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text().startsWith(u(u"\u2328\uFE0F Dinleniyor")); }));
    emulated::machine::arrive(3, key_press());
    ASSERT_TRUE(eventually([&] { return w.selected_keyboard_id == 3 && w.btn_kb->isEnabled(); }));
    switch_language(w);
    ASSERT_TRUE(eventually([&] { return in_english(w); }));
    EXPECT_EQ(w.selected_keyboard_id, 3);
    EXPECT_EQ(w.kb_list->currentRow(), 3);
    EXPECT_EQ(w.status->text(), u(u"\u2705 Real keyboard found: Device 3"));
    EXPECT_EQ(w.lbl_pick_kb->text(), "Keyboard: Device 3");
    EXPECT_EQ(w.lbl_pick_ms->text(), u(u"Mouse   : \u2014"));
    EXPECT_EQ(w.kb_list->count(), 10);
}

TEST_F(Language, ASwitchDuringAWatchKeepsItAndTheMonitorSpeaksTheNewLanguage) {
    emulated::machine::set_hardware_id(3, utf16le("HID\\VID_046D&PID_C31C&MI_00"));
    DeviceFinderWindow& w = open_here();
    w.selected_mouse_id = 12;
    w.start_watch(3);
    auto* monitor = w.findChild<MonitorWindow*>();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::milliseconds(GUARD_MS)));
    emulated::machine::arrive(3, key_press());
    ASSERT_TRUE(eventually([&] { return monitor->rows->rowCount() == 1; }));
    EXPECT_EQ(monitor->rows->index(0, kind_cell).data().toString(), "klavye");
    EXPECT_EQ(monitor->rows->headerData(slot_cell, Qt::Horizontal).toString(), "Cihaz");

    // The menus are closed while a watch runs, but the header's button is not.
    EXPECT_TRUE(w.btn_language->isEnabled());
    switch_language(w);
    ASSERT_TRUE(eventually([&] { return in_english(w); }));
    EXPECT_EQ(w.status->text(), u(u"\U0001F441\uFE0F Watching live: Device 3"));
    EXPECT_EQ(w.selected_mouse_id, 12);
    ASSERT_TRUE(eventually([&] { return monitor->windowTitle() == u(u"Live monitor \u2014 Device 3"); }));
    EXPECT_EQ(monitor->btn_clear->text(), u(u"\U0001F9F9 Clear"));
    EXPECT_EQ(monitor->btn_copy->text(), u(u"\U0001F4CB Copy"));
    EXPECT_EQ(monitor->rows->headerData(slot_cell, Qt::Horizontal).toString(), "Device");
    EXPECT_EQ(monitor->rows->index(0, kind_cell).data().toString(), "keyboard");
    EXPECT_EQ(monitor->rows->index(0, state_cell).data().toString(), "down");
    EXPECT_EQ(emulated::machine::filters()[3], 0xFFFF);  // still watching
    emulated::machine::arrive(3, key_release());
    ASSERT_TRUE(eventually([&] { return monitor->rows->rowCount() == 2; }));
    EXPECT_EQ(monitor->rows->index(1, state_cell).data().toString(), "up");

    monitor->close();
    ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
    EXPECT_EQ(w.status->text(), u(u"\u23F9\uFE0F Watch ended: Device 3, 2 events"));
    EXPECT_TRUE(all_filters_clear());
}

TEST_F(Language, NothingIsWrittenWithoutTheButton) {
    DeviceFinderWindow& w = open_here();
    w.refresh_lists();
    close_window();
    EXPECT_TRUE(nothing_written());
}

TEST_F(Language, TheButtonKeepsTheChoiceBesideTheProgramAndItIsReadBack) {
    DeviceFinderWindow& w = open_here();
    switch_language(w);
    ASSERT_TRUE(eventually([&] { return in_english(w); }));
    EXPECT_TRUE(QFileInfo::exists(settings_file_beside(beside.path())));
    EXPECT_TRUE(QDir(user.path()).isEmpty());
    EXPECT_EQ(saved_language(beside.path()), language::english);
    switch_language(w);
    ASSERT_TRUE(eventually([&] { return in_turkish(w); }));
    EXPECT_EQ(saved_language(beside.path()), language::turkish);
}

TEST_F(Language, AFolderThatTakesNoFileLeavesTheChoiceToTheUsersSettings) {
    DeviceFinderWindow& w = open_here();
    w.settings_folder = QStringLiteral("/proc");  // not even root makes a file there
    switch_language(w);
    ASSERT_TRUE(eventually([&] { return in_english(w); }));
    EXPECT_FALSE(QDir(user.path()).isEmpty());
    EXPECT_EQ(saved_language(QStringLiteral("/proc")), language::english);
}

}  // namespace
