#pragma once
// What every reliability test checks once the window is closed, and how many
// cycles a stress test runs.

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "testing/machine.h"
#include "user.h"

inline void expect_nothing_lost(const user& person) {
    for (const std::string& fault : person.delivery_faults()) ADD_FAILURE() << fault;
}

inline void expect_machine_at_rest() {
    EXPECT_EQ(emulated::machine::open_handles(), 0);
    EXPECT_EQ(emulated::machine::filters(), (std::array<std::uint16_t, emulated::SLOT_COUNT>{}));
    for (int slot = 0; slot < emulated::SLOT_COUNT; ++slot) EXPECT_EQ(emulated::machine::held_count(slot), 0u) << slot;
}

// VORN_STRESS_SCALE multiplies the cycles of every stress test (1 by default).
inline int cycles(int usual) {
    const char* scale = std::getenv("VORN_STRESS_SCALE");
    const int factor = scale != nullptr ? std::atoi(scale) : 1;
    return usual * (factor > 0 ? factor : 1);
}
