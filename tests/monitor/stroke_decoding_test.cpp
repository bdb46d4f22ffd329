// Every field of both stroke kinds, from raw records written out by hand to
// the cells people read, in Turkish and in English.
#include <gtest/gtest.h>

#include "monitor/stroke_fields.h"
#include "monitor_words/stroke_cells.h"
#include "qt_text.h"
#include "speaking.h"
#include "raw_strokes.h"
#include "testing/machine.h"

namespace {

watched_stroke record(int slot, const std::vector<std::uint8_t>& raw, std::int64_t ns = 1234567) {
    watched_stroke stroke;
    stroke.since_start_ns = ns;
    stroke.slot = slot;
    stroke.size = static_cast<std::uint8_t>(raw.size());
    std::copy(raw.begin(), raw.end(), stroke.raw.begin());
    return stroke;
}

class Decoding : public ::testing::Test {
protected:
    // Key names come from the emulated machine's US layout.
    void SetUp() override { emulated::machine::load(emulated::scenario{}); }
};

TEST_F(Decoding, KeyStrokesGiveEveryField) {
    struct {
        const char* what;
        std::uint16_t code;
        std::uint16_t state;
        std::uint32_t information;
        key_fields expected;
        stroke_cells cells;
    } const cases[] = {
        {"A down", 0x1E, 0, 7, {0x1E, false, false, false, 0, 0, 7},
         {"1.235", "Device 3", "klavye", "SC01E (30)", "A", "basıldı", "", "7"}},
        {"A up", 0x1E, 1, 0, {0x1E, true, false, false, 0, 1, 0},
         {"1.235", "Device 3", "klavye", "SC01E (30)", "A", "bırakıldı", "", "0"}},
        {"right Ctrl, an E0 key", 0x1D, 2, 0, {0x1D, false, true, false, 0, 2, 0},
         {"1.235", "Device 3", "klavye", "SC11D (29)", "Right Ctrl", "basıldı", "E0", "0"}},
        {"Pause's first stroke: E1 and Ctrl's code", 0x1D, 4, 0, {0x1D, false, false, true, 0, 4, 0},
         {"1.235", "Device 3", "klavye", "SC01D (29)", "Ctrl", "basıldı", "E1", "0"}},
        {"Pause's second stroke", 0x45, 0, 0, {0x45, false, false, false, 0, 0, 0},
         {"1.235", "Device 3", "klavye", "SC045 (69)", "Pause", "basıldı", "", "0"}},
        {"Pause's first stroke let go", 0x1D, 5, 0, {0x1D, true, false, true, 0, 5, 0},
         {"1.235", "Device 3", "klavye", "SC01D (29)", "Ctrl", "bırakıldı", "E1", "0"}},
        {"Num Lock: E0 and Pause's code", 0x45, 2, 0, {0x45, false, true, false, 0, 2, 0},
         {"1.235", "Device 3", "klavye", "SC145 (69)", "Num Lock", "basıldı", "E0", "0"}},
        {"F13", 0x64, 0, 0, {0x64, false, false, false, 0, 0, 0},
         {"1.235", "Device 3", "klavye", "SC064 (100)", "F13", "basıldı", "", "0"}},
        {"F24", 0x76, 1, 0, {0x76, true, false, false, 0, 1, 0},
         {"1.235", "Device 3", "klavye", "SC076 (118)", "F24", "bırakıldı", "", "0"}},
        {"a media key has no name", 0x22, 2, 0, {0x22, false, true, false, 0, 2, 0},
         {"1.235", "Device 3", "klavye", "SC122 (34)", "", "basıldı", "E0", "0"}},
        {"other state bits kept as a number", 0x1E, 0x29, 0xFFFFFFFF, {0x1E, true, false, false, 0x28, 0x29, 0xFFFFFFFF},
         {"1.235", "Device 3", "klavye", "SC01E (30)", "A", "bırakıldı", "diğer 0x0028", "4294967295"}},
        {"a code beyond one byte", 0x1FF, 2, 0, {0x1FF, false, true, false, 0, 2, 0},
         {"1.235", "Device 3", "klavye", "SC2FF (511)", "", "basıldı", "E0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const decoded_stroke decoded = decode(record(3, raw::key(c.code, c.state, c.information, 9, 0x55)));
        EXPECT_EQ(decoded.slot, 3);
        ASSERT_TRUE(std::holds_alternative<key_fields>(decoded.fields));
        const key_fields& key = std::get<key_fields>(decoded.fields);
        EXPECT_EQ(key.code, c.expected.code);
        EXPECT_EQ(key.up, c.expected.up);
        EXPECT_EQ(key.e0, c.expected.e0);
        EXPECT_EQ(key.e1, c.expected.e1);
        EXPECT_EQ(key.other_state, c.expected.other_state);
        EXPECT_EQ(key.raw_state, c.expected.raw_state);
        EXPECT_EQ(key.information, c.expected.information);
        EXPECT_EQ(cells_of(decoded), c.cells);
    }
}

TEST_F(Decoding, MouseStrokesGiveEveryField) {
    struct {
        const char* what;
        std::uint16_t state;
        std::uint16_t flags;
        std::uint16_t rolling;
        std::int32_t x;
        std::int32_t y;
        std::vector<std::string> buttons;
        int wheel;
        int hwheel;
        bool absolute;
        stroke_cells cells;
    } const cases[] = {
        {"left down", 0x001, 0, 0, 0, 0, {"left_down"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "sol \u2193", "", "", "", "0"}},
        {"left up", 0x002, 0, 0, 0, 0, {"left_up"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "sol \u2191", "", "", "", "0"}},
        {"right down and up", 0x00C, 0, 0, 0, 0, {"right_down", "right_up"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "sağ \u2193 sağ \u2191", "", "", "", "0"}},
        {"middle", 0x030, 0, 0, 0, 0, {"middle_down", "middle_up"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "orta \u2193 orta \u2191", "", "", "", "0"}},
        {"button 4", 0x040, 0, 0, 0, 0, {"x1_down"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "X1 \u2193", "", "", "", "0"}},
        {"button 4 up", 0x080, 0, 0, 0, 0, {"x1_up"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "X1 \u2191", "", "", "", "0"}},
        {"button 5", 0x100, 0, 0, 0, 0, {"x2_down"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "X2 \u2193", "", "", "", "0"}},
        {"button 5 up", 0x200, 0, 0, 0, 0, {"x2_up"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "X2 \u2191", "", "", "", "0"}},
        {"wheel towards the user: 65416 is -120", 0x400, 0, 65416, 0, 0, {}, -120, 0, false,
         {"1.235", "Device 12", "mouse", "", "tekerlek -120", "", "", "0"}},
        {"wheel away", 0x400, 0, 120, 0, 0, {}, 120, 0, false,
         {"1.235", "Device 12", "mouse", "", "tekerlek +120", "", "", "0"}},
        {"tilt left", 0x800, 0, 65416, 0, 0, {}, 0, -120, false,
         {"1.235", "Device 12", "mouse", "", "yatay tekerlek -120", "", "", "0"}},
        {"a delta without the wheel's bit is no turn", 0x001, 0, 120, 0, 0, {"left_down"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "sol \u2193", "", "", "", "0"}},
        {"relative move", 0x000, 0, 0, 5, -3, {}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "", "", "x +5 y -3", "", "0"}},
        {"absolute move", 0x000, 1, 0, 65535, 100, {}, 0, 0, true,
         {"1.235", "Device 12", "mouse", "", "", "mutlak x 65535 y 100", "", "0"}},
        {"absolute on the virtual desktop", 0x000, 3, 0, 0, 0, {}, 0, 0, true,
         {"1.235", "Device 12", "mouse", "", "", "mutlak x 0 y 0", "bayraklar 0x0002", "0"}},
        {"a click while moving", 0x001, 0, 0, -1, 1, {"left_down"}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "sol \u2193", "", "x -1 y +1", "", "0"}},
        {"state bits beyond the wheels", 0x1000, 0, 0, 0, 0, {}, 0, 0, false,
         {"1.235", "Device 12", "mouse", "", "", "", "diğer 0x1000", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const decoded_stroke decoded =
            decode(record(12, raw::mouse(c.state, c.flags, c.rolling, c.x, c.y, 0, 4, 0xABCD)));
        ASSERT_TRUE(std::holds_alternative<mouse_fields>(decoded.fields));
        const mouse_fields& mouse = std::get<mouse_fields>(decoded.fields);
        std::vector<std::string> buttons;
        for (const button_transition& transition : BUTTON_TRANSITIONS) {
            if (mouse.raw_state & transition.bit) buttons.emplace_back(transition.name);
        }
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(mouse.wheel, c.wheel);
        EXPECT_EQ(mouse.hwheel, c.hwheel);
        EXPECT_EQ(mouse.x, c.x);
        EXPECT_EQ(mouse.y, c.y);
        EXPECT_EQ(mouse.absolute, c.absolute);
        EXPECT_EQ(mouse.raw_state, c.state);
        EXPECT_EQ(mouse.flags, c.flags);
        EXPECT_EQ(cells_of(decoded), c.cells);
    }
}

TEST_F(Decoding, MergedMovementsSayHowManyAndInformationIsKept) {
    const decoded_stroke decoded = decode(record(15, raw::mouse(0, 0, 0, 40, -12, 99), 2000000));
    const stroke_cells cells = cells_of(decoded, 37);
    EXPECT_EQ(cells[time_cell], "2.000");
    EXPECT_EQ(cells[state_cell], "x +40 y -12 \u00D737");
    EXPECT_EQ(cells[information_cell], "99");
    EXPECT_EQ(line_of(cells), u(u"2.000  Device 15  mouse  x +40 y -12 \u00D737  99"));
}

TEST_F(Decoding, InEnglishTheCellsAndTitlesSpeakEnglishAndTheCodesStay) {
    const speaking english(language::english);
    const decoded_stroke key = decode(record(3, raw::key(0x1D, 3, 0)));
    EXPECT_EQ(line_of(cells_of(key)), "1.235  Device 3  keyboard  SC11D (29)  Right Ctrl  up  E0  0");
    const decoded_stroke mouse = decode(record(12, raw::mouse(0x0449, 0, 65416, 0, 0, 0)));
    EXPECT_EQ(line_of(cells_of(mouse)), u(u"1.235  Device 12  mouse  left \u2193 right \u2191 X1 \u2193  wheel -120  0"));
    const decoded_stroke moved = decode(record(12, raw::mouse(0x1000, 3, 0, 10, 20, 0)));
    EXPECT_EQ(line_of(cells_of(moved)), "1.235  Device 12  mouse  absolute x 10 y 20  other 0x1000 flags 0x0002  0");
    const QString titles[] = {"ms", "Device", "Kind", "Code / buttons", "Name / wheel", "State / movement", "Bits",
                              "information"};
    for (int cell = 0; cell < CELL_COUNT; ++cell) EXPECT_EQ(cell_title(cell), titles[cell]);
    EXPECT_EQ(dropped_text(1), u(u"\u2026 1 line dropped"));
    EXPECT_EQ(dropped_text(5000000000), u(u"\u2026 5000000000 lines dropped"));
}

TEST_F(Decoding, InTurkishTheTitlesAndTheDroppedLinesAreTheMonitorsOwn) {
    const QString titles[] = {"ms", "Cihaz", u(u"T\u00fcr"), u(u"Kod / tu\u015flar"), "Ad / tekerlek", "Durum / hareket",
                              "Bitler", "information"};
    for (int cell = 0; cell < CELL_COUNT; ++cell) EXPECT_EQ(cell_title(cell), titles[cell]);
    EXPECT_EQ(dropped_text(3), u(u"\u2026 3 sat\u0131r atland\u0131"));
}

TEST(ScanCodeNotation, IsAutoHotkeysWithE0Adding0x100) {
    struct {
        std::uint16_t code;
        bool e0;
        const char* notation;
    } const cases[] = {{0x1E, false, "SC01E"}, {0x1D, true, "SC11D"}, {0x01, false, "SC001"},
                       {0xFF, true, "SC1FF"},  {0x76, false, "SC076"}, {0x1234, false, "SC1234"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notation);
        EXPECT_EQ(scan_code_notation(c.code, c.e0), c.notation);
    }
}

}  // namespace
