#pragma once
// What a watched stroke says, field by field: the driver's record decoded,
// nothing looked up yet.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "watched_stroke.h"

struct key_fields {
    std::uint16_t code = 0;
    bool up = false;
    bool e0 = false;
    bool e1 = false;
    std::uint16_t other_state = 0;  // every state bit but up, E0 and E1
    std::uint16_t raw_state = 0;
    std::uint32_t information = 0;
};

struct mouse_fields {
    std::uint16_t raw_state = 0;  // button transitions and wheel bits
    std::uint16_t flags = 0;
    int wheel = 0;   // signed delta when the state says the wheel turned, else 0
    int hwheel = 0;  // the same for the horizontal wheel
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool absolute = false;
    std::uint16_t other_flags = 0;  // every flag bit but absolute
    std::uint32_t information = 0;

    // No button, no wheel: a movement alone.
    bool only_moves() const;
};

struct decoded_stroke {
    double t_ms = 0;
    int slot = -1;
    std::variant<key_fields, mouse_fields> fields;
};

enum class mouse_button { left, right, middle, x1, x2 };

// The transitions a mouse state can hold, in the order of their bits.
struct button_transition {
    std::uint16_t bit;
    std::string_view name;  // the stable code of --watch --json: "left_down", "x1_up", ...
    mouse_button button;
    bool down;
};
extern const std::array<button_transition, 10> BUTTON_TRANSITIONS;

// A record of another size than a slot's kind takes decodes as a key stroke
// with every field 0; the watch never hands one over.
decoded_stroke decode(const watched_stroke& stroke);

// AutoHotkey's notation: "SC" and three or more upper-case hex digits, 0x100 added for an E0 key.
std::string scan_code_notation(std::uint16_t code, bool e0);
