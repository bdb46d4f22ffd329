#include "hardware_id_list.h"

#include "white_space.h"

std::vector<std::u16string> hardware_id_list(const std::u16string& text) {
    std::vector<std::u16string> ids;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(u'\0', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string id = trimmed(text.substr(start, end - start));
        if (!id.empty()) ids.push_back(std::move(id));
        start = end + 1;
    }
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
