#pragma once
// Raw stroke bytes written out by hand, so the tests never build their inputs
// with the code they test.

#include <cstdint>
#include <vector>

namespace raw {

inline void put(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// KEYBOARD_INPUT_DATA: UnitId, MakeCode, Flags, Reserved, ExtraInformation
inline std::vector<std::uint8_t> key(std::uint16_t code, std::uint16_t state, std::uint32_t information = 0,
                                     std::uint16_t unit = 0, std::uint16_t reserved = 0) {
    std::vector<std::uint8_t> out(12, 0);
    put(out, 0, unit, 2);
    put(out, 2, code, 2);
    put(out, 4, state, 2);
    put(out, 6, reserved, 2);
    put(out, 8, information, 4);
    return out;
}

// MOUSE_INPUT_DATA: UnitId, Flags, ButtonFlags, ButtonData, RawButtons, LastX, LastY, ExtraInformation
inline std::vector<std::uint8_t> mouse(std::uint16_t state, std::uint16_t flags = 0, std::uint16_t rolling = 0,
                                       std::int32_t x = 0, std::int32_t y = 0, std::uint32_t information = 0,
                                       std::uint16_t unit = 0, std::uint32_t raw_buttons = 0) {
    std::vector<std::uint8_t> out(24, 0);
    put(out, 0, unit, 2);
    put(out, 2, flags, 2);
    put(out, 4, state, 2);
    put(out, 6, rolling, 2);
    put(out, 8, raw_buttons, 4);
    put(out, 12, static_cast<std::uint32_t>(x), 4);
    put(out, 16, static_cast<std::uint32_t>(y), 4);
    put(out, 20, information, 4);
    return out;
}

}  // namespace raw
