// Devices that come and go while the window is open: the lists refresh by
// themselves, once for a burst of reports, never while a test listens, and
// never once the close has released the driver.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include "failed_wait.h"
#include "gui_fixture.h"
#include "text_bytes.h"
#include "device_changes/device_change_watch.h"

namespace {

const QString DEVICES_CHANGED = u(u"\U0001F50C Cihazlar de\u011fi\u015fti, liste yenilendi");
const QString REFRESHED_AFTER_TEST = u(u" \u00B7 \U0001F50C liste yenilendi");
const QString KEYBOARD_FOUND_ON_5 = u(u"\u2705 Ger\u00e7ek Klavye bulundu: Device 5");
const QString CAME_TO_5 = u(u" \u00B7 Device 5 tak\u0131ld\u0131");
constexpr std::uint32_t GET_HWID_CODE = 0x222200;

class DeviceChanges : public WithContext {
protected:
    // Hardware-ID queries since the recorder last forgot: forty a refresh.
    std::size_t hardware_id_queries() const {
        std::size_t queries = 0;
        for (const auto& call : recorded.exchanges()) queries += call.code == GET_HWID_CODE ? 1 : 0;
        return queries;
    }
    // Waits for the watch to speak, so that a refresh that should not come would have come.
    static bool watch_spoke(QSignalSpy& spy, int times) {
        return eventually([&] { return spy.count() >= times; });
    }
    static QStringList rows_of(const DeviceFinderWindow& w) {
        QStringList rows;
        for (const QListWidget* list : {w.kb_list, w.ms_list}) {
            for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
        }
        return rows;
    }
    // Nothing reached the driver, the registry or the device tree since the
    // recorder last forgot, and no call was made on a closed handle at all.
    void expect_nothing_read() const {
        EXPECT_TRUE(recorded.invalid_handle_uses().empty());
        EXPECT_TRUE(recorded.exchanges().empty());
        EXPECT_TRUE(recorded.key_opens().empty());
        EXPECT_EQ(recorded.device_listings(), 0u);
    }
};

TEST_F(DeviceChanges, APlugAndAnUnplugRefreshTheListsOnceEach) {
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    recorded.forget();
    emulated::machine::plug(3, utf16le(std::string("HID\\VID_1234&PID_5678\0", 23)));
    ASSERT_TRUE(watch_spoke(spoke, 1));
    EXPECT_EQ(w.status->text(), DEVICES_CHANGED + u(u" \u00B7 Device 3 tak\u0131ld\u0131"));
    EXPECT_TRUE(w.kb_list->item(3)->text().startsWith(u(u"Device 3 \u2014 VID_1234 PID_5678")));
    EXPECT_EQ(hardware_id_queries(), 40u);

    recorded.forget();
    emulated::machine::plug(3, {});
    ASSERT_TRUE(watch_spoke(spoke, 2));
    EXPECT_EQ(w.status->text(), DEVICES_CHANGED + u(u" \u00B7 Device 3 \u00e7\u0131kar\u0131ld\u0131"));
    EXPECT_EQ(w.kb_list->item(3)->text(), u(u"Device 3 \u2014 VID/PID ?\n?\n"));
    EXPECT_EQ(hardware_id_queries(), 40u);
}

TEST_F(DeviceChanges, ABurstOfReportsMakesOneRefresh) {
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    recorded.forget();
    for (int slot : {12, 13, 14}) emulated::machine::plug(slot, utf16le(std::string("HID\\VID_0001&PID_0002\0", 23)));
    ASSERT_TRUE(watch_spoke(spoke, 1));
    EXPECT_EQ(spoke.count(), 1);
    EXPECT_EQ(hardware_id_queries(), 40u);
    EXPECT_NE(w.ms_list->item(4)->text().indexOf(QStringLiteral("(dup)")), -1);
}

TEST_F(DeviceChanges, AChangeDuringATestWaitsForItsEndAndTheSelectionGoesWithItsDevice) {
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
    recorded.forget();
    emulated::machine::plug(5, utf16le(std::string("HID\\VID_AAAA&PID_BBBB\0", 23)));
    ASSERT_TRUE(watch_spoke(spoke, 1));
    EXPECT_EQ(hardware_id_queries(), 0u);  // the context is the worker's: no query while it listens
    EXPECT_TRUE(w.status->text().contains(QStringLiteral("Dinleniyor")));

    emulated::machine::arrive(5, key_press());
    ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
    EXPECT_EQ(w.status->text(), KEYBOARD_FOUND_ON_5 + REFRESHED_AFTER_TEST + CAME_TO_5);
    EXPECT_EQ(w.selected_keyboard_id, 5);
    EXPECT_EQ(w.kb_list->currentRow(), 5);
    EXPECT_TRUE(w.kb_list->item(5)->text().startsWith(u(u"Device 5 \u2014 VID_AAAA PID_BBBB")));
    EXPECT_EQ(hardware_id_queries(), 40u);

    // The selected device leaves: its number names nothing now, and it is no longer selected.
    recorded.forget();
    emulated::machine::plug(5, {});
    ASSERT_TRUE(watch_spoke(spoke, 2));
    EXPECT_EQ(w.selected_keyboard_id, std::nullopt);
    EXPECT_EQ(w.kb_list->currentRow(), -1);
    EXPECT_EQ(w.lbl_pick_kb->text(), u(u"Klavye: \u2014"));
    EXPECT_EQ(w.kb_list->item(5)->text(), u(u"Device 5 \u2014 VID/PID ?\n?\n"));
    EXPECT_EQ(hardware_id_queries(), 40u);
}

struct test_answer {
    const char* name;
    const char* mode;
    std::function<void(const emulated::recorder&)> answer;
    QString result;
    std::vector<std::string> handles_broken;
};

void PrintTo(const test_answer& answer, std::ostream* out) { *out << answer.name; }

class ATestsResult : public DeviceChanges, public ::testing::WithParamInterface<test_answer> {};

// The status line keeps what the test found, or why it stopped, and says that the lists were refreshed.
TEST_P(ATestsResult, StaysInFrontOfTheRefreshAfterIt) {
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    w.start_detect(QString::fromLatin1(GetParam().mode));
    ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
    emulated::machine::plug(5, utf16le(std::string("HID\\VID_AAAA&PID_BBBB\0", 23)));
    ASSERT_TRUE(watch_spoke(spoke, 1));

    handles_broken_on_purpose = GetParam().handles_broken;
    GetParam().answer(recorded);
    ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
    EXPECT_EQ(w.status->text(), GetParam().result + REFRESHED_AFTER_TEST + CAME_TO_5);
    EXPECT_TRUE(w.kb_list->item(5)->text().startsWith(u(u"Device 5 \u2014 VID_AAAA PID_BBBB")));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ATestsResult,
    ::testing::Values(
        test_answer{"a_key_press", "keyboard",
                    [](const emulated::recorder&) { emulated::machine::arrive(5, key_press()); },
                    KEYBOARD_FOUND_ON_5, {}},
        test_answer{"a_left_click", "mouse",
                    [](const emulated::recorder&) { emulated::machine::arrive(12, click()); },
                    u(u"\u2705 Ger\u00e7ek Mouse bulundu: Device 12"), {}},
        test_answer{"a_failed_wait", "mouse", fail_the_next_wait,
                    u(u"\u274C Dinleme durdu: Can't wait for the driver's events"),
                    {"WaitForMultipleObjects", "CloseHandle"}}),
    [](const ::testing::TestParamInfo<test_answer>& info) { return info.param.name; });

// The close ends the test while a refresh is kept for its end: the worker's
// finished, still queued, unlocks the controls and must leave the driver alone.
TEST_F(DeviceChanges, ARefreshKeptForATestsEndIsDroppedWhenTheCloseEndsTheTest) {
    emulated::machine::set_hardware_id(3, utf16le(std::string("HID\\VID_046D&PID_C31C&MI_00\0", 28)));
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
    emulated::machine::plug(5, utf16le(std::string("HID\\VID_AAAA&PID_BBBB\0", 23)));
    ASSERT_TRUE(watch_spoke(spoke, 1));
    const QStringList rows = rows_of(w);
    const QString status = w.status->text();

    close_window();
    recorded.forget();
    ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));  // the worker's finished has come
    expect_nothing_read();
    EXPECT_EQ(rows_of(w), rows);
    EXPECT_EQ(w.status->text(), status);
}

// A burst heard just before the close: its quiet time ends after it.
TEST_F(DeviceChanges, AChangeHeardBeforeTheCloseRefreshesNothingAfterIt) {
    emulated::machine::set_hardware_id(3, utf16le(std::string("HID\\VID_046D&PID_C31C&MI_00\0", 28)));
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    emulated::machine::plug(5, utf16le(std::string("HID\\VID_AAAA&PID_BBBB\0", 23)));
    const QStringList rows = rows_of(w);
    const QString status = w.status->text();

    close_window();
    recorded.forget();
    ASSERT_TRUE(watch_spoke(spoke, 1));
    expect_nothing_read();
    EXPECT_EQ(rows_of(w), rows);
    EXPECT_EQ(w.status->text(), status);
}

struct window_action {
    const char* name;
    QPushButton* DeviceFinderWindow::*button;
};

void PrintTo(const window_action& action, std::ostream* out) { *out << action.name; }

class AfterTheClose : public DeviceChanges, public ::testing::WithParamInterface<window_action> {};

TEST_P(AfterTheClose, TheWindowsOwnActionsTouchNothing) {
    emulated::machine::set_hardware_id(3, utf16le(std::string("HID\\VID_046D&PID_C31C&MI_00\0", 28)));
    DeviceFinderWindow& w = open_window();
    const QStringList rows = rows_of(w);
    const QString status = w.status->text();
    close_window();
    recorded.forget();
    (w.*GetParam().button)->click();
    ASSERT_TRUE(eventually([&] { return !w.det_thread || w.det_thread->isFinished(); }));
    QCoreApplication::processEvents();  // what a worker would have queued
    expect_nothing_read();
    EXPECT_EQ(rows_of(w), rows);
    EXPECT_EQ(w.status->text(), status);
    EXPECT_TRUE(w.btn_refresh->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Buttons, AfterTheClose,
                         ::testing::Values(window_action{"refresh", &DeviceFinderWindow::btn_refresh},
                                           window_action{"keyboard_test", &DeviceFinderWindow::btn_kb},
                                           window_action{"mouse_test", &DeviceFinderWindow::btn_ms}),
                         [](const ::testing::TestParamInfo<window_action>& info) { return info.param.name; });

}  // namespace
