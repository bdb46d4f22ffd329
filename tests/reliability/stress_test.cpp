// Hundreds of cycles of what could go wrong between the user, the worker and
// the window: closing while a test listens, tests answered at random moments,
// watches closed while the user presses, refreshes while the machine changes.
// After each, every stroke the user made reached the system exactly once and
// in its slot's order, no handle is left open and every filter is 0.
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <random>
#include <thread>

#include "gui_fixture.h"
#include "monitor_window/monitor_window.h"
#include "text_bytes.h"
#include "reliability.h"
#include "user.h"

namespace {

unsigned seed_of_this_run() {
    const char* fixed = std::getenv("VORN_STRESS_SEED");
    return fixed != nullptr ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
}

// Presses on random choices from a thread of its own until told to stop.
class restless_user {
public:
    restless_user(user& person, unsigned seed, std::vector<int> choices)
        : person_(person), thread_([this, seed, choices] { run(seed, choices); }) {}
    ~restless_user() { stop(); }
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    void run(unsigned seed, const std::vector<int>& choices) {
        std::mt19937 random(seed);
        for (int made = 0; !stopping_ && made < 20000; ++made) {
            const int slot = choices[random() % choices.size()];
            person_.press(slot, random() % 3 ? user::stroke_kind::accepted : user::stroke_kind::passed_by,
                          static_cast<std::uint32_t>(random()));
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 800));
        }
    }

    user& person_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

std::vector<int> every_slot() {
    std::vector<int> choices(emulated::SLOT_COUNT);
    for (int i = 0; i < emulated::SLOT_COUNT; ++i) choices[static_cast<std::size_t>(i)] = i;
    return choices;
}

// The worker has said it listens, and may have found its slot since.
bool listened(DeviceFinderWindow& w) { return !w.status->text().startsWith(QStringLiteral("Dinleme ba")); }

class Stress : public WithContext {
protected:
    void SetUp() override {
        seed = seed_of_this_run();
        RecordProperty("seed", static_cast<int>(seed));
        std::printf("VORN_STRESS_SEED=%u\n", seed);
        WithContext::SetUp();
    }
    unsigned seed = 0;
};

TEST_F(Stress, ClosingWhileATestListensNeverLosesAStroke) {
    std::mt19937 random(seed);
    for (int cycle = 0; cycle < cycles(300); ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        if (cycle > 0) start(emulated::scenario{});
        released = false;
        DeviceFinderWindow& w = open_window();
        user person;
        w.start_detect(random() % 2 ? QStringLiteral("keyboard") : QStringLiteral("mouse"));
        {
            // The user may be pressing all along, or not at all.
            std::optional<restless_user> pressing;
            if (random() % 3 != 0) pressing.emplace(person, random(), every_slot());
            switch (random() % 3) {
                case 0: break;  // closed before the worker may even listen
                case 1: ASSERT_TRUE(eventually([&] { return listened(w); })); break;
                default: std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            }
            close_window();
            EXPECT_FALSE(w.det_thread->isRunning());
        }
        expect_nothing_lost(person);
        expect_machine_at_rest();
        window.reset();
        context.reset();
        if (HasFailure()) return;
    }
}

TEST_F(Stress, TestsAnsweredAtRandomMomentsPassEveryStrokeOnOnce) {
    std::mt19937 random(seed);
    DeviceFinderWindow& w = open_window();
    user person;
    for (int cycle = 0; cycle < cycles(300); ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const bool keyboard = random() % 2;
        // Two choices of the test's kind answer, the others make noise.
        const int first = (keyboard ? 0 : 10) + static_cast<int>(random() % 10);
        const int second = (keyboard ? 0 : 10) + static_cast<int>(random() % 10);
        const int other_kind = (keyboard ? 10 : 0) + static_cast<int>(random() % 10);
        const std::size_t accepted_before = person.accepted_slots().size();
        w.start_detect(keyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse"));
        {
            restless_user pressing(person, random(), {first, second, other_kind});
            ASSERT_TRUE(eventually([&] { return !w.det_thread->isRunning() && w.btn_kb->isEnabled(); }));
        }
        const std::optional<int> found = keyboard ? w.selected_keyboard_id : w.selected_mouse_id;
        ASSERT_TRUE(found.has_value());
        const std::vector<int> accepted = person.accepted_slots();
        EXPECT_NE(std::find(accepted.begin() + static_cast<long>(accepted_before), accepted.end(), *found), accepted.end())
            << "slot " << *found << " was not pressed in this test";
        EXPECT_TRUE(*found == first || *found == second);
        if (cycle % 5 == 0) w.refresh_lists();
        expect_nothing_lost(person);
        EXPECT_TRUE(all_filters_clear());
        EXPECT_EQ(emulated::machine::open_handles(), 2 * MAX_DEVICES + 1);
        if (HasFailure()) return;
    }
    close_window();
    expect_nothing_lost(person);
    expect_machine_at_rest();
}

// Each end clears a slot beside its own drain; only a stroke that comes while
// the driver takes the 0 may be passed on after a newer one (user.h allows it).
TEST_F(Stress, WatchesClosedWhileTheUserPressesKeepEachSlotInOrder) {
    std::mt19937 random(seed);
    DeviceFinderWindow& w = open_window();
    user person;
    for (int cycle = 0; cycle < cycles(200); ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const int watched = static_cast<int>(random() % 20);
        const int beside = static_cast<int>(random() % 20);  // the same slot now and then
        w.start_watch(watched);
        QPointer<MonitorWindow> monitor = w.findChild<MonitorWindow*>();
        ASSERT_FALSE(monitor.isNull());
        ASSERT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::milliseconds(GUARD_MS)));
        {
            restless_user pressing(person, random(), {watched, watched, beside});
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            monitor->close();
        }
        ASSERT_TRUE(eventually([&] { return monitor.isNull() && w.btn_kb->isEnabled(); }));
        expect_nothing_lost(person);
        EXPECT_TRUE(all_filters_clear());
        for (int slot = 0; slot < emulated::SLOT_COUNT; ++slot) EXPECT_EQ(emulated::machine::held_count(slot), 0u);
        if (HasFailure()) return;
    }
    RecordProperty("late_after_clearing", static_cast<int>(person.late_after_clearing()));
    close_window();
    expect_nothing_lost(person);
    expect_machine_at_rest();
}

TEST_F(Stress, RefreshesWhileTheMachineChangesKeepEveryHandleAndStroke) {
    std::mt19937 random(seed);
    DeviceFinderWindow& w = open_window();
    user person;
    std::atomic<bool> stopping{false};
    std::thread machine_changes([&, changes_seed = random()] {
        std::mt19937 changes(changes_seed);
        const std::string key = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C31C\\7&1a2b";
        while (!stopping) {
            const std::string id = changes() % 2 ? "HID\\VID_046D&PID_C31C\\7&1a2b" : "HID\\VID_1A2B&PID_3C4D";
            emulated::machine::set_hardware_id(static_cast<int>(changes() % 20), utf16le(id));
            emulated::machine::set_registry_value(
                key, {"FriendlyName", 1, utf16le(changes() % 2 ? "USB Keyboard" : " ")});
            std::this_thread::sleep_for(std::chrono::microseconds(changes() % 500));
        }
    });
    {
        restless_user pressing(person, random(), every_slot());
        for (int refresh = 0; refresh < cycles(500); ++refresh) {
            w.refresh_lists();
            ASSERT_EQ(w.kb_list->count(), 10);
            ASSERT_EQ(w.ms_list->count(), 10);
            for (int row = 0; row < 10; ++row) {
                const QString label = w.ms_list->item(row)->text();
                ASSERT_TRUE(label.startsWith(QStringLiteral("Device %1 \u2014 ").arg(10 + row))) << label.toStdString();
                ASSERT_EQ(label.count(QLatin1Char('\n')), 2) << label.toStdString();
            }
            ASSERT_EQ(emulated::machine::open_handles(), 2 * MAX_DEVICES + 1) << "after refresh " << refresh;
        }
    }
    stopping = true;
    machine_changes.join();
    close_window();
    expect_nothing_lost(person);
    expect_machine_at_rest();
}

}  // namespace
