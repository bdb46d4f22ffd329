// What the machine tells a measurement: when a thread sleeps in a wait, and
// when each stroke reached the system input, and whether it was held as its
// slot's filter went back to 0.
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

// A slot's exchanges as a driver client makes them, with no event bound: only the filter, reads and sends.
struct slot_file {
    win32::HANDLE file =
        win32::CreateFileA("\\\\.\\interception06", win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    ~slot_file() { win32::CloseHandle(file); }
    bool control(win32::DWORD code, void* in, win32::DWORD in_size, void* out, win32::DWORD out_size) {
        win32::DWORD returned = 0;
        return win32::DeviceIoControl(file, code, in, in_size, out, out_size, &returned, nullptr) != 0;
    }
    void filter(std::uint16_t word) {
        std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
        control(0x222010, bytes, 2, nullptr, 0);
    }
    void pass_one_on() {
        std::uint8_t stroke[12] = {};
        control(0x222100, nullptr, 0, stroke, 12);
        control(0x222080, stroke, 12, nullptr, 0);
    }
};

TEST_F(Observation, AStrokeHeldAsItsSlotsFilterWentBackTo0IsToldApart) {
    slot_file slot;
    slot.filter(0xFFFF);
    emulated::machine::arrive(6, key(1));
    slot.pass_one_on();  // taken while the filter held: in its turn
    emulated::machine::arrive(6, key(2));
    emulated::machine::arrive(6, key(3));
    slot.filter(0x0003);  // another word that holds, not a clearing
    slot.filter(0);
    emulated::machine::arrive(6, key(4));  // never held
    slot.pass_one_on();
    slot.filter(0);  // 0 again: nothing was held at this clearing
    slot.pass_one_on();
    std::vector<std::pair<std::uint16_t, bool>> reached;
    for (const auto& input : recorded.system_input()) {
        reached.emplace_back(std::get<emulated::keyboard_input>(input.stroke).make_code, input.held_as_filter_cleared);
    }
    EXPECT_EQ(reached, (std::vector<std::pair<std::uint16_t, bool>>{{1, false}, {4, false}, {2, true}, {3, true}}));
}

TEST_F(Observation, ASendFaultRefusesTheSendAndNothingReachesTheSystem) {
    slot_file slot;
    slot.filter(0xFFFF);
    emulated::machine::arrive(6, key(1));
    emulated::machine::set_fault(emulated::fault_kind::send, 6, true);
    std::uint8_t stroke[12] = {};
    ASSERT_TRUE(slot.control(0x222100, nullptr, 0, stroke, 12));
    EXPECT_FALSE(slot.control(0x222080, stroke, 12, nullptr, 0));
    EXPECT_EQ(win32::GetLastError(), 31u);  // ERROR_GEN_FAILURE
    emulated::machine::set_fault(emulated::fault_kind::send, 6, false);
    EXPECT_TRUE(recorded.system_input().empty());
    EXPECT_TRUE(slot.control(0x222080, stroke, 12, nullptr, 0));
    EXPECT_EQ(recorded.system_input().size(), 1u);
    slot.filter(0);
}

}  // namespace
