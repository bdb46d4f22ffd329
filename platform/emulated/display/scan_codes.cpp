#include "scan_codes.h"

#include <algorithm>
#include <iterator>

namespace emulated {

namespace {

struct table_entry {
    unsigned evdev_code;
    set1_form form;
};

constexpr set1_prefix NONE = set1_prefix::none;
constexpr set1_prefix E0 = set1_prefix::e0;

// evdev 1 to 83 are set 1's own codes; the rest are listed here, in evdev order.
constexpr unsigned LAST_OF_THE_SAME = 83;
constexpr table_entry OTHER_KEYS[] = {
    {86, {0x56, NONE}},              // 102nd key, between left Shift and Z
    {87, {0x57, NONE}},              // F11
    {88, {0x58, NONE}},              // F12
    {89, {0x73, NONE}},              // Ro
    {90, {0x78, NONE}},              // Katakana
    {91, {0x77, NONE}},              // Hiragana
    {92, {0x79, NONE}},              // Henkan
    {93, {0x70, NONE}},              // Katakana/Hiragana
    {94, {0x7B, NONE}},              // Muhenkan
    {95, {0x5C, NONE}},              // keypad JP comma
    {96, {0x1C, E0}},                // keypad Enter
    {97, {0x1D, E0}},                // Right Ctrl
    {98, {0x35, E0}},                // keypad /
    {99, {0x37, E0}},                // Print Screen
    {100, {0x38, E0}},               // Right Alt
    {102, {0x47, E0}},               // Home
    {103, {0x48, E0}},               // Up
    {104, {0x49, E0}},               // Page Up
    {105, {0x4B, E0}},               // Left
    {106, {0x4D, E0}},               // Right
    {107, {0x4F, E0}},               // End
    {108, {0x50, E0}},               // Down
    {109, {0x51, E0}},               // Page Down
    {110, {0x52, E0}},               // Insert
    {111, {0x53, E0}},               // Delete
    {113, {0x20, E0}},               // Mute
    {114, {0x2E, E0}},               // Volume Down
    {115, {0x30, E0}},               // Volume Up
    {116, {0x5E, E0}},               // Power
    {117, {0x59, NONE}},             // keypad =
    {119, {0x45, set1_prefix::e1}},  // Pause
    {121, {0x7E, NONE}},             // keypad comma
    {124, {0x7D, NONE}},             // Yen
    {125, {0x5B, E0}},               // left Windows
    {126, {0x5C, E0}},               // right Windows
    {127, {0x5D, E0}},               // Menu
    {128, {0x68, E0}},               // browser Stop
    {140, {0x21, E0}},               // Calculator
    {142, {0x5F, E0}},               // Sleep
    {143, {0x63, E0}},               // Wake
    {155, {0x6C, E0}},               // Mail
    {156, {0x66, E0}},               // browser Favorites
    {157, {0x6B, E0}},               // My Computer
    {158, {0x6A, E0}},               // browser Back
    {159, {0x69, E0}},               // browser Forward
    {163, {0x19, E0}},               // Next Track
    {164, {0x22, E0}},               // Play/Pause
    {165, {0x10, E0}},               // Previous Track
    {166, {0x24, E0}},               // Stop
    {172, {0x32, E0}},               // browser Home
    {173, {0x67, E0}},               // browser Refresh
    {183, {0x64, NONE}},             // F13
    {184, {0x65, NONE}},             // F14
    {185, {0x66, NONE}},             // F15
    {186, {0x67, NONE}},             // F16
    {187, {0x68, NONE}},             // F17
    {188, {0x69, NONE}},             // F18
    {189, {0x6A, NONE}},             // F19
    {190, {0x6B, NONE}},             // F20
    {191, {0x6C, NONE}},             // F21
    {192, {0x6D, NONE}},             // F22
    {193, {0x6E, NONE}},             // F23
    {194, {0x76, NONE}},             // F24
    {217, {0x65, E0}},               // browser Search
    {226, {0x6D, E0}},               // Media Select
};

}  // namespace

std::optional<set1_form> set1_form_of_evdev(unsigned evdev_code) {
    if (evdev_code >= 1 && evdev_code <= LAST_OF_THE_SAME) {
        return set1_form{static_cast<std::uint8_t>(evdev_code), set1_prefix::none};
    }
    const auto found =
        std::lower_bound(std::begin(OTHER_KEYS), std::end(OTHER_KEYS), evdev_code,
                         [](const table_entry& entry, unsigned code) { return entry.evdev_code < code; });
    if (found == std::end(OTHER_KEYS) || found->evdev_code != evdev_code) return std::nullopt;
    return found->form;
}

}  // namespace emulated
