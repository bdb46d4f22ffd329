#include "filter_match.h"

namespace emulated {

namespace {

constexpr std::uint16_t FILTER_ALL = 0xFFFF;
constexpr std::uint16_t KEY_UP = 0x01;
constexpr std::uint16_t FILTER_KEY_DOWN = 0x01;
constexpr std::uint16_t FILTER_KEY_UP = 0x02;
constexpr std::uint16_t FILTER_MOUSE_MOVE = 0x1000;
constexpr std::uint16_t MOUSE_MOVE_ABSOLUTE = 0x01;

bool holds_key(std::uint16_t filter, const keyboard_input& key) {
    // Up or down is the lowest state bit; every other state bit has its filter bit one place higher.
    const std::uint16_t direction = (key.flags & KEY_UP) ? FILTER_KEY_UP : FILTER_KEY_DOWN;
    const auto other_bits = static_cast<std::uint16_t>((key.flags & ~KEY_UP) << 1);
    return (filter & direction) != 0 || (filter & other_bits) != 0;
}

bool holds_mouse(std::uint16_t filter, const mouse_input& mouse) {
    const bool moves = mouse.last_x != 0 || mouse.last_y != 0 || (mouse.flags & MOUSE_MOVE_ABSOLUTE) != 0;
    return (filter & mouse.button_flags) != 0 || ((filter & FILTER_MOUSE_MOVE) != 0 && moves);
}

}  // namespace

bool filter_holds(std::uint16_t filter, const input_record& record) {
    if (filter == FILTER_ALL) return true;
    if (const auto* key = std::get_if<keyboard_input>(&record)) return holds_key(filter, *key);
    return holds_mouse(filter, std::get<mouse_input>(record));
}

}  // namespace emulated
