// What the machine tells a measurement: when a thread sleeps in a wait, and
// when each stroke reached the system input.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "testing/machine.h"
#include "testing/recorder.h"
#include "win32.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds NONE_COMES{20};
constexpr milliseconds GUARD{10000};  // only against a hang

emulated::keyboard_input key(std::uint16_t code) { return {0, code, 0, 0, 0}; }

class Observation : public ::testing::Test {
protected:
    void SetUp() override { emulated::machine::load(emulated::scenario{}); }
    void TearDown() override { EXPECT_EQ(emulated::machine::open_handles(), 0); }

    emulated::recorder recorded;
};

TEST_F(Observation, OnlyAWaitThatSleepsCountsAsAWaiter) {
    const win32::HANDLE event = win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
    EXPECT_FALSE(emulated::machine::wait_for_waiters(1, NONE_COMES));
    EXPECT_EQ(win32::WaitForMultipleObjects(1, &event, win32::FALSE, 0), win32::WAIT_TIMEOUT);
    EXPECT_FALSE(emulated::machine::wait_for_waiters(1, NONE_COMES));

    std::thread sleeper(
        [&] { EXPECT_EQ(win32::WaitForMultipleObjects(1, &event, win32::FALSE, win32::INFINITE), 0u); });
    EXPECT_TRUE(emulated::machine::wait_for_waiters(1, GUARD));
    EXPECT_FALSE(emulated::machine::wait_for_waiters(2, NONE_COMES));
    win32::SetEvent(event);
    sleeper.join();
    EXPECT_FALSE(emulated::machine::wait_for_waiters(1, NONE_COMES));

    EXPECT_EQ(win32::WaitForMultipleObjects(1, &event, win32::FALSE, win32::INFINITE), 0u);  // signalled: no sleep
    EXPECT_FALSE(emulated::machine::wait_for_waiters(1, NONE_COMES));
    win32::CloseHandle(event);
}

TEST_F(Observation, SystemInputTellsWhenEachStrokeReachedIt) {
    const auto before = steady_clock::now();
    emulated::machine::arrive(4, key(1));
    const auto between = steady_clock::now();
    emulated::machine::arrive(7, key(2));
    const auto after = steady_clock::now();

    const auto first = recorded.wait_for_system_input(1, GUARD);
    const auto second = recorded.wait_for_system_input(2, GUARD);
    ASSERT_TRUE(first && second);
    EXPECT_LE(before, *first);
    EXPECT_LE(*first, between);
    EXPECT_LE(between, *second);
    EXPECT_LE(*second, after);
    const auto delivered = recorded.system_input();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].at, *first);
    EXPECT_EQ(delivered[1].at, *second);

    EXPECT_FALSE(recorded.wait_for_system_input(0, NONE_COMES));
    EXPECT_FALSE(recorded.wait_for_system_input(3, NONE_COMES));
}

TEST_F(Observation, AWaitForSystemInputEndsWhenTheStrokeComes) {
    auto third = std::async(std::launch::async, [this] { return recorded.wait_for_system_input(1, GUARD); });
    emulated::machine::arrive(2, key(3));
    const auto reached = third.get();
    ASSERT_TRUE(reached);
    EXPECT_EQ(*reached, recorded.system_input().at(0).at);
}

}  // namespace
