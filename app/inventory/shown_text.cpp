#include "shown_text.h"

#include <algorithm>

namespace {

bool breaks_or_turns_a_line(char16_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool separator = c == 0x2028 || c == 0x2029;
    const bool bidi_control = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || separator || bidi_control;
}

}  // namespace

std::u16string shown_text(std::u16string text) {
    std::replace_if(text.begin(), text.end(), breaks_or_turns_a_line, u' ');
    return text;
}

void append_shown_text(std::u16string& into, std::u16string_view text) {
    const std::size_t start = into.size();
    into.append(text);
    std::replace_if(into.begin() + static_cast<std::ptrdiff_t>(start), into.end(), breaks_or_turns_a_line, u' ');
}
