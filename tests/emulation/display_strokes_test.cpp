// The X server's raw events as the driver's strokes: the evdev-to-set-1
// table, every entry of it, and buttons and motion.
#include "display/display_strokes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "display/scan_codes.h"
#include "machine/us_key_names.h"

namespace {

using emulated::set1_form;
using emulated::set1_prefix;

constexpr set1_prefix NONE = set1_prefix::none;
constexpr set1_prefix E0 = set1_prefix::e0;
constexpr unsigned KEY_MAX = 0x2FF;  // the kernel's highest key code

// Windows' name for the stroke in the US layout, as the monitor shows it; empty where it has none.
std::u16string name_of(std::uint8_t code, bool e0) {
    char16_t name[32] = {};
    const win32::LONG lparam = static_cast<win32::LONG>(code) << 16 | (e0 ? 1 << 24 : 0);
    emulated::us_key_name_text(lparam, reinterpret_cast<win32::WCHAR*>(name), 32);
    return name;
}

struct key_case {
    unsigned evdev;
    set1_form form;
    const char16_t* name;  // Windows' name for it; u"" for the keys the US layout does not name
    const char* key;
};

// Every evdev code beyond 83 that has a set-1 code; up to 83 they are the same number.
const key_case OTHER_KEYS[] = {
    {86, {0x56, NONE}, u"\\", "102nd"},
    {87, {0x57, NONE}, u"F11", "F11"},
    {88, {0x58, NONE}, u"F12", "F12"},
    {89, {0x73, NONE}, u"", "Ro"},
    {90, {0x78, NONE}, u"", "Katakana"},
    {91, {0x77, NONE}, u"", "Hiragana"},
    {92, {0x79, NONE}, u"", "Henkan"},
    {93, {0x70, NONE}, u"", "Katakana/Hiragana"},
    {94, {0x7B, NONE}, u"", "Muhenkan"},
    {95, {0x5C, NONE}, u"", "keypad JP comma"},
    {96, {0x1C, E0}, u"Num Enter", "keypad Enter"},
    {97, {0x1D, E0}, u"Right Ctrl", "Right Ctrl"},
    {98, {0x35, E0}, u"Num /", "keypad /"},
    {99, {0x37, E0}, u"Prnt Scrn", "SysRq"},
    {100, {0x38, E0}, u"Right Alt", "Right Alt"},
    {102, {0x47, E0}, u"Home", "Home"},
    {103, {0x48, E0}, u"Up", "Up"},
    {104, {0x49, E0}, u"Page Up", "Page Up"},
    {105, {0x4B, E0}, u"Left", "Left"},
    {106, {0x4D, E0}, u"Right", "Right"},
    {107, {0x4F, E0}, u"End", "End"},
    {108, {0x50, E0}, u"Down", "Down"},
    {109, {0x51, E0}, u"Page Down", "Page Down"},
    {110, {0x52, E0}, u"Insert", "Insert"},
    {111, {0x53, E0}, u"Delete", "Delete"},
    {113, {0x20, E0}, u"", "Mute"},
    {114, {0x2E, E0}, u"", "Volume Down"},
    {115, {0x30, E0}, u"", "Volume Up"},
    {116, {0x5E, E0}, u"", "Power"},
    {117, {0x59, NONE}, u"", "keypad ="},
    {119, {0x45, set1_prefix::e1}, u"Pause", "Pause"},
    {121, {0x7E, NONE}, u"", "keypad comma"},
    {124, {0x7D, NONE}, u"", "Yen"},
    {125, {0x5B, E0}, u"Left Windows", "Left Meta"},
    {126, {0x5C, E0}, u"Right Windows", "Right Meta"},
    {127, {0x5D, E0}, u"Application", "Compose"},
    {128, {0x68, E0}, u"", "Stop"},
    {140, {0x21, E0}, u"", "Calculator"},
    {142, {0x5F, E0}, u"", "Sleep"},
    {143, {0x63, E0}, u"", "Wake"},
    {155, {0x6C, E0}, u"", "Mail"},
    {156, {0x66, E0}, u"", "Bookmarks"},
    {157, {0x6B, E0}, u"", "Computer"},
    {158, {0x6A, E0}, u"", "Back"},
    {159, {0x69, E0}, u"", "Forward"},
    {163, {0x19, E0}, u"", "Next Song"},
    {164, {0x22, E0}, u"", "Play/Pause"},
    {165, {0x10, E0}, u"", "Previous Song"},
    {166, {0x24, E0}, u"", "Stop CD"},
    {172, {0x32, E0}, u"", "Home Page"},
    {173, {0x67, E0}, u"", "Refresh"},
    {183, {0x64, NONE}, u"F13", "F13"},
    {184, {0x65, NONE}, u"F14", "F14"},
    {185, {0x66, NONE}, u"F15", "F15"},
    {186, {0x67, NONE}, u"F16", "F16"},
    {187, {0x68, NONE}, u"F17", "F17"},
    {188, {0x69, NONE}, u"F18", "F18"},
    {189, {0x6A, NONE}, u"F19", "F19"},
    {190, {0x6B, NONE}, u"F20", "F20"},
    {191, {0x6C, NONE}, u"F21", "F21"},
    {192, {0x6D, NONE}, u"F22", "F22"},
    {193, {0x6E, NONE}, u"F23", "F23"},
    {194, {0x76, NONE}, u"F24", "F24"},
    {217, {0x65, E0}, u"", "Search"},
    {226, {0x6D, E0}, u"", "Media"},
};

// A few of the keys whose evdev code is their set-1 code, by the names Windows gives them.
const key_case SAME_NUMBER[] = {
    {1, {0x01, NONE}, u"Esc", "Esc"},
    {14, {0x0E, NONE}, u"Backspace", "Backspace"},
    {29, {0x1D, NONE}, u"Ctrl", "Left Ctrl"},
    {30, {0x1E, NONE}, u"A", "A"},
    {41, {0x29, NONE}, u"`", "Grave"},
    {54, {0x36, NONE}, u"Right Shift", "Right Shift"},
    {55, {0x37, NONE}, u"Num *", "keypad *"},
    // Num Lock sends 45 without E0, which Windows names after Pause (whose own 45 follows E1 1D).
    {69, {0x45, NONE}, u"Pause", "Num Lock"},
    {83, {0x53, NONE}, u"Num Del", "keypad ."},
};

TEST(ScanCodes, EveryKeyWithASet1CodeHasItsCode) {
    std::set<unsigned> with_form;
    for (unsigned code = 1; code <= 83; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(emulated::set1_form_of_evdev(code), (set1_form{static_cast<std::uint8_t>(code), NONE}));
        with_form.insert(code);
    }
    const auto check = [&](const key_case& key) {
        SCOPED_TRACE(key.key);
        EXPECT_EQ(emulated::set1_form_of_evdev(key.evdev), key.form);
        // Pause's name is that of its second stroke, 45 after E1 1D.
        EXPECT_EQ(name_of(key.form.code, key.form.prefix == E0), key.name);
        with_form.insert(key.evdev);
    };
    for (const key_case& key : SAME_NUMBER) check(key);
    for (const key_case& key : OTHER_KEYS) check(key);
    // Nothing else has a form: those keys never arrive.
    for (unsigned code = 0; code <= KEY_MAX; ++code) {
        if (with_form.count(code) != 0) continue;
        SCOPED_TRACE(code);
        EXPECT_EQ(emulated::set1_form_of_evdev(code), std::nullopt);
    }
    EXPECT_EQ(emulated::set1_form_of_evdev(UINT_MAX), std::nullopt);
}

emulated::keyboard_input key(std::uint16_t code, std::uint16_t flags) { return {0, code, flags, 0, 0}; }

TEST(DisplayStrokes, AKeyIsItsXKeycodeLess8WithItsPrefixAndDirection) {
    struct {
        unsigned keycode;
        bool pressed;
        std::vector<emulated::keyboard_input> strokes;
    } const cases[] = {
        {38, true, {key(0x1E, 0)}},                  // A down
        {38, false, {key(0x1E, 1)}},                 // A up
        {105, true, {key(0x1D, 2)}},                 // Right Ctrl down: E0
        {105, false, {key(0x1D, 3)}},                // Right Ctrl up
        {111, true, {key(0x48, 2)}},                 // Up down
        {127, true, {key(0x1D, 4), key(0x45, 0)}},   // Pause down: E1 1D, then 45
        {127, false, {key(0x1D, 5), key(0x45, 1)}},  // Pause up
        {7, true, {}},                               // below X's first keycode
        {8, true, {}},                               // evdev 0, no key
        {92, true, {}},                              // evdev 84, a gap in the kernel's numbers
        {255, false, {}},                            // evdev 247, none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keycode);
        SCOPED_TRACE(c.pressed);
        EXPECT_EQ(emulated::key_strokes(c.keycode, c.pressed), c.strokes);
    }
}

TEST(DisplayStrokes, ButtonsAreTheDriversButtonsAndWheels) {
    struct {
        unsigned button;
        bool pressed;
        std::optional<std::uint16_t> state;
        std::int16_t rolling;
    } const cases[] = {
        {1, true, 0x001, 0},           // left down
        {1, false, 0x002, 0},          // left up
        {2, true, 0x010, 0},           // middle down
        {2, false, 0x020, 0},          // middle up
        {3, true, 0x004, 0},           // right down
        {3, false, 0x008, 0},          // right up
        {4, true, 0x400, 120},         // the wheel, away from the user
        {4, false, std::nullopt, 0},   // a wheel has no release
        {5, true, 0x400, -120},        // the wheel, towards the user
        {5, false, std::nullopt, 0},   // no release
        {6, true, 0x800, -120},        // the horizontal wheel, to the left
        {6, false, std::nullopt, 0},   // no release
        {7, true, 0x800, 120},         // the horizontal wheel, to the right
        {7, false, std::nullopt, 0},   // no release
        {8, true, 0x040, 0},           // X1 down
        {8, false, 0x080, 0},          // X1 up
        {9, true, 0x100, 0},           // X2 down
        {9, false, 0x200, 0},          // X2 up
        {0, true, std::nullopt, 0},    // no button
        {10, true, std::nullopt, 0},   // none the driver knows
        {10, false, std::nullopt, 0},  // nor its release
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SCOPED_TRACE(c.pressed);
        const std::optional<emulated::mouse_input> stroke = emulated::button_stroke(c.button, c.pressed);
        ASSERT_EQ(stroke.has_value(), c.state.has_value());
        if (!stroke) continue;
        emulated::mouse_input expected;
        expected.button_flags = *c.state;
        expected.button_data = static_cast<std::uint16_t>(c.rolling);
        EXPECT_EQ(*stroke, expected);
    }
}

TEST(DisplayStrokes, MotionIsRelativeAndWhole) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    struct {
        double x, y;
        std::optional<std::pair<std::int32_t, std::int32_t>> moved;
    } const cases[] = {
        {3, 4, std::pair{3, 4}},
        {-7, 0, std::pair{-7, 0}},
        {0.6, -0.6, std::pair{1, -1}},
        {0.4, -0.4, std::nullopt},  // nothing the driver could tell
        {0, 0, std::nullopt},
        {1e12, -1e12, std::pair{most, least}},
        {inf, std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const std::optional<emulated::mouse_input> stroke = emulated::motion_stroke(c.x, c.y);
        ASSERT_EQ(stroke.has_value(), c.moved.has_value());
        if (!stroke) continue;
        EXPECT_EQ((std::pair{stroke->last_x, stroke->last_y}), *c.moved);
        EXPECT_EQ(stroke->flags, 0);  // relative
        EXPECT_EQ(stroke->button_flags, 0);
    }
}

}  // namespace
