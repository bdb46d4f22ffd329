#pragma once
// The X server's raw events as the strokes the driver reports for them. A
// key's X keycode is its evdev code plus 8; buttons 1 to 3 are left, middle
// and right, 4 and 5 the wheel, 6 and 7 the horizontal wheel, 8 and 9 X1 and
// X2; raw motion is relative.

#include <optional>
#include <vector>

#include "machine/input_record.h"

namespace emulated {

// One stroke, two for Pause (E1 1D, then 45), none for a key without a set-1 code.
std::vector<keyboard_input> key_strokes(unsigned x_keycode, bool pressed);

// None for a wheel's release and for a button beyond 9.
std::optional<mouse_input> button_stroke(unsigned button, bool pressed);

// None for a movement that rounds to nothing.
std::optional<mouse_input> motion_stroke(double x, double y);

}  // namespace emulated
