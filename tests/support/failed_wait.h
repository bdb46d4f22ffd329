#pragma once
// Making a listening worker's next wait fail, as a driver that loses an event would.

#include <chrono>
#include <gtest/gtest.h>

#include "consts.h"
#include "recorded_event.h"
#include "testing/machine.h"

// Once the worker sleeps in its wait, closes a slot's event under it: the wait
// holds its objects and goes on, and the next one fails at once. A press that
// the mouse test passes on without accepting makes that next wait happen.
inline void fail_the_next_wait(const emulated::recorder& recorded) {
    ASSERT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::seconds(20)));
    ASSERT_TRUE(win32::CloseHandle(recorded_event_of(recorded, 4)));
    emulated::mouse_input both_buttons;
    both_buttons.button_flags = INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN | INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN;
    emulated::machine::arrive(13, both_buttons);
}
