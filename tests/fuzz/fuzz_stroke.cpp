// Arbitrary bytes through parse and parse_raw of both stroke kinds: only the
// layout's own length is taken, a taken record writes its bytes back as they
// came (the fields a record does not carry as 0), and moving between the two
// layouts fails only where the wheel field cannot hold the value.
#include "fuzz_check.h"
#include "stroke.h"

namespace {

byte_string zeroed(byte_string bytes, std::initializer_list<std::size_t> offsets) {
    for (std::size_t at : offsets) bytes[at] = 0;
    return bytes;
}

template <typename Parse>
bool refused_for_its_length(Parse parse, const byte_string& bytes) {
    try {
        parse(bytes);
        return false;
    } catch (const stroke_length_error&) {
        return true;
    }
}

template <typename Record>
bool range_error_from(byte_string (Record::*layout)() const, const Record& record) {
    try {
        (record.*layout)();
        return false;
    } catch (const stroke_range_error&) {
        return true;
    }
}

void check_key_compact(const byte_string& bytes) {
    const key_stroke key = key_stroke::parse(bytes);
    require(key.data() == bytes, "key_stroke: parse then data gives the bytes back");
    require(key_stroke::parse_raw(key.data_raw()) == key, "key_stroke: the raw layout holds every field");
}

void check_key_raw(const byte_string& bytes) {
    const key_stroke key = key_stroke::parse_raw(bytes);
    require(key.data_raw() == zeroed(bytes, {0, 1, 6, 7}), "key_stroke: parse_raw then data_raw zeroes unit and reserved");
    require(key_stroke::parse(key.data()) == key, "key_stroke: the compact layout holds every field");
}

void check_mouse_compact(const byte_string& bytes) {
    const mouse_stroke mouse = mouse_stroke::parse(bytes);
    require(mouse.data() == zeroed(bytes, {6, 7}), "mouse_stroke: parse then data zeroes the alignment bytes");
    const bool negative_wheel = mouse.rolling < 0;
    require(range_error_from(&mouse_stroke::data_raw, mouse) == negative_wheel,
            "mouse_stroke: the raw layout refuses exactly a negative wheel delta");
    if (!negative_wheel) require(mouse_stroke::parse_raw(mouse.data_raw()) == mouse, "mouse_stroke: raw round trip");
}

void check_mouse_raw(const byte_string& bytes) {
    const mouse_stroke mouse = mouse_stroke::parse_raw(bytes);
    require(mouse.data_raw() == zeroed(bytes, {0, 1, 8, 9, 10, 11}),
            "mouse_stroke: parse_raw then data_raw zeroes unit and raw buttons");
    const bool wide_wheel = mouse.rolling > 32767;
    require(range_error_from(&mouse_stroke::data, mouse) == wide_wheel,
            "mouse_stroke: the compact layout refuses exactly a wheel word above 32767");
    if (!wide_wheel) require(mouse_stroke::parse(mouse.data()) == mouse, "mouse_stroke: compact round trip");
}

struct layout_under_test {
    std::size_t size;
    void (*parse_only)(const byte_string&);
    void (*check)(const byte_string&);
};

const layout_under_test LAYOUTS[] = {
    {key_stroke::fmt.size, [](const byte_string& b) { key_stroke::parse(b); }, check_key_compact},
    {key_stroke::fmt_raw.size, [](const byte_string& b) { key_stroke::parse_raw(b); }, check_key_raw},
    {mouse_stroke::fmt.size, [](const byte_string& b) { mouse_stroke::parse(b); }, check_mouse_compact},
    {mouse_stroke::fmt_raw.size, [](const byte_string& b) { mouse_stroke::parse_raw(b); }, check_mouse_raw},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const byte_string whole(data, data + size);
    for (const layout_under_test& layout : LAYOUTS) {
        require(refused_for_its_length(layout.parse_only, whole) == (size != layout.size),
                "a layout takes its own length and no other");
        // Every input also exercises each layout through its first bytes.
        if (size >= layout.size) layout.check(byte_string(whole.begin(), whole.begin() + static_cast<long>(layout.size)));
    }
    return 0;
}
