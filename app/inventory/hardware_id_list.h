#pragma once
// A device's hardware-ID list, most specific first, as the driver replies it
// and as a device instance's HardwareID value holds it: strings ended by NUL.

#include <string>
#include <string_view>
#include <vector>

#include "white_space.h"

// Calls `take` with each piece of the text split at every NUL, trimmed, empty
// pieces left out; the views point into the text.
template <typename Take>
void for_each_hardware_id(std::u16string_view text, Take&& take) {
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(u'\0', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && is_white_space(text[first])) ++first;
        while (last > first && is_white_space(text[last - 1])) --last;
        if (last > first) take(text.substr(first, last - first));
        start = end + 1;
    }
}

// Split at every NUL, each piece trimmed, empty pieces dropped.
std::vector<std::u16string> hardware_id_list(std::u16string_view text);

// Whether two hardware IDs name the same, as Windows compares them: ASCII
// letters without regard to case, everything else exactly.
bool same_hardware_id(const std::u16string& one, const std::u16string& other);

// The ID with its ASCII letters in upper case: equal for IDs that are the same.
std::u16string folded_hardware_id(std::u16string id);

// A strict order in which IDs that are the same are equivalent: the shorter
// first, then unit by unit as folded. A set of IDs is looked up with each ID as
// a device gives it, folding nothing, and most IDs differ in length.
struct hardware_id_order {
    using is_transparent = void;
    bool operator()(std::u16string_view one, std::u16string_view other) const;
};
