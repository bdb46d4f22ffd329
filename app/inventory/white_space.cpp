#include "white_space.h"

std::u16string trimmed(std::u16string text) {
    std::size_t end = text.size();
    while (end > 0 && is_white_space(text[end - 1])) --end;
    text.erase(end);
    std::size_t begin = 0;
    while (begin < text.size() && is_white_space(text[begin])) ++begin;
    text.erase(0, begin);
    return text;
}
