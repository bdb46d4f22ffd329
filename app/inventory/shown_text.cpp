#include "shown_text.h"

#include <algorithm>

std::u16string shown_text(std::u16string text) {
    std::replace_if(
        text.begin(), text.end(), [](char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }, u' ');
    return text;
}
