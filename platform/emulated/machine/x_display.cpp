#include "x_display.h"

#include <X11/Xlib.h>

namespace emulated {

std::optional<std::pair<int, int>> x_display_size() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    const int screen = DefaultScreen(display);
    const std::pair<int, int> size{DisplayWidth(display, screen), DisplayHeight(display, screen)};
    XCloseDisplay(display);
    return size;
}

}  // namespace emulated
