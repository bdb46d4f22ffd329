// The guard that a fault reaches on Windows, called here as Windows calls it:
// the emulated machine keeps the filter, though no fault ever reaches it.
#include <gtest/gtest.h>

#include <memory>

#include "consts.h"
#include "context/context.h"
#include "context/crash_guard.h"
#include "gui_fixture.h"

namespace {

int calls_of_the_filter_before = 0;
constexpr win32::LONG EXCEPTION_EXECUTE_HANDLER = 1;

win32::LONG filter_before(win32::EXCEPTION_POINTERS* /*fault*/) {
    ++calls_of_the_filter_before;
    return EXCEPTION_EXECUTE_HANDLER;
}

emulated::keyboard_input key(std::uint16_t state, std::uint32_t information) {
    emulated::keyboard_input stroke;
    stroke.make_code = 0x1E;
    stroke.flags = state;
    stroke.extra_information = information;
    return stroke;
}

std::uint32_t information_of(const emulated::delivered_input& input) {
    if (const auto* stroke = std::get_if<emulated::keyboard_input>(&input.stroke)) return stroke->extra_information;
    return std::get<emulated::mouse_input>(input.stroke).extra_information;
}

// Once per process, as the guard itself: one test holds every step.
TEST(CrashGuard, AFaultGivesTheInputBackOnceAndTheFilterBeforeKeepsItsSay) {
    emulated::machine::load(emulated::scenario{});
    emulated::recorder recorded;
    context = std::make_unique<interception>();
    win32::SetUnhandledExceptionFilter(filter_before);
    guard_input_against_crashes();
    guard_input_against_crashes();
    const win32::LPTOP_LEVEL_EXCEPTION_FILTER on_fault = emulated::machine::unhandled_exception_filter();
    ASSERT_NE(on_fault, nullptr);
    ASSERT_NE(on_fault, filter_before);

    // A test's filters and a watch's, with strokes held on three slots.
    context->set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN | INTERCEPTION_FILTER_KEY_UP);
    context->set_slot_filter(12, INTERCEPTION_FILTER_KEY_ALL);
    emulated::machine::arrive(2, key(0, 1));
    emulated::machine::arrive(2, key(1, 2));
    emulated::machine::arrive(7, key(0, 3));
    emulated::mouse_input move;
    move.last_x = 1;
    move.extra_information = 4;
    emulated::machine::arrive(12, move);
    recorded.forget();

    EXPECT_EQ(on_fault(nullptr), EXCEPTION_EXECUTE_HANDLER);
    EXPECT_EQ(calls_of_the_filter_before, 1);
    EXPECT_EQ(emulated::machine::filters(), (std::array<std::uint16_t, emulated::SLOT_COUNT>{}));
    EXPECT_EQ(emulated::machine::held_counts(), (std::array<std::size_t, emulated::SLOT_COUNT>{}));
    std::vector<std::pair<int, std::uint32_t>> reached;
    for (const auto& input : recorded.system_input()) reached.emplace_back(input.slot, information_of(input));
    EXPECT_EQ(reached, (std::vector<std::pair<int, std::uint32_t>>{{2, 1}, {2, 2}, {7, 3}, {12, 4}}));

    // A second fault goes straight on: whatever is held now stays for the system to see.
    context->set_slot_filter(3, INTERCEPTION_FILTER_KEY_DOWN);
    emulated::machine::arrive(3, key(0, 5));
    EXPECT_EQ(on_fault(nullptr), EXCEPTION_EXECUTE_HANDLER);
    EXPECT_EQ(calls_of_the_filter_before, 2);
    EXPECT_EQ(emulated::machine::held_count(3), 1u);
    EXPECT_EQ(emulated::machine::filters()[3], INTERCEPTION_FILTER_KEY_DOWN);

    context->release_input();
    context->_destroy_context();
    context.reset();
    EXPECT_EQ(emulated::machine::open_handles(), 0);
    EXPECT_TRUE(recorded.invalid_handle_uses().empty());
}

}  // namespace
