#include "stroke.h"

#include <gtest/gtest.h>

#include <memory>

#include "consts.h"

namespace {

byte_string bytes(std::initializer_list<int> values) {
    byte_string out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

TEST(KeyStroke, LayoutsOfAKeyPress) {
    const key_stroke a(0x1E, 1, 0);
    EXPECT_EQ(a.data(), bytes({0x1E, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a.data_raw(), bytes({0, 0, 0x1E, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(KeyStroke, EveryFieldTravelsThroughBothLayouts) {
    const key_stroke original(0xBEEF, 0x0023, 0xDEADBEEF);
    EXPECT_EQ(key_stroke::parse(original.data()), original);
    EXPECT_EQ(key_stroke::parse_raw(original.data_raw()), original);
    EXPECT_EQ(original.data_raw(), bytes({0, 0, 0xEF, 0xBE, 0x23, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}));
}

TEST(KeyStroke, RawUnitAndReservedAreDroppedAndWrittenAsZero) {
    const key_stroke parsed = key_stroke::parse_raw(bytes({3, 0, 0x1E, 0, 1, 0, 7, 0, 9, 0, 0, 0}));
    EXPECT_EQ(parsed, key_stroke(0x1E, 1, 9));
    const byte_string raw = parsed.data_raw();
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[6], 0);
}

TEST(MouseStroke, LayoutsOfAMove) {
    const mouse_stroke move(1, 0, 0, -5, 3, 0);
    EXPECT_EQ(move.data_raw(), bytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(move.data(), bytes({1, 0, 0, 0, 0, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MouseStroke, RawFlagsComeBeforeStateAndUnitAndRawButtonsAreZeroed) {
    // unit 9, flags 1, button flags 0x10, button data 0, raw buttons 0x55, x 100, y -1, extra 7
    const byte_string raw = bytes({9, 0, 1, 0, 0x10, 0, 0, 0, 0x55, 0, 0, 0, 100, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0});
    const mouse_stroke parsed = mouse_stroke::parse_raw(raw);
    EXPECT_EQ(parsed, mouse_stroke(0x10, 1, 0, 100, -1, 7));
    byte_string expected = raw;
    expected[0] = 0;
    expected[8] = 0;
    EXPECT_EQ(parsed.data_raw(), expected);
}

TEST(MouseStroke, WheelTurnKeepsItsRawWordButHasNoCompactLayout) {
    byte_string raw(24, 0);
    raw[4] = 0x00;
    raw[5] = 0x04;  // button flags 0x400
    raw[6] = 0x88;
    raw[7] = 0xFF;  // button data 0xFF88, -120 as a signed word
    const mouse_stroke wheel = mouse_stroke::parse_raw(raw);
    EXPECT_EQ(wheel.state, INTERCEPTION_MOUSE_WHEEL);
    EXPECT_EQ(wheel.rolling, 65416);
    const byte_string again = wheel.data_raw();
    EXPECT_EQ(byte_string(again.begin() + 4, again.begin() + 8), bytes({0x00, 0x04, 0x88, 0xFF}));
    EXPECT_THROW(wheel.data(), stroke_range_error);
}

TEST(MouseStroke, NegativeWheelHasCompactLayoutOnly) {
    const mouse_stroke wheel(INTERCEPTION_MOUSE_WHEEL, 0, -120, 0, 0, 0);
    EXPECT_EQ(mouse_stroke::parse(wheel.data()), wheel);
    EXPECT_THROW(wheel.data_raw(), stroke_range_error);
}

TEST(MouseStroke, RollingBoundsOfEachLayout) {
    EXPECT_NO_THROW(mouse_stroke(0, 0, 32767, 0, 0, 0).data());
    EXPECT_THROW(mouse_stroke(0, 0, 32768, 0, 0, 0).data(), stroke_range_error);
    EXPECT_NO_THROW(mouse_stroke(0, 0, -32768, 0, 0, 0).data());
    EXPECT_THROW(mouse_stroke(0, 0, -32769, 0, 0, 0).data(), stroke_range_error);
    EXPECT_NO_THROW(mouse_stroke(0, 0, 65535, 0, 0, 0).data_raw());
    EXPECT_THROW(mouse_stroke(0, 0, 65536, 0, 0, 0).data_raw(), stroke_range_error);
    EXPECT_NO_THROW(mouse_stroke(0, 0, 0, 0, 0, 0).data_raw());
    EXPECT_THROW(mouse_stroke(0, 0, -1, 0, 0, 0).data_raw(), stroke_range_error);
}

TEST(MouseStroke, CompactParseIgnoresAlignmentBytesAndWritesThemZero) {
    byte_string compact = mouse_stroke(2, 1, -3, 4, 5, 6).data();
    EXPECT_EQ(compact[6], 0);
    EXPECT_EQ(compact[7], 0);
    compact[6] = 0xAB;
    compact[7] = 0xCD;
    EXPECT_EQ(mouse_stroke::parse(compact), mouse_stroke(2, 1, -3, 4, 5, 6));
}

TEST(Strokes, OnlyTheLayoutLengthParses) {
    struct {
        const char* what;
        std::size_t length;
        bool (*parses)(const byte_string&);
    } const layouts[] = {
        {"key compact", 8, [](const byte_string& b) { return key_stroke::parse(b).code == 0; }},
        {"key raw", 12, [](const byte_string& b) { return key_stroke::parse_raw(b).code == 0; }},
        {"mouse compact", 20, [](const byte_string& b) { return mouse_stroke::parse(b).x == 0; }},
        {"mouse raw", 24, [](const byte_string& b) { return mouse_stroke::parse_raw(b).x == 0; }},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        EXPECT_TRUE(layout.parses(byte_string(layout.length, 0)));
        EXPECT_THROW(layout.parses(byte_string(layout.length - 1, 0)), stroke_length_error);
        EXPECT_THROW(layout.parses(byte_string(layout.length + 1, 0)), stroke_length_error);
        EXPECT_THROW(layout.parses(byte_string()), stroke_length_error);
    }
}

TEST(Strokes, LayoutDescriptionsMatchTheirSizes) {
    EXPECT_EQ(key_stroke::fmt.size, 8u);
    EXPECT_EQ(key_stroke::fmt_raw.size, 12u);
    EXPECT_EQ(mouse_stroke::fmt.size, 20u);
    EXPECT_EQ(mouse_stroke::fmt_raw.size, 24u);
    EXPECT_TRUE(mouse_stroke::fmt.fields[2].is_signed);       // rolling, compact
    EXPECT_FALSE(mouse_stroke::fmt_raw.fields[3].is_signed);  // ButtonData, raw
}

TEST(Strokes, BaseStrokeHasNoLayout) {
    const std::unique_ptr<stroke> base = std::make_unique<stroke>();
    try {
        base->data();
        FAIL() << "data of the base stroke must fail";
    } catch (const not_implemented_error& error) {
        EXPECT_STREQ(error.what(), "");
    }
    EXPECT_THROW(base->data_raw(), not_implemented_error);
}

TEST(Consts, ValuesTheDriverExpects) {
    EXPECT_EQ(INTERCEPTION_FILTER_KEY_DOWN, 1);
    EXPECT_EQ(INTERCEPTION_FILTER_KEY_UP, 2);
    EXPECT_EQ(INTERCEPTION_FILTER_KEY_E0, 4);
    EXPECT_EQ(INTERCEPTION_FILTER_KEY_TERMSRV_VKPACKET, 0x40);
    EXPECT_EQ(INTERCEPTION_FILTER_KEY_ALL, 0xFFFF);
    EXPECT_EQ(INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN, 1);
    EXPECT_EQ(INTERCEPTION_FILTER_MOUSE_WHEEL, 0x400);
    EXPECT_EQ(INTERCEPTION_FILTER_MOUSE_MOVE, 4096);
    EXPECT_EQ(INTERCEPTION_MOUSE_BUTTON_3_UP, INTERCEPTION_MOUSE_MIDDLE_BUTTON_UP);
    EXPECT_EQ(INTERCEPTION_MOUSE_BUTTON_5_UP, 0x200);
    EXPECT_EQ(INTERCEPTION_MOUSE_HWHEEL, 0x800);
    EXPECT_EQ(INTERCEPTION_MOUSE_TERMSRV_SRC_SHADOW, 0x100);
    EXPECT_EQ(INTERCEPTION_MOUSE_MOVE_NOCOALESCE, 8);
}

}  // namespace
