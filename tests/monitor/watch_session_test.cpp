// A watch over the emulated machine: each stroke is passed on before the
// reader sees it, once and in order; every way of ending clears the filters,
// passes on what is held and leaves later waits waiting.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "context/context.h"
#include "driver_filters/driver_filters.h"
#include "monitor/watch_session.h"
#include "recorded_event.h"
#include "slot_order.h"
#include "testing/machine.h"
#include "testing/recorder.h"

namespace {

constexpr std::chrono::seconds GUARD{20};  // only against a hang

emulated::keyboard_input key(std::uint32_t information, std::uint16_t code = 0x1E) {
    emulated::keyboard_input stroke;
    stroke.make_code = code;
    stroke.extra_information = information;
    return stroke;
}

emulated::mouse_input move(std::uint32_t information) {
    emulated::mouse_input stroke;
    stroke.last_x = 1;
    stroke.extra_information = information;
    return stroke;
}

using ::information_of;

std::uint32_t information_of(const watched_stroke& stroke) {
    const std::size_t at = stroke.size == 12 ? 8 : 20;
    return static_cast<std::uint32_t>(stroke.raw[at] | stroke.raw[at + 1] << 8 | stroke.raw[at + 2] << 16 |
                                      stroke.raw[at + 3] << 24);
}

std::map<int, std::vector<std::uint32_t>> by_slot(const std::vector<std::pair<int, std::uint32_t>>& strokes) {
    std::map<int, std::vector<std::uint32_t>> slots;
    for (const auto& [slot, information] : strokes) slots[slot].push_back(information);
    return slots;
}

class Watch : public ::testing::Test {
protected:
    void SetUp() override {
        emulated::machine::load(emulated::scenario{});
        context = std::make_unique<interception>();
    }
    void TearDown() override {
        context->_destroy_context();
        context.reset();
        EXPECT_EQ(emulated::machine::open_handles(), 0);
    }

    // Starts it and returns once its listener sleeps in its wait.
    static void start_listening(watch_session& session) {
        session.start();
        ASSERT_TRUE(emulated::machine::wait_for_waiters(1, GUARD));
    }

    static std::vector<watched_stroke> taken(watch_session& session, std::uint64_t* dropped = nullptr) {
        std::vector<watched_stroke> strokes;
        session.strokes().take(
            [&](const watched_stroke& stroke) {
                strokes.push_back(stroke);
                return true;
            },
            [&](std::uint64_t lost) {
                if (dropped != nullptr) *dropped += lost;
                return true;
            });
        return strokes;
    }

    static void expect_at_rest() {
        EXPECT_EQ(emulated::machine::filters(), (std::array<std::uint16_t, emulated::SLOT_COUNT>{}));
        for (int slot = 0; slot < emulated::SLOT_COUNT; ++slot) EXPECT_EQ(emulated::machine::held_count(slot), 0u);
    }

    std::vector<std::pair<int, std::uint32_t>> system_input() const {
        std::vector<std::pair<int, std::uint32_t>> input;
        for (const auto& reached : recorded.system_input()) input.emplace_back(reached.slot, information_of(reached.stroke));
        return input;
    }

    emulated::recorder recorded;
};

TEST_F(Watch, EveryStrokeOfTheWatchedSlotsReachesTheSystemAndTheReaderInOrder) {
    watch_session session({3, 12, 12, 25, -1});  // twice, or no slot at all: once, or left out
    EXPECT_EQ(session.watched_slots(), (std::vector<int>{3, 12}));
    start_listening(session);
    std::vector<std::pair<int, std::uint32_t>> made;
    for (std::uint32_t n = 1; n <= 300; ++n) {
        const int slot = n % 3 == 0 ? 12 : n % 3 == 1 ? 3 : 4;  // slot 4 is not watched
        if (slot == 12) {
            emulated::machine::arrive(slot, move(n));
        } else {
            emulated::machine::arrive(slot, key(n));
        }
        made.emplace_back(slot, n);
    }
    ASSERT_TRUE(recorded.wait_for_system_input(made.size(), GUARD));
    session.stop();
    EXPECT_TRUE(session.ended());
    EXPECT_EQ(session.failure(), std::nullopt);
    // In order on each slot; the wait serves the lowest slot first.
    EXPECT_EQ(by_slot(system_input()), by_slot(made));
    std::vector<std::pair<int, std::uint32_t>> seen;
    for (const watched_stroke& stroke : taken(session)) {
        EXPECT_EQ(stroke.size, stroke.slot < 10 ? 12u : 24u);
        seen.emplace_back(stroke.slot, information_of(stroke));
    }
    std::map<int, std::vector<std::uint32_t>> watched = by_slot(made);
    watched.erase(4);
    EXPECT_EQ(by_slot(seen), watched);
    EXPECT_EQ(session.seen(), 200u);
    expect_at_rest();
}

TEST_F(Watch, AReaderThatStopsReadingHoldsUpNoStroke) {
    watch_session session({5}, 4);
    start_listening(session);
    for (std::uint32_t n = 1; n <= 100; ++n) emulated::machine::arrive(5, key(n));
    ASSERT_TRUE(recorded.wait_for_system_input(100, GUARD));
    session.stop();
    EXPECT_EQ(session.seen(), 100u);
    std::uint64_t dropped = 0;
    const std::vector<watched_stroke> kept = taken(session, &dropped);
    EXPECT_EQ(dropped, 96u);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(information_of(kept.front()), 1u);  // the first ones, in order
    EXPECT_EQ(information_of(kept.back()), 4u);
    expect_at_rest();
}

// The wait names a slot with a held stroke before the wake-up: a user who
// never lets the slot run dry must not keep the watch from stopping.
TEST_F(Watch, AStopEndsTheWatchWhileAUserKeepsTheSlotBusy) {
    watch_session session({2});
    start_listening(session);
    std::atomic<bool> stop{false};
    std::atomic<std::uint32_t> made{0};
    std::thread user([&] {
        while (!stop) emulated::machine::arrive(2, key(++made));
    });
    ASSERT_TRUE(recorded.wait_for_system_input(500, GUARD));
    session.stop();
    EXPECT_TRUE(session.ended());
    stop = true;
    user.join();
    EXPECT_EQ(recorded.system_input().size(), made.load());
    EXPECT_EQ(order_per_slot(recorded.system_input()).faults, std::vector<std::string>{});
    expect_at_rest();
}

TEST_F(Watch, AfterAStopLaterWaitsWaitAgainAndAnotherWatchWorks) {
    {
        watch_session first({2});
        start_listening(first);
    }  // stopped by going away
    EXPECT_EQ(context->wait(0), -1);  // nothing held, and no wake-up left behind
    watch_session second({2});
    start_listening(second);
    emulated::machine::arrive(2, key(7));
    ASSERT_TRUE(recorded.wait_for_system_input(1, GUARD));
    second.stop();
    EXPECT_EQ(taken(second).size(), 1u);
    expect_at_rest();
}

TEST_F(Watch, StrokesHeldWhenTheWatchEndsArePassedOn) {
    watch_session session({6});
    start_listening(session);
    emulated::machine::set_fault(emulated::fault_kind::read, 6, true);
    emulated::machine::arrive(6, key(1));  // held, and the read fails: the watch ends
    ASSERT_TRUE(recorded.wait_for_held(1, GUARD));
    for (int i = 0; i < 2000 && !session.ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    emulated::machine::set_fault(emulated::fault_kind::read, 6, false);
    session.stop();
    EXPECT_EQ(session.failure(), driver_failure::cannot_communicate);
    EXPECT_EQ(emulated::machine::filters()[6], 0);
    // The watch's end could not read it either; the end that a close makes does.
    EXPECT_EQ(emulated::machine::held_count(6), 1u);
    clear_filters_and_pass_on_held();
    EXPECT_EQ(system_input(), (std::vector<std::pair<int, std::uint32_t>>{{6, 1}}));
    expect_at_rest();
}

TEST_F(Watch, EachFailingStepEndsTheWatchWithTheDriversText) {
    struct {
        const char* step;
        std::function<void()> fail;
        driver_failure failure;
    } const cases[] = {
        {"filter", [] { emulated::machine::set_fault(emulated::fault_kind::filter, 8, true); },
         driver_failure::cannot_communicate},
        {"wait", [this] { win32::CloseHandle(recorded_event_of(recorded, 8)); }, driver_failure::cannot_wait},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        emulated::machine::load(emulated::scenario{});
        recorded.forget();
        context = std::make_unique<interception>();
        c.fail();
        watch_session session({8});
        session.start();
        for (int i = 0; i < 4000 && !session.ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(session.ended());
        session.stop();
        EXPECT_EQ(session.failure(), c.failure);
        EXPECT_EQ(session.seen(), 0u);
        emulated::machine::set_fault(emulated::fault_kind::filter, 8, false);
        expect_at_rest();
        context->_destroy_context();
    }
    context = std::make_unique<interception>();
}

// The wait names the lowest slot holding a stroke; a lower slot whose reads
// fail ends the watch, and must not hide the higher slot's strokes at its end.
TEST_F(Watch, AFailingSlotEndsTheWatchAndEveryStrokeOfAHealthyOneIsPassedOn) {
    watch_session session({3, 12});
    start_listening(session);
    for (std::uint32_t n = 1; n <= 10; ++n) emulated::machine::arrive(12, move(n));
    ASSERT_TRUE(recorded.wait_for_system_input(10, GUARD));
    emulated::machine::set_fault(emulated::fault_kind::read, 3, true);
    emulated::machine::arrive(3, key(100));
    for (std::uint32_t n = 11; n <= 30; ++n) emulated::machine::arrive(12, move(n));
    for (int i = 0; i < 4000 && !session.ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(session.ended());
    session.stop();
    EXPECT_EQ(session.failure(), driver_failure::cannot_communicate);
    std::vector<std::uint32_t> all(30);
    for (std::uint32_t n = 1; n <= 30; ++n) all[n - 1] = n;
    EXPECT_EQ(by_slot(system_input()), (std::map<int, std::vector<std::uint32_t>>{{12, all}}));
    EXPECT_EQ(emulated::machine::filters(), (std::array<std::uint16_t, emulated::SLOT_COUNT>{}));
    EXPECT_EQ(emulated::machine::held_count(12), 0u);
    EXPECT_EQ(emulated::machine::held_count(3), 1u);  // left for a later end
    emulated::machine::set_fault(emulated::fault_kind::read, 3, false);
    clear_filters_and_pass_on_held();
    expect_at_rest();
}

// A stroke the driver refuses to take back never reaches the system: the
// watch must say so, not count it as passed on.
TEST_F(Watch, ARefusedSendEndsTheWatchAsAFailedReadDoes) {
    watch_session session({5});
    start_listening(session);
    emulated::machine::set_fault(emulated::fault_kind::send, 5, true);
    emulated::machine::arrive(5, key(1));
    for (int i = 0; i < 4000 && !session.ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(session.ended());
    session.stop();
    EXPECT_EQ(session.failure(), driver_failure::cannot_communicate);
    EXPECT_EQ(session.seen(), 0u);
    EXPECT_TRUE(taken(session).empty());
    EXPECT_TRUE(system_input().empty());
    emulated::machine::set_fault(emulated::fault_kind::send, 5, false);
    expect_at_rest();
    emulated::machine::arrive(5, key(2));  // the filter is 0 again: straight through
    EXPECT_EQ(system_input(), (std::vector<std::pair<int, std::uint32_t>>{{5, 2}}));
}

}  // namespace
