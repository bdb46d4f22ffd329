// The end that a test, a watch and the close share: every slot's filter back
// to 0 and everything the driver held passed on, each slot in its order,
// whichever slots refuse or fail.
#include <gtest/gtest.h>

#include <map>

#include "consts.h"
#include "context/context.h"
#include "driver_filters/driver_filters.h"
#include "slot_order.h"
#include "testing/machine.h"
#include "testing/recorder.h"

namespace {

using emulated::fault_kind;

constexpr std::uint32_t IOCTL_READ = 0x222100;

emulated::input_record numbered(int slot, std::uint32_t n) {
    if (slot < emulated::KEYBOARD_SLOTS) return emulated::keyboard_input{0, 0x1E, INTERCEPTION_KEY_UP, 0, n};
    emulated::mouse_input click;
    click.button_flags = INTERCEPTION_MOUSE_LEFT_BUTTON_UP;
    click.extra_information = n;
    return click;
}

class Ending : public ::testing::Test {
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

    // The slot holds strokes first to last under a filter that holds everything.
    static void hold(int slot, std::uint32_t first, std::uint32_t last) {
        context->set_slot_filter(slot, INTERCEPTION_FILTER_KEY_ALL);
        for (std::uint32_t n = first; n <= last; ++n) emulated::machine::arrive(slot, numbered(slot, n));
    }

    std::map<int, std::vector<std::uint32_t>> reached_by_slot() const {
        std::map<int, std::vector<std::uint32_t>> slots;
        for (const auto& input : recorded.system_input()) slots[input.slot].push_back(information_of(input.stroke));
        return slots;
    }

    std::size_t reads_of(int slot) const {
        std::size_t reads = 0;
        for (const emulated::exchange& call : recorded.exchanges()) reads += call.slot == slot && call.code == IOCTL_READ;
        return reads;
    }

    static std::vector<std::uint32_t> from_to(std::uint32_t first, std::uint32_t last) {
        std::vector<std::uint32_t> numbers;
        for (std::uint32_t n = first; n <= last; ++n) numbers.push_back(n);
        return numbers;
    }

    emulated::recorder recorded;
};

// Each slot is drained while its filter still holds, so what it held comes
// out before the clearing; after it, nothing newer can have been let through.
TEST_F(Ending, EverySlotIsClearedAndWhatItHeldPassedOnBeforeTheClearing) {
    hold(0, 1, 3);
    hold(9, 4, 4);
    hold(12, 5, 9);
    hold(19, 10, 11);
    clear_filters_and_pass_on_held();
    EXPECT_EQ(reached_by_slot(), (std::map<int, std::vector<std::uint32_t>>{
                                     {0, {1, 2, 3}}, {9, {4}}, {12, {5, 6, 7, 8, 9}}, {19, {10, 11}}}));
    for (const auto& input : recorded.system_input()) EXPECT_FALSE(input.held_as_filter_cleared);
    EXPECT_EQ(emulated::machine::filters(), (std::array<std::uint16_t, emulated::SLOT_COUNT>{}));
    EXPECT_EQ(emulated::machine::held_counts(), (std::array<std::size_t, emulated::SLOT_COUNT>{}));
}

// The wait names only the lowest slot with a held stroke: a drain that
// followed it would never get past a slot whose reads keep failing.
TEST_F(Ending, ASlotWhoseReadsFailIsPassedOverAndTheOthersAreDrained) {
    for (const int failing : {0, 3, 11, 19}) {
        SCOPED_TRACE("failing slot " + std::to_string(failing));
        emulated::machine::load(emulated::scenario{});
        recorded.forget();
        context = std::make_unique<interception>();
        hold(failing, 100, 100);
        std::map<int, std::vector<std::uint32_t>> healthy;
        std::uint32_t n = 1;
        for (const int slot : {0, 3, 7, 11, 12, 19}) {
            if (slot == failing) continue;
            hold(slot, n, n + 19);
            healthy[slot] = from_to(n, n + 19);
            n += 20;
        }
        emulated::machine::set_fault(fault_kind::read, failing, true);
        clear_filters_and_pass_on_held();
        EXPECT_EQ(reached_by_slot(), healthy);
        EXPECT_EQ(emulated::machine::filters(), (std::array<std::uint16_t, emulated::SLOT_COUNT>{}));
        EXPECT_EQ(emulated::machine::held_count(failing), 1u);
        EXPECT_LE(reads_of(failing), 6u) << "tried a few times before and after its clearing, then passed over";

        emulated::machine::set_fault(fault_kind::read, failing, false);
        clear_filters_and_pass_on_held();  // a later end, the close's, finds it readable again
        healthy[failing] = {100};
        EXPECT_EQ(reached_by_slot(), healthy);
        EXPECT_EQ(emulated::machine::held_counts(), (std::array<std::size_t, emulated::SLOT_COUNT>{}));
        context->_destroy_context();
    }
    context = std::make_unique<interception>();
}

// A stroke the driver will not take back is lost; reading on would only lose
// more, so the rest stay held for a later end.
TEST_F(Ending, ASlotThatRefusesASendKeepsTheRestForALaterEnd) {
    hold(5, 1, 3);
    hold(6, 4, 5);
    emulated::machine::set_fault(fault_kind::send, 5, true);
    clear_filters_and_pass_on_held();
    EXPECT_EQ(reached_by_slot(), (std::map<int, std::vector<std::uint32_t>>{{6, {4, 5}}}));
    EXPECT_EQ(emulated::machine::held_count(5), 2u);  // the first was taken and refused
    EXPECT_EQ(emulated::machine::filters()[5], 0);

    emulated::machine::set_fault(fault_kind::send, 5, false);
    clear_filters_and_pass_on_held();
    EXPECT_EQ(reached_by_slot(), (std::map<int, std::vector<std::uint32_t>>{{5, {2, 3}}, {6, {4, 5}}}));
}

TEST_F(Ending, ASlotThatRefusesItsClearingStillPassesOnWhatItHolds) {
    hold(4, 1, 2);
    hold(8, 3, 3);
    emulated::machine::set_fault(fault_kind::filter, 4, true);
    clear_filters_and_pass_on_held();
    EXPECT_EQ(reached_by_slot(), (std::map<int, std::vector<std::uint32_t>>{{4, {1, 2}}, {8, {3}}}));
    EXPECT_EQ(emulated::machine::filters()[4], INTERCEPTION_FILTER_KEY_ALL);
    EXPECT_EQ(emulated::machine::filters()[8], 0);
    emulated::machine::set_fault(fault_kind::filter, 4, false);
    clear_filters_and_pass_on_held();
    EXPECT_EQ(emulated::machine::filters()[4], 0);
}

}  // namespace
