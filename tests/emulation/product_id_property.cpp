#include "product_id_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

bool set_product_id(const std::string& display_name, int device, int format, const std::vector<std::int32_t>& numbers) {
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) return false;
    const Atom property = XInternAtom(display, "Device Product ID", False);
    std::vector<std::int32_t> words(numbers);
    std::vector<std::int16_t> halves(numbers.begin(), numbers.end());
    auto* data =
        format == 32 ? reinterpret_cast<unsigned char*>(words.data()) : reinterpret_cast<unsigned char*>(halves.data());
    XIChangeProperty(display, device, property, XA_INTEGER, format, PropModeReplace, data,
                     static_cast<int>(numbers.size()));
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}
