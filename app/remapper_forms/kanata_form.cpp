#include "kanata_form.h"

#include <algorithm>

std::optional<std::string> kanata_reply_bytes(const byte_string& reply) {
    if (reply.size() > KANATA_BUFFER_SIZE) return std::nullopt;
    const auto last = std::find_if(reply.rbegin(), reply.rend(), [](std::uint8_t byte) { return byte != 0; });
    if (last == reply.rend()) return std::nullopt;
    const auto end = last.base();
    std::string list;
    list.reserve(4 * static_cast<std::size_t>(end - reply.begin()));
    for (auto byte = reply.begin(); byte != end; ++byte) {
        if (byte != reply.begin()) list += ',';
        list += std::to_string(*byte);
    }
    return list;
}

std::string kanata_option(bool keyboard, const std::vector<std::string>& reply_bytes) {
    std::string option = keyboard ? "windows-interception-keyboard-hwids (" : "windows-interception-mouse-hwids (";
    for (std::size_t i = 0; i < reply_bytes.size(); ++i) {
        if (i > 0) option += ' ';
        option += '"';
        option += reply_bytes[i];
        option += '"';
    }
    option += ')';
    return option;
}
