// Detection: the worker on its own, and the window's test buttons around it.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

#include "consts.h"
#include "detection/detect_thread.h"
#include "failed_wait.h"
#include "gui_fixture.h"
#include "raw_strokes.h"
#include "slot_order.h"
#include "window/status_message.h"

namespace {

const QString KEYBOARD_LISTENING = u(u"\u2328\uFE0F Dinleniyor... GER\u00c7EK klavyeden 1 tu\u015fa bas.");
const QString MOUSE_LISTENING = u(u"\U0001F5B1\uFE0F Dinleniyor... GER\u00c7EK mouse ile 1 kez SOL TIK yap.");
const QString LISTENING_STARTED = u(u"Dinleme ba\u015flad\u0131... (\u0130\u015flem bitince otomatik se\u00e7ilecek)");
const QString FILTER_REFUSED = u(u"\u274C Dinleme ba\u015flat\u0131lamad\u0131: Can't communicate with driver");
const QString WAIT_FAILED = u(u"\u274C Dinleme durdu: Can't wait for the driver's events");
const QString SEND_REFUSED = u(u"\u274C Dinleme durdu: Can't communicate with driver");

// One worker run, with everything it emitted.
struct run_record {
    QStringList infos;
    std::vector<std::pair<QString, int>> detections;
};

class Worker : public WithContext {
protected:
    // Starts a worker; `user` acts once the worker listens, on the test thread.
    run_record run(const QString& mode, const std::function<void()>& user = {}) {
        DetectThread worker(mode);
        QObject here;  // receives on this thread, as the window would
        run_record record;
        bool finished = false;
        QObject::connect(&worker, &DetectThread::info, &here, [&](DetectThread::news news, const QString& driver_text) {
            record.infos << status_text(status_message::of(news, driver_text));  // as the status line says it
            if (user && record.infos.size() == 1) user();
        });
        QObject::connect(&worker, &DetectThread::detected, &here,
                         [&](const QString& kind, int dev_id) { record.detections.emplace_back(kind, dev_id); });
        QObject::connect(&worker, &QThread::finished, &here, [&] { finished = true; });
        worker.start();
        EXPECT_TRUE(eventually([&] { return finished; }));
        worker.wait();
        return record;
    }

    // Holds strokes before a test starts, as if the user pressed while the driver filtered.
    void hold_beforehand(const std::vector<std::pair<int, emulated::input_record>>& strokes) {
        context->set_filter(interception::is_keyboard, 0xFFFF);
        context->set_filter(interception::is_mouse, 0xFFFF);
        for (const auto& [slot, stroke] : strokes) emulated::machine::arrive(slot, stroke);
        context->set_filter(interception::is_keyboard, 0);
        context->set_filter(interception::is_mouse, 0);
    }

    std::size_t reached_system(int slot) const {
        std::size_t count = 0;
        for (const auto& input : recorded.system_input()) count += input.slot == slot ? 1 : 0;
        return count;
    }
};

TEST_F(Worker, KeyboardTestReportsTheSlotOfTheFirstKeyPressAndPassesItOn) {
    const run_record record = run(QStringLiteral("keyboard"), [] { emulated::machine::arrive(6, key_press()); });
    EXPECT_EQ(record.infos, QStringList{KEYBOARD_LISTENING});
    ASSERT_EQ(record.detections.size(), 1u);
    EXPECT_EQ(record.detections[0], std::make_pair(QStringLiteral("keyboard"), 6));
    EXPECT_EQ(reached_system(6), 1u);
    EXPECT_TRUE(all_filters_clear());
}

TEST_F(Worker, KeyPressesHeldOnTwoSlotsReportTheLowerSlot) {
    hold_beforehand({{7, key_press()}, {3, key_press(0x20)}});
    const run_record record = run(QStringLiteral("keyboard"));
    ASSERT_EQ(record.detections.size(), 1u);
    EXPECT_EQ(record.detections[0].second, 3);
    EXPECT_EQ(reached_system(3), 1u);
    EXPECT_EQ(reached_system(7), 1u);  // the other press is passed on too, not left in the driver
    EXPECT_EQ(emulated::machine::held_count(7), 0u);
}

TEST_F(Worker, MouseTestAcceptsOnlyAPlainLeftPress) {
    const run_record record = run(QStringLiteral("mouse"), [] {
        emulated::machine::arrive(13, click(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN | INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN));
        emulated::machine::arrive(12, click(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN));
        emulated::machine::arrive(12, click(INTERCEPTION_MOUSE_LEFT_BUTTON_UP));
    });
    EXPECT_EQ(record.infos, QStringList{MOUSE_LISTENING});
    ASSERT_EQ(record.detections.size(), 1u);
    EXPECT_EQ(record.detections[0], std::make_pair(QStringLiteral("mouse"), 12));
    EXPECT_EQ(reached_system(13), 1u);  // passed on and ignored
    EXPECT_EQ(reached_system(12), 2u);  // the press once, the release held too and passed on after it
    EXPECT_EQ(emulated::machine::held_count(12), 0u);
}

TEST_F(Worker, AKeyReleaseIsPassedOnAndTheKeyboardTestListensOn) {
    emulated::keyboard_input e0_release = key_release(0x48);
    e0_release.flags |= INTERCEPTION_KEY_E0;
    const run_record record = run(QStringLiteral("keyboard"), [e0_release] {
        emulated::machine::arrive(1, key_release());
        emulated::machine::arrive(4, e0_release);
        emulated::machine::arrive(8, key_press());
    });
    ASSERT_EQ(record.detections.size(), 1u);
    EXPECT_EQ(record.detections[0], std::make_pair(QStringLiteral("keyboard"), 8));
    EXPECT_EQ(reached_system(1), 1u);
    EXPECT_EQ(reached_system(4), 1u);
    EXPECT_EQ(reached_system(8), 1u);
    EXPECT_TRUE(all_filters_clear());
}

TEST_F(Worker, ARefusedSendStopsTheTestAndSaysSo) {
    emulated::machine::set_fault(emulated::fault_kind::send, 6, true);
    const run_record record = run(QStringLiteral("keyboard"), [] { emulated::machine::arrive(6, key_press()); });
    EXPECT_EQ(record.infos, (QStringList{KEYBOARD_LISTENING, SEND_REFUSED}));
    EXPECT_TRUE(record.detections.empty());  // the press never reached the system: no slot is named for it
    EXPECT_TRUE(all_filters_clear());
    EXPECT_EQ(emulated::machine::held_count(6), 0u);
    EXPECT_TRUE(recorded.system_input().empty());
}

TEST_F(Worker, EveryOtherModeTextRunsTheMouseTest) {
    for (const QString& mode : {QStringLiteral("mouse"), QStringLiteral("Mouse"), QString(), QStringLiteral("KEYBOARD")}) {
        SCOPED_TRACE(mode.toStdString());
        const run_record record = run(mode, [] { emulated::machine::arrive(19, click()); });
        ASSERT_EQ(record.detections.size(), 1u);
        EXPECT_EQ(record.detections[0], std::make_pair(QStringLiteral("mouse"), 19));
    }
}

TEST_F(Worker, StrokesOfTheOtherKindArePassedOnAndIgnored) {
    hold_beforehand({{1, key_press()}});
    const run_record mouse_test = run(QStringLiteral("mouse"), [] {
        emulated::machine::arrive(2, key_press());  // keyboard slots hold nothing in a mouse test
        emulated::machine::arrive(10, click());
    });
    ASSERT_EQ(mouse_test.detections.size(), 1u);
    EXPECT_EQ(mouse_test.detections[0].second, 10);
    EXPECT_EQ(reached_system(1), 1u);
    EXPECT_EQ(reached_system(2), 1u);

    hold_beforehand({{15, click()}});
    const run_record keyboard_test = run(QStringLiteral("keyboard"), [] {
        emulated::machine::arrive(16, click());
        emulated::machine::arrive(0, key_press());
    });
    ASSERT_EQ(keyboard_test.detections.size(), 1u);
    EXPECT_EQ(keyboard_test.detections[0], std::make_pair(QStringLiteral("keyboard"), 0));
    EXPECT_EQ(reached_system(15), 1u);
    EXPECT_EQ(reached_system(16), 1u);
}

TEST_F(Worker, RefusedTestFilterSaysSoAndPassesOnWhatTheDriverHeld) {
    hold_beforehand({{7, key_press()}});
    emulated::machine::set_fault(emulated::fault_kind::filter, 4, true);
    const run_record record = run(QStringLiteral("keyboard"));
    EXPECT_EQ(record.infos, QStringList{FILTER_REFUSED});
    EXPECT_TRUE(record.detections.empty());
    EXPECT_TRUE(all_filters_clear());
    EXPECT_EQ(reached_system(7), 1u);
    EXPECT_EQ(emulated::machine::held_count(7), 0u);
}

TEST_F(Worker, WakingTheWorkerEndsTheTestWithoutAMessage) {
    const run_record record = run(QStringLiteral("mouse"), [] { context->interrupt_wait(); });
    EXPECT_EQ(record.infos, QStringList{MOUSE_LISTENING});
    EXPECT_TRUE(record.detections.empty());
    EXPECT_TRUE(all_filters_clear());
    EXPECT_TRUE(recorded.system_input().empty());
}

TEST_F(Worker, AWaitThatFailsMidTestSaysListeningStopped) {
    // The worker's wait, then the close of the broken event.
    handles_broken_on_purpose = {"WaitForMultipleObjects", "CloseHandle"};
    const run_record record = run(QStringLiteral("mouse"), [this] { fail_the_next_wait(recorded); });
    EXPECT_EQ(record.infos, (QStringList{MOUSE_LISTENING, WAIT_FAILED}));
    EXPECT_TRUE(record.detections.empty());
    EXPECT_TRUE(all_filters_clear());
    EXPECT_EQ(reached_system(13), 1u);
}

TEST(Accepts, AKeyPressOnAKeyboardSlotOrAPlainLeftPressOnAMouseSlot) {
    struct {
        const char* what;
        bool keyboard_test;
        int slot;
        std::vector<std::uint8_t> record;
        bool ends_the_test;
    } const cases[] = {
        {"key press", true, 0, raw::key(0x1E, INTERCEPTION_KEY_DOWN), true},
        {"key press on the last keyboard slot", true, 9, raw::key(0x1E, INTERCEPTION_KEY_DOWN, 7, 2, 3), true},
        {"key release", true, 0, raw::key(0x1E, INTERCEPTION_KEY_UP), false},
        {"E0 key press", true, 3, raw::key(0x1D, INTERCEPTION_KEY_E0), true},
        {"E0 key release", true, 3, raw::key(0x1D, INTERCEPTION_KEY_E0 | INTERCEPTION_KEY_UP), false},
        {"E1 key press", true, 5, raw::key(0x1D, INTERCEPTION_KEY_E1), true},
        {"E1 key release", true, 5, raw::key(0x1D, INTERCEPTION_KEY_E1 | INTERCEPTION_KEY_UP), false},
        {"key press in a mouse test", false, 0, raw::key(0x1E, INTERCEPTION_KEY_DOWN), false},
        {"left press on a keyboard test's mouse slot", true, 10, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN), false},
        {"no slot", true, -1, raw::key(0x1E, INTERCEPTION_KEY_DOWN), false},
        {"left press", false, 10, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN), true},
        {"left press on the last mouse slot", false, 19, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN, 0, 0, 4, -4, 9),
         true},
        {"left release", false, 10, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_UP), false},
        {"left and right press", false, 10,
         raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN | INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN), false},
        {"right press", false, 14, raw::mouse(INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN), false},
        {"left press past the last slot", false, 20, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(accepts(c.keyboard_test, c.slot, c.record.data()), c.ends_the_test);
    }
}

// ---- through the window ----

using Detection = WithContext;

std::vector<QWidget*> controls(DeviceFinderWindow& w) { return {w.btn_refresh, w.btn_kb, w.btn_ms, w.kb_list, w.ms_list}; }

bool all_enabled(DeviceFinderWindow& w, bool enabled) {
    for (QWidget* control : controls(w)) {
        if (control->isEnabled() != enabled) return false;
    }
    return true;
}

TEST_F(Detection, KeyboardTestAnsweredOnSlotTwoSelectsIt) {
    DeviceFinderWindow& w = open_window();
    w.show();
    w.selected_mouse_id = 11;
    QTest::mouseClick(w.btn_kb, Qt::LeftButton);
    EXPECT_TRUE(all_enabled(w, false));
    EXPECT_EQ(w.status->text(), LISTENING_STARTED);
    ASSERT_TRUE(eventually([&] { return w.status->text() == KEYBOARD_LISTENING; }));
    EXPECT_TRUE(all_enabled(w, false));

    emulated::machine::arrive(2, key_press());
    ASSERT_TRUE(eventually([&] { return w.selected_keyboard_id == 2; }));
    EXPECT_EQ(w.kb_list->currentRow(), 2);
    EXPECT_TRUE(w.kb_list->viewport()->rect().intersects(w.kb_list->visualItemRect(w.kb_list->item(2))));
    EXPECT_EQ(w.status->text(), u(u"\u2705 Ger\u00e7ek Klavye bulundu: Device 2"));
    EXPECT_EQ(w.lbl_pick_kb->text(), QStringLiteral("Klavye: Device 2"));
    EXPECT_EQ(w.selected_mouse_id, 11);
    EXPECT_EQ(w.lbl_pick_ms->text(), QStringLiteral("Mouse : Device 11"));
    ASSERT_TRUE(eventually([&] { return all_enabled(w, true); }));
    EXPECT_EQ(w.status->text(), u(u"\u2705 Ger\u00e7ek Klavye bulundu: Device 2"));

    const auto delivered = recorded.system_input();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].slot, 2);
    EXPECT_TRUE(all_filters_clear());
}

TEST_F(Detection, MouseTestAfterAKeyboardTestLeavesTheKeyboardSelection) {
    DeviceFinderWindow& w = open_window();
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text() == KEYBOARD_LISTENING; }));
    emulated::machine::arrive(0, key_press());
    ASSERT_TRUE(eventually([&] { return all_enabled(w, true) && w.selected_keyboard_id.has_value(); }));
    EXPECT_EQ(w.lbl_pick_kb->text(), QStringLiteral("Klavye: Device 0"));

    w.start_detect(QStringLiteral("mouse"));
    ASSERT_TRUE(eventually([&] { return w.status->text() == MOUSE_LISTENING; }));
    emulated::machine::arrive(18, click());
    ASSERT_TRUE(eventually([&] { return all_enabled(w, true) && w.selected_mouse_id.has_value(); }));
    EXPECT_EQ(w.selected_mouse_id, 18);
    EXPECT_EQ(w.ms_list->currentRow(), 8);
    EXPECT_EQ(w.status->text(), u(u"\u2705 Ger\u00e7ek Mouse bulundu: Device 18"));
    EXPECT_EQ(w.selected_keyboard_id, 0);
    EXPECT_EQ(w.kb_list->currentRow(), 0);

    w.start_detect(QStringLiteral("keyboard"));  // a second keyboard test replaces the first result
    ASSERT_TRUE(eventually([&] { return w.status->text() == KEYBOARD_LISTENING; }));
    emulated::machine::arrive(9, key_press());
    ASSERT_TRUE(eventually([&] { return all_enabled(w, true) && w.selected_keyboard_id == 9; }));
    EXPECT_EQ(w.kb_list->currentRow(), 9);
    EXPECT_EQ(w.lbl_pick_kb->text(), QStringLiteral("Klavye: Device 9"));

    w.refresh_lists();  // and a refresh marks both again
    EXPECT_EQ(w.kb_list->currentRow(), 9);
    EXPECT_EQ(w.ms_list->currentRow(), 8);
}

TEST_F(Detection, StartWhileAWorkerRunsChangesNothing) {
    DeviceFinderWindow& w = open_window();
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text() == KEYBOARD_LISTENING; }));
    const DetectThread* running = w.det_thread.get();
    w.start_detect(QStringLiteral("mouse"));
    EXPECT_EQ(w.det_thread.get(), running);
    EXPECT_EQ(w.status->text(), KEYBOARD_LISTENING);
    EXPECT_TRUE(all_enabled(w, false));
    emulated::machine::arrive(5, key_press());
    ASSERT_TRUE(eventually([&] { return all_enabled(w, true); }));
    EXPECT_EQ(w.selected_keyboard_id, 5);
}

TEST_F(Detection, AFinishedLeftQueuedByAReplacedWorkerDoesNotUnlockTheWindow) {
    DeviceFinderWindow& w = open_window();
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text() == KEYBOARD_LISTENING; }));
    emulated::machine::arrive(1, key_press());
    // The worker ends, its detected and finished still waiting in the queue.
    ASSERT_TRUE(w.det_thread->wait(GUARD_MS));
    w.start_detect(QStringLiteral("mouse"));
    ASSERT_TRUE(eventually([&] { return w.status->text() == MOUSE_LISTENING; }));
    EXPECT_EQ(w.selected_keyboard_id, 1);
    EXPECT_TRUE(all_enabled(w, false));  // the second worker still listens
    emulated::machine::arrive(14, click());
    ASSERT_TRUE(eventually([&] { return all_enabled(w, true); }));
    EXPECT_EQ(w.selected_mouse_id, 14);
}

TEST_F(Detection, RefusedFilterSaysSoAndUnlocksTheWindowWithoutAResult) {
    DeviceFinderWindow& w = open_window();
    context->set_filter(interception::is_mouse, 0xFFFF);  // a click the driver holds from before
    emulated::machine::arrive(15, click());
    context->set_filter(interception::is_mouse, 0);
    emulated::machine::set_fault(emulated::fault_kind::filter, 12, true);
    w.start_detect(QStringLiteral("mouse"));
    ASSERT_TRUE(eventually([&] { return !w.det_thread->isRunning() && all_enabled(w, true); }));
    EXPECT_EQ(w.status->text(), FILTER_REFUSED);
    EXPECT_FALSE(w.selected_mouse_id.has_value());
    EXPECT_EQ(w.lbl_pick_ms->text(), u(u"Mouse : \u2014"));
    EXPECT_TRUE(all_filters_clear());
    const auto delivered = recorded.system_input();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].slot, 15);
    EXPECT_EQ(emulated::machine::held_count(15), 0u);
}

TEST_F(Detection, AWaitThatFailsMidTestSaysListeningStoppedAndUnlocksTheWindow) {
    DeviceFinderWindow& w = open_window();
    w.start_detect(QStringLiteral("mouse"));
    ASSERT_TRUE(eventually([&] { return w.status->text() == MOUSE_LISTENING; }));
    // The worker's wait, then the close of the broken event.
    handles_broken_on_purpose = {"WaitForMultipleObjects", "CloseHandle"};
    fail_the_next_wait(recorded);
    ASSERT_TRUE(eventually([&] { return !w.det_thread->isRunning() && all_enabled(w, true); }));
    EXPECT_EQ(w.status->text(), WAIT_FAILED);
    EXPECT_FALSE(w.selected_mouse_id.has_value());
    EXPECT_TRUE(all_filters_clear());
    const auto delivered = recorded.system_input();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].slot, 13);
}

// Keys that send make and break together, input made by software, a worker
// the scheduler runs late: a press and its release come in one moment while
// the worker listens. Each try is a test of its own, since one try proves little.
TEST_F(Detection, APressAndItsReleaseInOneMomentReachTheSystemPressFirst) {
    constexpr std::uint32_t TRIES = 8;
    emulated::keyboard_input e0_press = key_press(0x1D);  // the right Ctrl
    e0_press.flags = INTERCEPTION_KEY_E0;
    emulated::keyboard_input e0_release = e0_press;
    e0_release.flags = INTERCEPTION_KEY_E0 | INTERCEPTION_KEY_UP;
    const struct {
        const char* what;
        QString mode;
        int slot;
        emulated::input_record press;
        emulated::input_record release;
    } races[] = {
        {"key A", QStringLiteral("keyboard"), 2, key_press(), key_release()},
        {"an E0 key", QStringLiteral("keyboard"), 7, e0_press, e0_release},
        {"the left button", QStringLiteral("mouse"), 13, click(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN),
         click(INTERCEPTION_MOUSE_LEFT_BUTTON_UP)},
    };
    const auto numbered = [](emulated::input_record stroke, std::uint32_t n) {
        std::visit([n](auto& record) { record.extra_information = n; }, stroke);
        return stroke;
    };
    DeviceFinderWindow& w = open_window();
    for (const auto& race : races) {
        SCOPED_TRACE(race.what);
        std::uint32_t press_first = 0;
        for (std::uint32_t n = 1; n <= TRIES; ++n) {
            recorded.forget();
            w.start_detect(race.mode);
            ASSERT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::milliseconds(GUARD_MS)));
            const emulated::input_record press = numbered(race.press, n);
            const emulated::input_record release = numbered(race.release, n);
            emulated::machine::arrive(race.slot, press);
            emulated::machine::arrive(race.slot, release);
            ASSERT_TRUE(eventually([&] { return !w.det_thread->isRunning() && all_enabled(w, true); }));
            EXPECT_EQ(race.mode == QLatin1String("keyboard") ? w.selected_keyboard_id : w.selected_mouse_id, race.slot);
            std::vector<std::string> reached;
            for (const auto& input : recorded.system_input()) {
                reached.push_back(input.slot != race.slot ? "another slot"
                                  : input.stroke == press ? "press"
                                  : input.stroke == release ? "release"
                                                            : "another stroke");
            }
            if (reached == std::vector<std::string>{"press", "release"}) ++press_first;
            EXPECT_TRUE(all_filters_clear());
        }
        EXPECT_EQ(press_first, TRIES) << "tries in which the system got the press, then the release, each once";
    }
}

TEST_F(Detection, ClosingWhileListeningEndsTheWorkerAndReleasesEverything) {
    DeviceFinderWindow& w = open_window();
    w.show();
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text() == KEYBOARD_LISTENING; }));
    close_window();
    EXPECT_FALSE(w.det_thread->isRunning());
    EXPECT_TRUE(all_filters_clear());
    EXPECT_EQ(emulated::machine::open_handles(), 0);
    EXPECT_TRUE(recorded.system_input().empty());  // nothing sent that the user did not make
}

// Releases are passed on and the test listens on; the wait names a slot that
// they never let run dry before the close's wake-up.
TEST_F(Detection, ClosingWhileReleasesKeepASlotBusyEndsTheTest) {
    DeviceFinderWindow& w = open_window();
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text() == KEYBOARD_LISTENING; }));
    std::atomic<bool> stop{false};
    std::atomic<std::uint32_t> made{0};
    std::thread user([&] {
        while (!stop) {
            emulated::keyboard_input release = key_release();
            release.extra_information = ++made;
            emulated::machine::arrive(3, release);
        }
    });
    ASSERT_TRUE(recorded.wait_for_system_input(500, std::chrono::milliseconds(GUARD_MS)));
    close_window();
    stop = true;
    user.join();
    EXPECT_FALSE(w.det_thread->isRunning());
    EXPECT_FALSE(w.selected_keyboard_id.has_value());
    EXPECT_TRUE(all_filters_clear());
    EXPECT_EQ(emulated::machine::held_count(3), 0u);
    EXPECT_EQ(recorded.system_input().size(), made.load());
    EXPECT_EQ(order_per_slot(recorded.system_input()).faults, std::vector<std::string>{});
    EXPECT_EQ(emulated::machine::open_handles(), 0);
}

TEST_F(Detection, ClosingBeforeTheWorkerListensStillEndsIt) {
    DeviceFinderWindow& w = open_window();
    w.start_detect(QStringLiteral("mouse"));
    close_window();  // the worker may not even have set its filter yet
    EXPECT_FALSE(w.det_thread->isRunning());
    EXPECT_TRUE(all_filters_clear());
    EXPECT_EQ(emulated::machine::open_handles(), 0);
}

}  // namespace
