// The live monitor through the real windows: the row menu's entry, the
// monitor window and its rows, the main window locked meanwhile, and every
// way the watch ends.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <algorithm>
#include <thread>

#include "gui_fixture.h"
#include "slot_order.h"
#include "monitor_window/monitor_rows.h"
#include "monitor_window/monitor_window.h"
#include "text_bytes.h"
#include "device_changes/device_change_watch.h"

namespace {

const QString WATCH = u(u"\U0001F441\uFE0F Canl\u0131 izle");
const QString WATCHING_3 = u(u"\U0001F441\uFE0F Canl\u0131 izleniyor: Device 3");
// A read that fails and a send the driver refuses give the same text.
const QString READ_FAILED = u(u"\u274C \u0130zleme durdu: Can't communicate with driver");

QString ended(int slot, int strokes) {
    return u(u"\u23F9\uFE0F \u0130zleme bitti: Device %1, %2 olay").arg(slot).arg(strokes);
}

emulated::keyboard_input key(std::uint16_t code, std::uint16_t state, std::uint32_t information = 0) {
    emulated::keyboard_input stroke;
    stroke.make_code = code;
    stroke.flags = state;
    stroke.extra_information = information;
    return stroke;
}

emulated::mouse_input move(std::int32_t x, std::int32_t y) {
    emulated::mouse_input stroke;
    stroke.last_x = x;
    stroke.last_y = y;
    return stroke;
}

class Monitor : public WithContext {
protected:
    void SetUp() override {
        WithContext::SetUp();
        emulated::machine::set_hardware_id(3, utf16le("HID\\VID_046D&PID_C31C&MI_00"));
        emulated::machine::set_hardware_id(12, utf16le("HID\\VID_046D&PID_C52B&MI_01&Col01"));
    }

    static QMenu* menu_of(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Opens the slot's monitor from its row's menu, as the user does; returns once it listens.
    MonitorWindow* watch(DeviceFinderWindow& w, int slot) {
        QListWidget* list = slot < 10 ? w.kb_list : w.ms_list;
        QMenu* menu = menu_of(list, slot % 10);
        if (menu == nullptr) return nullptr;
        QAction* entry = menu->actions().back();
        entry->trigger();
        menu->close();
        auto* monitor = w.findChild<MonitorWindow*>();
        if (monitor == nullptr) return nullptr;
        if (!emulated::machine::wait_for_waiters(1, std::chrono::milliseconds(GUARD_MS))) return nullptr;
        return monitor;
    }

    static QString cell(MonitorWindow* monitor, int row, int column) {
        return monitor->rows->index(row, column).data().toString();
    }

    static bool controls_enabled(DeviceFinderWindow& w) {
        return w.btn_refresh->isEnabled() && w.btn_kb->isEnabled() && w.btn_ms->isEnabled() && w.kb_list->isEnabled() &&
               w.ms_list->isEnabled();
    }
    static bool controls_disabled(DeviceFinderWindow& w) {
        return !w.btn_refresh->isEnabled() && !w.btn_kb->isEnabled() && !w.btn_ms->isEnabled() &&
               !w.kb_list->isEnabled() && !w.ms_list->isEnabled();
    }
    std::size_t hardware_id_queries() const {
        constexpr std::uint32_t GET_HWID_CODE = 0x222200;
        std::size_t queries = 0;
        for (const auto& call : recorded.exchanges()) queries += call.code == GET_HWID_CODE ? 1 : 0;
        return queries;
    }
    static bool nothing_held() {
        for (int slot = 0; slot < emulated::SLOT_COUNT; ++slot) {
            if (emulated::machine::held_count(slot) != 0) return false;
        }
        return true;
    }
};

TEST_F(Monitor, TheRowMenuEndsWithTheWatchAfterASeparatorDisabledOnAnEmptySlot) {
    DeviceFinderWindow& w = open_window();
    const struct {
        QListWidget* list;
        int row;
        bool enabled;
    } cases[] = {{w.kb_list, 3, true}, {w.ms_list, 2, true}, {w.kb_list, 7, false}, {w.ms_list, 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QMenu* menu = menu_of(c.list, c.row);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        ASSERT_GE(actions.size(), 2);
        EXPECT_EQ(actions.back()->text(), WATCH);
        EXPECT_EQ(actions.back()->isEnabled(), c.enabled);
        EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
        menu->close();
    }
}

TEST_F(Monitor, AWatchLocksTheWindowAndShowsEachStrokeNewestLast) {
    DeviceFinderWindow& w = open_window();
    MonitorWindow* monitor = watch(w, 3);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->windowTitle(), u(u"Canl\u0131 izleme \u2014 Device 3"));
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_TRUE(controls_disabled(w));
    EXPECT_EQ(w.status->text(), WATCHING_3);
    EXPECT_EQ(emulated::machine::filters()[3], 0xFFFF);
    EXPECT_EQ(emulated::machine::filters()[4], 0);

    emulated::machine::arrive(3, key(0x1E, 0, 11));
    emulated::machine::arrive(3, key(0x1D, 3, 12));
    emulated::machine::arrive(4, key(0x1E, 0, 13));  // not watched
    ASSERT_TRUE(recorded.wait_for_system_input(3, std::chrono::milliseconds(GUARD_MS)));
    ASSERT_TRUE(eventually([&] { return monitor->rows->rowCount() == 2; }));
    const QStringList first{cell(monitor, 0, slot_cell), cell(monitor, 0, code_cell), cell(monitor, 0, name_cell),
                            cell(monitor, 0, state_cell), cell(monitor, 0, information_cell)};
    EXPECT_EQ(first, (QStringList{"Device 3", "SC01E (30)", "A", u(u"bas\u0131ld\u0131"), "11"}));
    const QStringList second{cell(monitor, 1, code_cell), cell(monitor, 1, name_cell), cell(monitor, 1, state_cell),
                             cell(monitor, 1, bits_cell)};
    EXPECT_EQ(second, (QStringList{"SC11D (29)", "Right Ctrl", u(u"b\u0131rak\u0131ld\u0131"), "E0"}));
    EXPECT_EQ(monitor->rows->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ms"));
}

TEST_F(Monitor, ConsecutiveMovementsMakeOneRowThatSumsAndCountsThem) {
    DeviceFinderWindow& w = open_window();
    MonitorWindow* monitor = watch(w, 12);
    ASSERT_NE(monitor, nullptr);
    for (int i = 0; i < 37; ++i) emulated::machine::arrive(12, move(2, -1));
    emulated::mouse_input click;
    click.button_flags = 1;
    emulated::machine::arrive(12, click);
    emulated::machine::arrive(12, move(5, 5));
    emulated::mouse_input absolute = move(100, 200);
    absolute.flags = 1;
    emulated::machine::arrive(12, absolute);  // never summed
    emulated::machine::arrive(12, absolute);
    ASSERT_TRUE(recorded.wait_for_system_input(41, std::chrono::milliseconds(GUARD_MS)));
    ASSERT_TRUE(eventually([&] { return monitor->rows->rowCount() == 5; }));
    EXPECT_EQ(cell(monitor, 0, state_cell), u(u"x +74 y -37 \u00D737"));
    EXPECT_EQ(cell(monitor, 1, code_cell), u(u"sol \u2193"));
    EXPECT_EQ(cell(monitor, 2, state_cell), QStringLiteral("x +5 y +5"));
    EXPECT_EQ(cell(monitor, 3, state_cell), QStringLiteral("mutlak x 100 y 200"));
    EXPECT_EQ(cell(monitor, 4, state_cell), QStringLiteral("mutlak x 100 y 200"));
}

TEST_F(Monitor, ClearEmptiesTheViewAndCopyGivesTabSeparatedRows) {
    DeviceFinderWindow& w = open_window();
    MonitorWindow* monitor = watch(w, 3);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->btn_clear->text(), u(u"\U0001F9F9 Temizle"));
    EXPECT_EQ(monitor->btn_copy->text(), u(u"\U0001F4CB Kopyala"));
    emulated::machine::arrive(3, key(0x39, 0, 5));
    emulated::machine::arrive(3, key(0x39, 1, 6));
    ASSERT_TRUE(eventually([&] { return monitor->rows->rowCount() == 2; }));
    QTest::mouseClick(monitor->btn_copy, Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    QStringList cells = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), CELL_COUNT);
    cells.removeFirst();  // the time
    EXPECT_EQ(cells, (QStringList{"Device 3", "klavye", "SC039 (57)", "Space", u(u"b\u0131rak\u0131ld\u0131"), "", "6"}));
    QTest::mouseClick(monitor->btn_clear, Qt::LeftButton);
    EXPECT_EQ(monitor->rows->rowCount(), 0);
    emulated::machine::arrive(3, key(0x39, 0, 7));
    ASSERT_TRUE(eventually([&] { return monitor->rows->rowCount() == 1; }));
    EXPECT_EQ(cell(monitor, 0, information_cell), QStringLiteral("7"));
}

TEST_F(Monitor, TheViewKeepsTheLastThousandRows) {
    DeviceFinderWindow& w = open_window();
    MonitorWindow* monitor = watch(w, 3);
    ASSERT_NE(monitor, nullptr);
    for (std::uint32_t n = 1; n <= 1500; ++n) emulated::machine::arrive(3, key(0x1E, n % 2, n));
    ASSERT_TRUE(recorded.wait_for_system_input(1500, std::chrono::milliseconds(GUARD_MS)));
    ASSERT_TRUE(eventually([&] { return cell(monitor, monitor->rows->rowCount() - 1, information_cell) == "1500"; }));
    EXPECT_EQ(monitor->rows->rowCount(), MonitorRows::ROW_LIMIT);
    EXPECT_EQ(cell(monitor, 0, information_cell), QStringLiteral("501"));
}

TEST_F(Monitor, ClosingTheMonitorEndsTheWatchAndTheWindowGoesOnAsBefore) {
    DeviceFinderWindow& w = open_window();
    const int handles = emulated::machine::open_handles();
    MonitorWindow* monitor = watch(w, 3);
    ASSERT_NE(monitor, nullptr);
    for (std::uint32_t n = 1; n <= 5; ++n) emulated::machine::arrive(3, key(0x1E, 0, n));
    ASSERT_TRUE(recorded.wait_for_system_input(5, std::chrono::milliseconds(GUARD_MS)));
    monitor->close();
    EXPECT_EQ(w.status->text(), ended(3, 5));
    EXPECT_TRUE(controls_enabled(w));
    EXPECT_TRUE(all_filters_clear());
    EXPECT_TRUE(nothing_held());
    EXPECT_EQ(emulated::machine::open_handles(), handles);  // the context's handles intact
    ASSERT_TRUE(eventually([&] { return w.findChild<MonitorWindow*>() == nullptr; }));
    // The context waits again: a keyboard test finds its key.
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::milliseconds(GUARD_MS)));
    emulated::machine::arrive(6, key(0x1E, 0));
    ASSERT_TRUE(eventually([&] { return w.selected_keyboard_id == 6 && controls_enabled(w); }));
}

TEST_F(Monitor, AWatchIsRefusedWhileATestListensAndATestWhileAWatchRuns) {
    DeviceFinderWindow& w = open_window();
    w.start_detect(QStringLiteral("keyboard"));
    w.start_watch(3);
    EXPECT_EQ(w.findChild<MonitorWindow*>(), nullptr);
    ASSERT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::milliseconds(GUARD_MS)));
    emulated::machine::arrive(2, key(0x1E, 0));
    ASSERT_TRUE(eventually([&] { return controls_enabled(w); }));

    MonitorWindow* monitor = watch(w, 3);
    ASSERT_NE(monitor, nullptr);
    w.start_detect(QStringLiteral("mouse"));
    w.start_watch(12);
    EXPECT_EQ(w.status->text(), WATCHING_3);
    EXPECT_EQ(w.findChildren<MonitorWindow*>().size(), 1);
    EXPECT_EQ(emulated::machine::filters()[12], 0);
}

TEST_F(Monitor, ADeviceChangeDuringAWatchIsRefreshedOnceAfterIt) {
    DeviceFinderWindow& w = open_window();
    MonitorWindow* monitor = watch(w, 3);
    ASSERT_NE(monitor, nullptr);
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    recorded.forget();
    emulated::machine::plug(5, utf16le("HID\\VID_1234&PID_5678"));
    ASSERT_TRUE(eventually([&] { return spoke.count() >= 1; }));
    EXPECT_EQ(hardware_id_queries(), 0u);  // the context is the watch's
    EXPECT_EQ(w.status->text(), WATCHING_3);
    monitor->close();
    ASSERT_TRUE(eventually([&] { return hardware_id_queries() == 40u; }));  // one refresh
    EXPECT_TRUE(w.kb_list->item(5)->text().contains(QStringLiteral("VID_1234")));
    EXPECT_EQ(w.status->text(), ended(3, 0) + u(u" \u00B7 \U0001F50C liste yenilendi \u00B7 Device 5 tak\u0131ld\u0131"));
}

TEST_F(Monitor, AFailedReadEndsTheWatchAndSaysSoInBothWindows) {
    DeviceFinderWindow& w = open_window();
    MonitorWindow* monitor = watch(w, 3);
    ASSERT_NE(monitor, nullptr);
    emulated::machine::set_fault(emulated::fault_kind::read, 3, true);
    emulated::machine::arrive(3, key(0x1E, 0));
    ASSERT_TRUE(eventually([&] { return controls_enabled(w); }));
    EXPECT_EQ(monitor->state->text(), READ_FAILED);
    EXPECT_EQ(w.status->text(), READ_FAILED);
    EXPECT_TRUE(all_filters_clear());
    emulated::machine::set_fault(emulated::fault_kind::read, 3, false);
    monitor->close();
    EXPECT_EQ(w.status->text(), READ_FAILED);  // closing it afterwards ends nothing more
    close_window();
    EXPECT_TRUE(nothing_held());  // the close passed on what the failed read left
    EXPECT_EQ(recorded.system_input().size(), 1u);
}

TEST_F(Monitor, ARefusedSendEndsTheWatchAndSaysSoInBothWindows) {
    DeviceFinderWindow& w = open_window();
    MonitorWindow* monitor = watch(w, 3);
    ASSERT_NE(monitor, nullptr);
    emulated::machine::set_fault(emulated::fault_kind::send, 3, true);
    emulated::machine::arrive(3, key(0x1E, 0));
    ASSERT_TRUE(eventually([&] { return controls_enabled(w); }));
    EXPECT_EQ(monitor->state->text(), READ_FAILED);
    EXPECT_EQ(w.status->text(), READ_FAILED);
    EXPECT_EQ(monitor->rows->rowCount(), 0);  // it never reached the system: no row says it did
    EXPECT_TRUE(all_filters_clear());
    EXPECT_TRUE(nothing_held());
    EXPECT_TRUE(recorded.system_input().empty());
    emulated::machine::set_fault(emulated::fault_kind::send, 3, false);
}

TEST_F(Monitor, ClosingTheMainWindowDuringABurstEndsTheWatchAndLosesNoStroke) {
    DeviceFinderWindow& w = open_window();
    ASSERT_NE(watch(w, 3), nullptr);
    std::atomic<bool> stop{false};
    std::atomic<std::uint32_t> made{0};
    std::thread user([&] {
        while (!stop) emulated::machine::arrive(3, key(0x1E, 0, ++made));
    });
    ASSERT_TRUE(recorded.wait_for_system_input(2000, std::chrono::milliseconds(GUARD_MS)));
    close_window();
    stop = true;
    user.join();
    EXPECT_TRUE(all_filters_clear());
    EXPECT_TRUE(nothing_held());
    EXPECT_EQ(emulated::machine::open_handles(), 0);  // the close released the driver
    std::vector<std::uint32_t> reached;
    for (const auto& input : recorded.system_input()) {
        reached.push_back(std::get<emulated::keyboard_input>(input.stroke).extra_information);
    }
    std::vector<std::uint32_t> expected(made);
    for (std::uint32_t n = 0; n < made; ++n) expected[n] = n + 1;
    // In order, but for one held as the filter went back to 0 (slot_order.h); and each once.
    EXPECT_EQ(order_per_slot(recorded.system_input()).faults, std::vector<std::string>{});
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, expected);
    const QString status = w.status->text();
    EXPECT_TRUE(status.startsWith(u(u"\u23F9\uFE0F \u0130zleme bitti: Device 3, ")) && status.endsWith(" olay"))
        << status.toStdString();
}

TEST(MonitorRowsNote, DroppedLinesAreToldInARowOfTheirOwn) {
    MonitorRows rows;
    rows.add({}, 42);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.index(0, 0).data().toString(), u(u"\u2026 42 sat\u0131r atland\u0131"));
    EXPECT_EQ(rows.index(0, 3).data().toString(), QString());
    EXPECT_EQ(rows.text(), u(u"\u2026 42 sat\u0131r atland\u0131"));
}

}  // namespace
