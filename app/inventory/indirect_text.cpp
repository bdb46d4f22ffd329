#include "indirect_text.h"

#include "white_space.h"

namespace {

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Where the text after "%key%;" or "-N;" begins, or npos when `at` starts neither.
std::size_t after_reference(const std::u16string& value, std::size_t at) {
    constexpr std::size_t npos = std::u16string::npos;
    if (at >= value.size()) return npos;
    std::size_t end = npos;
    if (value[at] == u'%') {
        const std::size_t closing = value.find(u'%', at + 1);
        if (closing == npos || closing == at + 1) return npos;
        end = closing + 1;
    } else if (value[at] == u'-') {
        end = at + 1;
        while (end < value.size() && is_digit(value[end])) ++end;
        if (end == at + 1) return npos;
    } else {
        return npos;
    }
    return end < value.size() && value[end] == u';' ? end + 1 : npos;
}

}  // namespace

std::u16string resolved_indirect_text(std::u16string value) {
    if (value.empty() || value[0] != u'@') return value;
    // The source is a file name: the reference starts after its last comma.
    const std::size_t comma = value.rfind(u',', value.find(u';'));
    if (comma == std::u16string::npos || comma == 1) return value;
    const std::size_t text = after_reference(value, comma + 1);
    if (text == std::u16string::npos) return value;
    value.erase(0, text);
    return trimmed(std::move(value));
}
