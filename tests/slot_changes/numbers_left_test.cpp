#include "slot_changes/numbers_left.h"

#include <gtest/gtest.h>

namespace {

std::vector<slot_device> in_use(std::initializer_list<int> numbers) {
    static const byte_string reply{'A', 0};
    std::vector<slot_device> found;
    for (const int slot : numbers) found.push_back({slot, &reply});
    return found;
}

struct bound_case {
    const char* name;
    std::vector<std::vector<slot_device>> readings;
    int keyboard;
    int mouse;
};

TEST(NumbersLeft, AreBoundByTheHighestSlotSeenOfEachKind) {
    const bound_case cases[] = {
        {"nothing read yet", {}, 10, 10},
        {"empty slots", {in_use({})}, 10, 10},
        {"the first of each", {in_use({0, 10})}, 9, 9},
        {"the highest counts, not how many", {in_use({0, 6, 11, 17})}, 3, 2},
        {"the tenth keyboard number used", {in_use({9})}, 0, 10},
        {"the last mouse number used", {in_use({19})}, 10, 0},
        {"one left of each", {in_use({8, 18})}, 1, 1},
        // A number given once is never given again: a device that left still counts.
        {"the highest seen, when the device has left", {in_use({1, 7, 12}), in_use({1, 12})}, 2, 7},
        {"a later, higher reading", {in_use({1, 12}), in_use({1, 4, 15})}, 5, 4},
    };
    for (const bound_case& c : cases) {
        SCOPED_TRACE(c.name);
        slot_numbers_seen seen;
        for (const auto& reading : c.readings) seen.take(reading);
        EXPECT_EQ(std::pair(seen.left().keyboard, seen.left().mouse), std::pair(c.keyboard, c.mouse));
        EXPECT_EQ(seen.left().of(device_kind::keyboard), c.keyboard);
        EXPECT_EQ(seen.left().of(device_kind::mouse), c.mouse);
    }
}

TEST(NumbersLeft, AKindIsToldWhenItsBoundFallsToOneOrNone) {
    using kinds = std::vector<device_kind>;
    const struct {
        numbers_left before;
        numbers_left now;
        kinds fallen;
    } cases[] = {
        {{10, 10}, {2, 3}, {}},
        {{10, 10}, {1, 10}, {device_kind::keyboard}},
        {{2, 1}, {1, 0}, {device_kind::keyboard, device_kind::mouse}},
        {{1, 5}, {1, 5}, {}},                     // still one: told once, when it fell
        {{1, 0}, {0, 0}, {device_kind::keyboard}},  // from one to none is told again
        {numbers_left{}, {10, 0}, {device_kind::mouse}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fallen_to_few(c.before, c.now), c.fallen);
    }
}

}  // namespace
