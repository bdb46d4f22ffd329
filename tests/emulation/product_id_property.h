#pragma once
// A device's "Device Product ID" as an X input driver sets it; apart, as Xlib's
// macros (None, Bool) are names of GoogleTest's too.

#include <cstdint>
#include <string>
#include <vector>

// Items of 32 or 16 bits; false when the display cannot be reached.
bool set_product_id(const std::string& display, int device, int format, const std::vector<std::int32_t>& numbers);
