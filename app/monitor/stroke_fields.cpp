#include "stroke_fields.h"

#include <cstdio>

#include "consts.h"
#include "stroke.h"

const std::array<button_transition, 10> BUTTON_TRANSITIONS{{
    {INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN, "left_down", mouse_button::left, true},
    {INTERCEPTION_MOUSE_LEFT_BUTTON_UP, "left_up", mouse_button::left, false},
    {INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN, "right_down", mouse_button::right, true},
    {INTERCEPTION_MOUSE_RIGHT_BUTTON_UP, "right_up", mouse_button::right, false},
    {INTERCEPTION_MOUSE_MIDDLE_BUTTON_DOWN, "middle_down", mouse_button::middle, true},
    {INTERCEPTION_MOUSE_MIDDLE_BUTTON_UP, "middle_up", mouse_button::middle, false},
    {INTERCEPTION_MOUSE_BUTTON_4_DOWN, "x1_down", mouse_button::x1, true},
    {INTERCEPTION_MOUSE_BUTTON_4_UP, "x1_up", mouse_button::x1, false},
    {INTERCEPTION_MOUSE_BUTTON_5_DOWN, "x2_down", mouse_button::x2, true},
    {INTERCEPTION_MOUSE_BUTTON_5_UP, "x2_up", mouse_button::x2, false},
}};

namespace {

constexpr std::uint16_t KNOWN_KEY_BITS = INTERCEPTION_KEY_UP | INTERCEPTION_KEY_E0 | INTERCEPTION_KEY_E1;

key_fields key_of(const key_stroke& stroke) {
    key_fields key;
    key.code = stroke.code;
    key.up = (stroke.state & INTERCEPTION_KEY_UP) != 0;
    key.e0 = (stroke.state & INTERCEPTION_KEY_E0) != 0;
    key.e1 = (stroke.state & INTERCEPTION_KEY_E1) != 0;
    key.other_state = static_cast<std::uint16_t>(stroke.state & ~KNOWN_KEY_BITS);
    key.raw_state = stroke.state;
    key.information = stroke.information;
    return key;
}

// The wheel's delta is a signed 16-bit word: 65416 is -120.
int wheel_delta(std::int32_t rolling) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(rolling)); }

mouse_fields mouse_of(const mouse_stroke& stroke) {
    mouse_fields mouse;
    mouse.raw_state = stroke.state;
    mouse.flags = stroke.flags;
    if ((stroke.state & INTERCEPTION_MOUSE_WHEEL) != 0) mouse.wheel = wheel_delta(stroke.rolling);
    if ((stroke.state & INTERCEPTION_MOUSE_HWHEEL) != 0) mouse.hwheel = wheel_delta(stroke.rolling);
    mouse.x = stroke.x;
    mouse.y = stroke.y;
    mouse.absolute = (stroke.flags & INTERCEPTION_MOUSE_MOVE_ABSOLUTE) != 0;
    mouse.other_flags = static_cast<std::uint16_t>(stroke.flags & ~INTERCEPTION_MOUSE_MOVE_ABSOLUTE);
    mouse.information = stroke.information;
    return mouse;
}

}  // namespace

bool mouse_fields::only_moves() const { return raw_state == 0; }

decoded_stroke decode(const watched_stroke& stroke) {
    decoded_stroke decoded;
    decoded.t_ms = static_cast<double>(stroke.since_start_ns) / 1e6;
    decoded.slot = stroke.slot;
    const byte_string raw(stroke.raw.begin(), stroke.raw.begin() + stroke.size);
    if (stroke.size == mouse_stroke::fmt_raw.size) {
        decoded.fields = mouse_of(mouse_stroke::parse_raw(raw));
    } else if (stroke.size == key_stroke::fmt_raw.size) {
        decoded.fields = key_of(key_stroke::parse_raw(raw));
    }
    return decoded;
}

std::string scan_code_notation(std::uint16_t code, bool e0) {
    char text[16];
    std::snprintf(text, sizeof text, "SC%03X", static_cast<unsigned>(code) + (e0 ? 0x100u : 0u));
    return text;
}
