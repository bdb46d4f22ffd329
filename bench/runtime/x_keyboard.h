#pragma once
// A user's key on an X display, made as xdotool makes it: through XTEST, from
// a connection of its own. Apart from the benchmarks, as Xlib's macros (None,
// Bool) are names of theirs too.

#include <string>

class x_keyboard {
public:
    // Throws std::runtime_error when the display cannot be reached or has no XTEST.
    explicit x_keyboard(const std::string& display);
    ~x_keyboard();
    x_keyboard(const x_keyboard&) = delete;
    x_keyboard& operator=(const x_keyboard&) = delete;

    // Sent to the X server before it returns.
    void key(unsigned keycode, bool pressed);

private:
    void* display_;
};
