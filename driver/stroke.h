#pragma once
// Keyboard and mouse strokes as the Interception driver delivers and accepts them.
// Each record has a compact layout (fmt) and the driver's raw layout (fmt_raw);
// every multi-byte field is little-endian and no length but the layout's is accepted.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using byte_string = std::vector<std::uint8_t>;

// A byte string whose length is not the layout's.
class stroke_length_error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A field value that its layout field cannot hold; values are never wrapped.
class stroke_range_error : public std::range_error {
public:
    using std::range_error::range_error;
};

// The base stroke has no layout of its own.
class not_implemented_error : public std::logic_error {
public:
    not_implemented_error() : std::logic_error("") {}
};

struct layout_field {
    std::size_t offset;
    std::size_t size;  // 2 or 4 bytes
    bool is_signed;
};

template <std::size_t FieldCount>
struct record_layout {
    std::size_t size;
    std::array<layout_field, FieldCount> fields;
};

class stroke {
public:
    stroke() = default;
    virtual ~stroke() = default;
    virtual byte_string data() const;
    virtual byte_string data_raw() const;

protected:
    stroke(const stroke&) = default;
    stroke& operator=(const stroke&) = default;
};

class key_stroke : public stroke {
public:
    static constexpr record_layout<3> fmt{8, {{{0, 2, false}, {2, 2, false}, {4, 4, false}}}};
    // UnitId, MakeCode, Flags, Reserved, ExtraInformation
    static constexpr record_layout<5> fmt_raw{
        12, {{{0, 2, false}, {2, 2, false}, {4, 2, false}, {6, 2, false}, {8, 4, false}}}};

    std::uint16_t code;
    std::uint16_t state;
    std::uint32_t information;

    key_stroke(std::uint16_t code, std::uint16_t state, std::uint32_t information);
    key_stroke(const key_stroke&) = default;
    key_stroke& operator=(const key_stroke&) = default;

    static key_stroke parse(const byte_string& bytes);
    static key_stroke parse_raw(const byte_string& bytes);
    byte_string data() const override;
    byte_string data_raw() const override;

    bool operator==(const key_stroke& other) const;
};

class mouse_stroke : public stroke {
public:
    // state, flags, rolling, (2 alignment bytes), x, y, information
    static constexpr record_layout<6> fmt{
        20, {{{0, 2, false}, {2, 2, false}, {4, 2, true}, {8, 4, true}, {12, 4, true}, {16, 4, false}}}};
    // UnitId, Flags, ButtonFlags, ButtonData, RawButtons, LastX, LastY, ExtraInformation
    static constexpr record_layout<8> fmt_raw{24,
                                              {{{0, 2, false},
                                                {2, 2, false},
                                                {4, 2, false},
                                                {6, 2, false},
                                                {8, 4, false},
                                                {12, 4, true},
                                                {16, 4, true},
                                                {20, 4, false}}}};

    std::uint16_t state;
    std::uint16_t flags;
    std::int32_t rolling;  // -32768..65535: signed in the compact layout, unsigned in the raw one
    std::int32_t x;
    std::int32_t y;
    std::uint32_t information;

    mouse_stroke(std::uint16_t state, std::uint16_t flags, std::int32_t rolling, std::int32_t x, std::int32_t y,
                 std::uint32_t information);
    mouse_stroke(const mouse_stroke&) = default;
    mouse_stroke& operator=(const mouse_stroke&) = default;

    static mouse_stroke parse(const byte_string& bytes);
    static mouse_stroke parse_raw(const byte_string& bytes);
    byte_string data() const override;
    byte_string data_raw() const override;

    bool operator==(const mouse_stroke& other) const;
};
