#include "x_keyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

x_keyboard::x_keyboard(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (display_ == nullptr ||
        !XTestQueryExtension(static_cast<Display*>(display_), &event_base, &error_base, &major, &minor)) {
        if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
        throw std::runtime_error("no X display with XTEST at " + display);
    }
}

x_keyboard::~x_keyboard() { XCloseDisplay(static_cast<Display*>(display_)); }

void x_keyboard::key(unsigned keycode, bool pressed) {
    XTestFakeKeyEvent(static_cast<Display*>(display_), keycode, pressed ? True : False, CurrentTime);
    XFlush(static_cast<Display*>(display_));
}
