// Devices through time as the real window tells them: what moved, left or
// came at each refresh after a device change or a wake, the selections that
// go with their devices, and the numbers the driver has left. The scenarios'
// timed plugs and wakes are made by hand, in their order, so that each burst
// is heard whole.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>

#include "device_changes/device_change_watch.h"
#include "gui_fixture.h"
#include "scenario/scenario.h"
#include "text_bytes.h"

namespace {

const QString READY = u(u"Haz\u0131r. Taranan: 10 klavye, 10 mouse");
const QString DEVICES_CHANGED = u(u"\U0001F50C Cihazlar de\u011fi\u015fti, liste yenilendi");
const QString WOKE = u(u"\U0001F4A4 Uykudan d\u00f6n\u00fcld\u00fc, liste yenilendi");
const QString THEN = u(u" \u00B7 ");
const QString ONE_KEYBOARD_NUMBER = u(u" \u2014 \u26A0\uFE0F Klavye numaras\u0131: en fazla 1 kald\u0131");
const QString ONE_MOUSE_NUMBER = u(u" \u2014 \u26A0\uFE0F Mouse numaras\u0131: en fazla 1 kald\u0131");
const QString NO_KEYBOARD_NUMBER = u(u" \u2014 \u26D4 Klavye numaras\u0131 kalmad\u0131");
const QString NO_MOUSE_NUMBER = u(u" \u2014 \u26D4 Mouse numaras\u0131 kalmad\u0131");
const QString NUMBERS_EXPLAINED =
    u(u"S\u00fcr\u00fcc\u00fc, yeniden tak\u0131lan ya da uykudan sonra yeniden ba\u011flanan her cihaza yeni ve "
      u"daha y\u00fcksek bir numara verir; kullan\u0131lan numaralar Windows yeniden ba\u015flayana dek bo\u015fa "
      u"\u00e7\u0131kmaz. Numaralar bitince yeni ba\u011flanan cihaz, bilgisayar yeniden ba\u015flat\u0131lana dek "
      u"\u00e7al\u0131\u015fmayabilir.");

// The tooltip as a person reads it: its markup rendered, line breaks as line ends.
QString read(const QString& tooltip) {
    QTextDocument shown;
    shown.setHtml(tooltip);
    return shown.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

// The number of the list's current row, or none; a current row is selected too.
std::optional<int> marked(const QListWidget* list) {
    const QListWidgetItem* current = list->currentItem();
    if (current == nullptr) return std::nullopt;
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{const_cast<QListWidgetItem*>(current)});
    return current->data(Qt::UserRole).toInt();
}

class SlotChanges : public WithContext {
protected:
    // The scenario's machine without its timed events, which replay() makes.
    DeviceFinderWindow& open_on(const char* name) {
        emulated::scenario machine =
            emulated::read_scenario_file(std::string(VORN_SLOT_CHANGE_SCENARIOS) + "/" + name + ".json");
        plugs_ = std::exchange(machine.plug, {});
        resumes_ = std::exchange(machine.resume, {});
        context->_destroy_context();
        start(machine);
        DeviceFinderWindow& w = open_window();
        heard_ = std::make_unique<QSignalSpy>(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
        return w;
    }

    // The wakes, then the plugs, in their order: one burst, one refresh.
    void replay() {
        for (std::size_t i = 0; i < resumes_.size(); ++i) emulated::machine::resume();
        for (const emulated::scheduled_plug& plug : plugs_) emulated::machine::plug(plug.slot, plug.hardware_id);
        ASSERT_TRUE(heard(1));
    }

    bool heard(int bursts) { return eventually([&] { return heard_->count() >= bursts; }); }

    void find(DeviceFinderWindow& w, const char* mode) {
        w.start_detect(QString::fromLatin1(mode));
        ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled() && w.det_thread->isFinished(); }));
    }

    std::unique_ptr<QSignalSpy> heard_;

private:
    std::vector<emulated::scheduled_plug> plugs_;
    std::vector<emulated::scheduled_resume> resumes_;
};

struct told_change {
    const char* scenario;
    QString status;
    QString tooltip;
};

void PrintTo(const told_change& told, std::ostream* out) { *out << told.scenario; }

class TheStatusLine : public SlotChanges, public ::testing::WithParamInterface<told_change> {};

TEST_P(TheStatusLine, TellsEachChangeAndItsTooltipEachDevice) {
    DeviceFinderWindow& w = open_on(GetParam().scenario);
    replay();
    EXPECT_EQ(w.status->text(), GetParam().status);
    EXPECT_EQ(read(w.status->toolTip()), GetParam().tooltip);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, TheStatusLine,
    ::testing::Values(
        told_change{"replug_higher_number", DEVICES_CHANGED + THEN + u(u"Device 1 \u2192 Device 2"),
                    u(u"Device 1 \u2192 Device 2 \u2014 Logitech USB Klavye")},
        told_change{"wake_renumbers_two", WOKE + THEN + u(u"Device 1 \u2192 Device 2, Device 11 \u2192 Device 12"),
                    u(u"Device 1 \u2192 Device 2 \u2014 Logitech USB Klavye\n"
                      u"Device 11 \u2192 Device 12 \u2014 Razer DeathAdder V2")},
        // The other one stays where it is: only one has moved.
        told_change{"identical_keyboards_one_moves", DEVICES_CHANGED + THEN + u(u"Device 1 \u2192 Device 3"),
                    u(u"Device 1 \u2192 Device 3 \u2014 USB Klavye")},
        told_change{"selected_keyboard_leaves", DEVICES_CHANGED + THEN + u(u"Device 1 \u00e7\u0131kar\u0131ld\u0131"),
                    u(u"Device 1 \u00e7\u0131kar\u0131ld\u0131 \u2014 Logitech USB Klavye")},
        told_change{"tenth_keyboard_number",
                    DEVICES_CHANGED + THEN + u(u"Device 9 tak\u0131ld\u0131, Device 19 tak\u0131ld\u0131") +
                        NO_KEYBOARD_NUMBER + NO_MOUSE_NUMBER,
                    u(u"Device 9 tak\u0131ld\u0131 \u2014 USB Klavye\nDevice 19 tak\u0131ld\u0131 \u2014 Logitech Fare\n") +
                        NUMBERS_EXPLAINED}),
    [](const ::testing::TestParamInfo<told_change>& info) { return std::string(info.param.scenario); });

TEST_F(SlotChanges, NumbersRunningOutAreWarnedOfFromTheStart) {
    const DeviceFinderWindow& w = open_on("tenth_keyboard_number");
    EXPECT_EQ(w.status->text(), READY + ONE_KEYBOARD_NUMBER + ONE_MOUSE_NUMBER);
    EXPECT_EQ(read(w.status->toolTip()), NUMBERS_EXPLAINED);
}

// A number once in use stays used, also once its device has left.
TEST_F(SlotChanges, TheHighestSlotSeenSinceTheStartBoundsTheNumbersLeft) {
    DeviceFinderWindow& w = open_on("replug_higher_number");
    emulated::machine::plug(2, multi_string_bytes({"HID\\VID_AAAA&PID_0001"}));
    ASSERT_TRUE(heard(1));
    emulated::machine::plug(3, multi_string_bytes({"HID\\VID_AAAA&PID_0002"}));
    emulated::machine::plug(4, multi_string_bytes({"HID\\VID_AAAA&PID_0003"}));
    ASSERT_TRUE(heard(2));
    for (int slot : {5, 6, 7, 8}) emulated::machine::plug(slot, multi_string_bytes({"HID\\VID_AAAA&PID_0004"}));
    ASSERT_TRUE(heard(3));
    EXPECT_TRUE(w.status->text().endsWith(ONE_KEYBOARD_NUMBER)) << w.status->text().toStdString();
    for (int slot : {2, 3, 4, 5, 6, 7, 8}) emulated::machine::plug(slot, {});
    ASSERT_TRUE(heard(4));
    EXPECT_TRUE(w.status->text().endsWith(ONE_KEYBOARD_NUMBER)) << w.status->text().toStdString();
    w.refresh_lists();
    EXPECT_EQ(w.status->text(), READY + ONE_KEYBOARD_NUMBER);
}

TEST_F(SlotChanges, AfterThreeChangesTheRestAreCountedAndTheTooltipNamesEach) {
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    for (int slot : {0, 1, 2, 3, 10}) emulated::machine::plug(slot, multi_string_bytes({"HID\\VID_BBBB&PID_0001"}));
    ASSERT_TRUE(eventually([&] { return spoke.count() >= 1; }));
    EXPECT_EQ(w.status->text(), DEVICES_CHANGED + THEN +
                                    u(u"Device 0 tak\u0131ld\u0131, Device 1 tak\u0131ld\u0131, Device 2 tak\u0131ld\u0131 "
                                      u"\u2026 +2"));
    EXPECT_EQ(read(w.status->toolTip()),
              u(u"Device 0 tak\u0131ld\u0131 \u2014 ?\nDevice 1 tak\u0131ld\u0131 \u2014 ?\nDevice 2 tak\u0131ld\u0131 \u2014 ?\n"
                u"Device 3 tak\u0131ld\u0131 \u2014 ?\nDevice 10 tak\u0131ld\u0131 \u2014 ?"));
}

TEST_F(SlotChanges, AWakeWithoutChangesIsToldAndTheNextChangeIsNoWake) {
    DeviceFinderWindow& w = open_on("wake_renumbers_two");
    emulated::machine::resume();
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(heard_->at(0).at(0).toBool(), true);
    EXPECT_EQ(w.status->text(), WOKE);
    EXPECT_TRUE(w.status->toolTip().isEmpty());
    emulated::machine::plug(1, {});
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(w.status->text(), DEVICES_CHANGED + THEN + u(u"Device 1 \u00e7\u0131kar\u0131ld\u0131"));
}

// A wake heard while a test listens is refreshed after it, the result in front.
TEST_F(SlotChanges, AWakeDuringATestIsRefreshedAfterItsResult) {
    DeviceFinderWindow& w = open_on("wake_renumbers_two");
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
    replay();
    emulated::machine::arrive(0, key_press());
    ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
    EXPECT_EQ(w.status->text(), u(u"\u2705 Ger\u00e7ek Klavye bulundu: Device 0 \u00B7 \U0001F50C liste yenilendi") +
                                    THEN + u(u"Device 1 \u2192 Device 2, Device 11 \u2192 Device 12"));
    EXPECT_EQ(w.selected_keyboard_id, 0);
    // The wake was told with its refresh: the next change is none.
    emulated::machine::plug(13, multi_string_bytes({"HID\\VID_CCCC&PID_0001"}));
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(w.status->text(), DEVICES_CHANGED + THEN + u(u"Device 13 tak\u0131ld\u0131"));
}

TEST_F(SlotChanges, TheSelectedMouseMovesWithItsDevice) {
    DeviceFinderWindow& w = open_on("selected_mouse_moves");
    find(w, "mouse");
    ASSERT_EQ(w.selected_mouse_id, 11);
    ASSERT_EQ(marked(w.ms_list), 11);
    replay();
    EXPECT_EQ(w.selected_mouse_id, 12);
    EXPECT_EQ(marked(w.ms_list), 12);
    EXPECT_EQ(w.lbl_pick_ms->text(), QStringLiteral("Mouse : Device 12"));
    EXPECT_EQ(marked(w.kb_list), std::nullopt);
    // Kept after a refresh of its own, on its new slot.
    w.refresh_lists();
    EXPECT_EQ(w.selected_mouse_id, 12);
    EXPECT_EQ(marked(w.ms_list), 12);
}

TEST_F(SlotChanges, TheSelectedKeyboardLeavesAndIsSelectedNoMore) {
    DeviceFinderWindow& w = open_on("selected_keyboard_leaves");
    find(w, "keyboard");
    ASSERT_EQ(w.selected_keyboard_id, 1);
    ASSERT_EQ(w.lbl_pick_kb->text(), QStringLiteral("Klavye: Device 1"));
    replay();
    EXPECT_EQ(w.selected_keyboard_id, std::nullopt);
    EXPECT_EQ(w.lbl_pick_kb->text(), u(u"Klavye: \u2014"));
    EXPECT_EQ(marked(w.kb_list), std::nullopt);
    EXPECT_FALSE(w.kb_list->selectionModel()->hasSelection());
    // Another device that comes on a later number is not the one selected.
    emulated::machine::plug(2, multi_string_bytes({"HID\\VID_046D&PID_C31C&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD"}));
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(w.selected_keyboard_id, std::nullopt);
    EXPECT_EQ(w.lbl_pick_kb->text(), u(u"Klavye: \u2014"));
}

// Two identical keyboards, the second one selected: the one that moves is the first.
TEST_F(SlotChanges, OfIdenticalDevicesTheOneThatStaysKeepsItsSelection) {
    DeviceFinderWindow& w = open_on("identical_keyboards_one_moves");
    w.on_detected(QStringLiteral("keyboard"), 2);
    replay();
    EXPECT_EQ(w.selected_keyboard_id, 2);
    EXPECT_EQ(marked(w.kb_list), 2);
}

}  // namespace
