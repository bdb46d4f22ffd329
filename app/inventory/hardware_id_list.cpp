#include "hardware_id_list.h"

#include <algorithm>

std::vector<std::u16string> hardware_id_list(std::u16string_view text) {
    std::vector<std::u16string> ids;
    std::size_t count = 0;
    for_each_hardware_id(text, [&](std::u16string_view) { ++count; });
    ids.reserve(count);
    for_each_hardware_id(text, [&](std::u16string_view id) { ids.emplace_back(id); });
    return ids;
}

std::u16string folded_hardware_id(std::u16string id) {
    std::transform(id.begin(), id.end(), id.begin(), folded_unit);
    return id;
}

bool same_hardware_id(std::u16string_view one, std::u16string_view other) {
    return one.size() == other.size() && std::equal(one.begin(), one.end(), other.begin(), [](char16_t a, char16_t b) {
               return folded_unit(a) == folded_unit(b);
           });
}
