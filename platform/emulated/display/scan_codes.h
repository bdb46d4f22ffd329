#pragma once
// A key as the Linux kernel numbers it (evdev, the X keycode less 8), in the
// PC scan code set 1 that a keyboard sends and the driver reports.

#include <cstdint>
#include <optional>

namespace emulated {

enum class set1_prefix {
    none,
    e0,  // the extended keys: Right Ctrl, the arrows, the media keys
    e1,  // Pause alone: E1 1D before its code
};

struct set1_form {
    std::uint8_t code;
    set1_prefix prefix;
    bool operator==(const set1_form& other) const { return code == other.code && prefix == other.prefix; }
};

// Nothing for a key that set 1 has no code for (it does not arrive).
std::optional<set1_form> set1_form_of_evdev(unsigned evdev_code);

}  // namespace emulated
