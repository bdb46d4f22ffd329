#include "display_strokes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scan_codes.h"

namespace emulated {

namespace {

// KEYBOARD_INPUT_DATA's and MOUSE_INPUT_DATA's flags, as Windows defines them.
constexpr std::uint16_t KEY_BREAK = 0x01;
constexpr std::uint16_t KEY_E0 = 0x02;
constexpr std::uint16_t KEY_E1 = 0x04;
constexpr std::uint8_t PAUSE_E1_CODE = 0x1D;

constexpr std::uint16_t LEFT_DOWN = 0x001, RIGHT_DOWN = 0x004, MIDDLE_DOWN = 0x010, X1_DOWN = 0x040, X2_DOWN = 0x100;
constexpr std::uint16_t WHEEL = 0x400, HWHEEL = 0x800;
constexpr int WHEEL_DELTA = 120;
constexpr unsigned FIRST_KEYCODE = 8;  // X keycodes begin at 8, evdev codes at 0

keyboard_input key(std::uint8_t code, std::uint16_t flags) {
    keyboard_input stroke;
    stroke.make_code = code;
    stroke.flags = flags;
    return stroke;
}

mouse_input wheel(std::uint16_t which, int delta) {
    mouse_input stroke;
    stroke.button_flags = which;
    stroke.button_data = static_cast<std::uint16_t>(delta);
    return stroke;
}

// A button's down flag; its up flag is the next bit.
mouse_input button(std::uint16_t down, bool pressed) {
    mouse_input stroke;
    stroke.button_flags = pressed ? down : static_cast<std::uint16_t>(down << 1);
    return stroke;
}

std::int32_t whole(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::lround(std::clamp(value, low, high)));
}

}  // namespace

std::vector<keyboard_input> key_strokes(unsigned x_keycode, bool pressed) {
    if (x_keycode < FIRST_KEYCODE) return {};
    const std::optional<set1_form> form = set1_form_of_evdev(x_keycode - FIRST_KEYCODE);
    if (!form) return {};
    const std::uint16_t direction = pressed ? 0 : KEY_BREAK;
    switch (form->prefix) {
        case set1_prefix::e0:
            return {key(form->code, direction | KEY_E0)};
        case set1_prefix::e1:
            return {key(PAUSE_E1_CODE, direction | KEY_E1), key(form->code, direction)};
        case set1_prefix::none:
            break;
    }
    return {key(form->code, direction)};
}

std::optional<mouse_input> button_stroke(unsigned number, bool pressed) {
    switch (number) {
        case 1:
            return button(LEFT_DOWN, pressed);
        case 2:
            return button(MIDDLE_DOWN, pressed);
        case 3:
            return button(RIGHT_DOWN, pressed);
        case 8:
            return button(X1_DOWN, pressed);
        case 9:
            return button(X2_DOWN, pressed);
        default:
            break;
    }
    // A wheel's click is its press; X reports a release after it that the wheel never makes.
    if (!pressed) return std::nullopt;
    switch (number) {
        case 4:
            return wheel(WHEEL, WHEEL_DELTA);
        case 5:
            return wheel(WHEEL, -WHEEL_DELTA);
        case 6:
            return wheel(HWHEEL, -WHEEL_DELTA);
        case 7:
            return wheel(HWHEEL, WHEEL_DELTA);
        default:
            return std::nullopt;
    }
}

std::optional<mouse_input> motion_stroke(double x, double y) {
    mouse_input stroke;
    stroke.last_x = whole(x);
    stroke.last_y = whole(y);
    if (stroke.last_x == 0 && stroke.last_y == 0) return std::nullopt;
    return stroke;
}

}  // namespace emulated
