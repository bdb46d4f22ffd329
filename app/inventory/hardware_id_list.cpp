#include "hardware_id_list.h"

std::vector<std::u16string> hardware_id_list(std::u16string_view text) {
    std::vector<std::u16string> ids;
    for_each_hardware_id(text, [&](std::u16string_view id) { ids.emplace_back(id); });
    return ids;
}

std::u16string folded_hardware_id(std::u16string id) {
    for (char16_t& c : id) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return id;
}

bool same_hardware_id(const std::u16string& one, const std::u16string& other) {
    return one.size() == other.size() && folded_hardware_id(one) == folded_hardware_id(other);
}
