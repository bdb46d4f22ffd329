#include "input_record.h"

#include <type_traits>

namespace emulated {

namespace {

template <typename T>
void put(std::vector<std::uint8_t>& bytes, std::size_t offset, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    }
}

template <typename T>
T get(const std::uint8_t* bytes, std::size_t offset) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) word |= std::uint64_t{bytes[offset + i]} << (8 * i);
    // Two's complement for the signed fields, as Windows stores them.
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(word));
}

}  // namespace

bool keyboard_input::operator==(const keyboard_input& o) const {
    return unit_id == o.unit_id && make_code == o.make_code && flags == o.flags && reserved == o.reserved &&
           extra_information == o.extra_information;
}

bool mouse_input::operator==(const mouse_input& o) const {
    return unit_id == o.unit_id && flags == o.flags && button_flags == o.button_flags &&
           button_data == o.button_data && raw_buttons == o.raw_buttons && last_x == o.last_x &&
           last_y == o.last_y && extra_information == o.extra_information;
}

std::vector<std::uint8_t> to_bytes(const input_record& record) {
    if (const auto* key = std::get_if<keyboard_input>(&record)) {
        std::vector<std::uint8_t> bytes(KEYBOARD_INPUT_SIZE);
        put(bytes, 0, key->unit_id);
        put(bytes, 2, key->make_code);
        put(bytes, 4, key->flags);
        put(bytes, 6, key->reserved);
        put(bytes, 8, key->extra_information);
        return bytes;
    }
    const auto& mouse = std::get<mouse_input>(record);
    std::vector<std::uint8_t> bytes(MOUSE_INPUT_SIZE);
    put(bytes, 0, mouse.unit_id);
    put(bytes, 2, mouse.flags);
    put(bytes, 4, mouse.button_flags);
    put(bytes, 6, mouse.button_data);
    put(bytes, 8, mouse.raw_buttons);
    put(bytes, 12, mouse.last_x);
    put(bytes, 16, mouse.last_y);
    put(bytes, 20, mouse.extra_information);
    return bytes;
}

input_record keyboard_input_from(const std::uint8_t* bytes) {
    keyboard_input key;
    key.unit_id = get<std::uint16_t>(bytes, 0);
    key.make_code = get<std::uint16_t>(bytes, 2);
    key.flags = get<std::uint16_t>(bytes, 4);
    key.reserved = get<std::uint16_t>(bytes, 6);
    key.extra_information = get<std::uint32_t>(bytes, 8);
    return key;
}

input_record mouse_input_from(const std::uint8_t* bytes) {
    mouse_input mouse;
    mouse.unit_id = get<std::uint16_t>(bytes, 0);
    mouse.flags = get<std::uint16_t>(bytes, 2);
    mouse.button_flags = get<std::uint16_t>(bytes, 4);
    mouse.button_data = get<std::uint16_t>(bytes, 6);
    mouse.raw_buttons = get<std::uint32_t>(bytes, 8);
    mouse.last_x = get<std::int32_t>(bytes, 12);
    mouse.last_y = get<std::int32_t>(bytes, 16);
    mouse.extra_information = get<std::uint32_t>(bytes, 20);
    return mouse;
}

}  // namespace emulated
