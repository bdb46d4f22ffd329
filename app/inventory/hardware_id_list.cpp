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

bool same_hardware_id(const std::u16string& one, const std::u16string& other) {
    return one.size() == other.size() && folded_hardware_id(one) == folded_hardware_id(other);
}
