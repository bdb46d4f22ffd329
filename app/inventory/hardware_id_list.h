#pragma once
// A device's hardware-ID list, most specific first, as the driver replies it
// and as a device instance's HardwareID value holds it: strings ended by NUL.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "white_space.h"

// Calls `take` with each piece of the text split at every NUL, trimmed, empty
// pieces left out; the views point into the text. Every instance's list goes
// through here: std::find looks for the NULs several units a step, where the
// string view's find takes them one by one.
template <typename Take>
void for_each_hardware_id(std::u16string_view text, Take&& take) {
    for (auto start = text.begin();; ++start) {
        const auto end = std::find(start, text.end(), u'\0');
        auto first = start;
        auto last = end;
        while (first < last && is_white_space(*first)) ++first;
        while (last > first && is_white_space(last[-1])) --last;
        if (last > first) take(std::u16string_view(&*first, static_cast<std::size_t>(last - first)));
        if (end == text.end()) return;
        start = end;
    }
}

// Split at every NUL, each piece trimmed, empty pieces dropped.
std::vector<std::u16string> hardware_id_list(std::u16string_view text);

// An ASCII letter in upper case; any other unit as it is.
inline char16_t folded_unit(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Whether two hardware IDs name the same, as Windows compares them: ASCII
// letters without regard to case, everything else exactly.
bool same_hardware_id(std::u16string_view one, std::u16string_view other);

// The ID with its ASCII letters in upper case: equal for IDs that are the same.
std::u16string folded_hardware_id(std::u16string id);

// A strict order in which IDs that are the same are equivalent: the shorter
// first, then unit by unit as folded. A set of IDs is looked up with each ID as
// a device gives it, folding nothing, and most IDs differ in length. Inline:
// a lookup makes a few of these comparisons for each ID of every instance.
struct hardware_id_order {
    using is_transparent = void;
    bool operator()(std::u16string_view one, std::u16string_view other) const {
        if (one.size() != other.size()) return one.size() < other.size();
        for (std::size_t at = 0; at < one.size(); ++at) {
            if (one[at] == other[at]) continue;
            const char16_t a = folded_unit(one[at]);
            const char16_t b = folded_unit(other[at]);
            if (a != b) return a < b;
        }
        return false;
    }
};
