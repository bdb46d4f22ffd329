#include "hardware_id_list.h"

#include <algorithm>

namespace {

char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

std::vector<std::u16string> hardware_id_list(std::u16string_view text) {
    std::vector<std::u16string> ids;
    for_each_hardware_id(text, [&](std::u16string_view id) { ids.emplace_back(id); });
    return ids;
}

std::u16string folded_hardware_id(std::u16string id) {
    std::transform(id.begin(), id.end(), id.begin(), folded);
    return id;
}

bool same_hardware_id(const std::u16string& one, const std::u16string& other) {
    return one.size() == other.size() && folded_hardware_id(one) == folded_hardware_id(other);
}

bool hardware_id_order::operator()(std::u16string_view one, std::u16string_view other) const {
    if (one.size() != other.size()) return one.size() < other.size();
    const auto differ = std::mismatch(one.begin(), one.end(), other.begin(),
                                      [](char16_t a, char16_t b) { return folded(a) == folded(b); });
    return differ.first != one.end() && folded(*differ.first) < folded(*differ.second);
}
