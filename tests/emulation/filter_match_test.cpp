// The filter rule of both our drivers: the emulated one and the test driver
// under Wine compile this one C source.
#include "machine/filter_match.h"

#include <gtest/gtest.h>

#include "machine/input_record.h"

namespace {

using emulated::keyboard_input;
using emulated::mouse_input;

bool holds(std::uint16_t filter, const emulated::input_record& stroke) {
    const bool keyboard = std::holds_alternative<keyboard_input>(stroke);
    return filter_holds(filter, keyboard ? 1 : 0, emulated::to_bytes(stroke).data()) != 0;
}

keyboard_input key(std::uint16_t state) { return keyboard_input{0, 0x1E, state, 0, 0}; }

mouse_input mouse(std::uint16_t buttons, std::int32_t x = 0, std::int32_t y = 0, std::uint16_t flags = 0) {
    mouse_input m;
    m.button_flags = buttons;
    m.last_x = x;
    m.last_y = y;
    m.flags = flags;
    return m;
}

TEST(FilterHolds, KeyStrokes) {
    struct {
        const char* what;
        std::uint16_t filter;
        std::uint16_t state;
        bool held;
    } const cases[] = {
        {"no filter, down", 0x0000, 0x00, false},
        {"no filter, up", 0x0000, 0x01, false},
        {"down filter, down", 0x0001, 0x00, true},
        {"down filter, up", 0x0001, 0x01, false},
        {"down filter, E0 down", 0x0001, 0x02, true},
        {"down filter, E0 up", 0x0001, 0x03, false},
        {"up filter, up", 0x0002, 0x01, true},
        {"up filter, down", 0x0002, 0x00, false},
        {"E0 filter, E0 up", 0x0004, 0x03, true},
        {"E1 filter, plain down", 0x0008, 0x00, false},
        {"vkpacket filter", 0x0040, 0x20, true},
        {"all", 0xFFFF, 0x01, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(holds(c.filter, key(c.state)), c.held);
    }
}

TEST(FilterHolds, MouseStrokes) {
    struct {
        const char* what;
        std::uint16_t filter;
        mouse_input stroke;
        bool held;
    } const cases[] = {
        {"no filter, left down", 0x0000, mouse(0x001), false},
        {"left down filter, left down", 0x0001, mouse(0x001), true},
        {"left down filter, left and right down", 0x0001, mouse(0x005), true},
        {"left down filter, left up", 0x0001, mouse(0x002), false},
        {"left down filter, right down", 0x0001, mouse(0x004), false},
        {"left down filter, movement", 0x0001, mouse(0x000, 5, 0), false},
        {"wheel filter, wheel", 0x0400, mouse(0x400), true},
        {"move filter, relative move", 0x1000, mouse(0x000, 0, -3), true},
        {"move filter, absolute move to the origin", 0x1000, mouse(0x000, 0, 0, 0x001), true},
        {"move filter, click without movement", 0x1000, mouse(0x001), false},
        {"all, empty stroke", 0xFFFF, mouse(0x000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(holds(c.filter, c.stroke), c.held);
    }
}

}  // namespace
