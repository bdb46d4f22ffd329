#pragma once
// A kanata hwids string read back as kanata reads it: split on ",", each a
// number 0-255, then zero-filled to its 1,024-byte buffer.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

using kanata_buffer = std::array<std::uint8_t, 1024>;

// None when a piece is no number 0-255 or there are more than 1,024.
inline std::optional<kanata_buffer> as_kanata_reads(const std::string& list) {
    kanata_buffer buffer{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string piece = list.substr(start, end - start);
        if (piece.empty() || piece.size() > 3 || piece.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        const int value = std::stoi(piece);
        if (value > 255 || count == buffer.size()) return std::nullopt;
        buffer[count++] = static_cast<std::uint8_t>(value);
        if (end == list.size()) return buffer;
        start = end + 1;
    }
}

// The driver's reply as it stands in a zero-filled 1,024-byte buffer.
template <typename Bytes>
kanata_buffer in_kanata_buffer(const Bytes& reply) {
    kanata_buffer buffer{};
    std::copy_n(reply.begin(), std::min(reply.size(), buffer.size()), buffer.begin());
    return buffer;
}
