#pragma once
// Input records as Windows lays them out (KEYBOARD_INPUT_DATA, MOUSE_INPUT_DATA).
// The emulated driver keeps its own copy of these layouts, independent of the
// program's stroke records, so that a fault in one is not mirrored in the other.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace emulated {

struct keyboard_input {
    std::uint16_t unit_id = 0;
    std::uint16_t make_code = 0;
    std::uint16_t flags = 0;
    std::uint16_t reserved = 0;
    std::uint32_t extra_information = 0;
    bool operator==(const keyboard_input& other) const;
};

struct mouse_input {
    std::uint16_t unit_id = 0;
    std::uint16_t flags = 0;
    std::uint16_t button_flags = 0;
    std::uint16_t button_data = 0;
    std::uint32_t raw_buttons = 0;
    std::int32_t last_x = 0;
    std::int32_t last_y = 0;
    std::uint32_t extra_information = 0;
    bool operator==(const mouse_input& other) const;
};

using input_record = std::variant<keyboard_input, mouse_input>;

constexpr std::size_t KEYBOARD_INPUT_SIZE = 12;
constexpr std::size_t MOUSE_INPUT_SIZE = 24;

std::vector<std::uint8_t> to_bytes(const input_record& record);
// Reads one record of the given kind from exactly its size in bytes.
input_record keyboard_input_from(const std::uint8_t* bytes);
input_record mouse_input_from(const std::uint8_t* bytes);

}  // namespace emulated
