#include "utf.h"

namespace utf {

namespace {

constexpr char16_t REPLACEMENT = u'\uFFFD';

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool is_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The units of `count` two-byte pairs, in one loop the compiler vectorizes,
// which also notes whether any is a surrogate: only text with one needs its
// pairs looked at.
bool units_from_bytes(const std::uint8_t* bytes, std::size_t count, bool big_endian, char16_t* units) {
    unsigned surrogates = 0;
    const std::size_t high = big_endian ? 0 : 1;  // where a unit's high byte stands
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = static_cast<unsigned>(bytes[2 * i + high] << 8 | bytes[2 * i + 1 - high]);
        units[i] = static_cast<char16_t>(unit);
        surrogates |= static_cast<unsigned>((unit & 0xF800U) == 0xD800U);
    }
    return surrogates != 0;
}

void append_code_point(std::u16string& out, char32_t point) {
    if (point < 0x10000) {
        out.push_back(static_cast<char16_t>(point));
        return;
    }
    point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

void append_utf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// One UTF-8 sequence at `at`: its code point and its length, or U+FFFD and 1
// for a sequence that is cut short, overlong, a surrogate or beyond U+10FFFF.
std::pair<char32_t, std::size_t> utf8_sequence(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || (length == 3 && lead > 0xEF) || at + length > text.size()) return {REPLACEMENT, 1};
    char32_t point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {REPLACEMENT, 1};
        point = point << 6 | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || is_surrogate(point)) return {REPLACEMENT, 1};
    return {point, length};
}

}  // namespace

std::u16string utf16_from_utf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [point, length] = utf8_sequence(utf8, at);
        append_code_point(out, point);
        at += length;
    }
    return out;
}

std::string utf8_from_utf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        if (is_high_surrogate(unit) && i + 1 < utf16.size() && is_low_surrogate(utf16[i + 1])) {
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00u));
        } else {
            append_utf8(out, is_surrogate(unit) ? REPLACEMENT : unit);
        }
    }
    return out;
}

std::vector<std::uint8_t> utf16le_bytes(std::u16string_view utf16) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(utf16.size() * 2);
    for (const char16_t unit : utf16) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::optional<std::u16string> decode_utf16_strict(const std::uint8_t* bytes, std::size_t size) {
    if (size % 2 != 0) return std::nullopt;
    std::size_t at = 0;
    bool big_endian = false;
    if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        big_endian = true;
        at = 2;
    } else if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        at = 2;
    }
    std::u16string text((size - at) / 2, u'\0');
    if (!units_from_bytes(bytes + at, text.size(), big_endian, text.data())) return text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_low_surrogate(text[i])) return std::nullopt;
        if (is_high_surrogate(text[i]) && (++i == text.size() || !is_low_surrogate(text[i]))) return std::nullopt;
    }
    return text;
}

std::u16string decode_utf16_lenient(const std::uint8_t* bytes, std::size_t size) {
    std::u16string text;
    decode_utf16_lenient(bytes, size, text);
    return text;
}

void decode_utf16_lenient(const std::uint8_t* bytes, std::size_t size, std::u16string& text) {
    text.resize(size / 2);
    if (!units_from_bytes(bytes, text.size(), false, text.data())) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_high_surrogate(text[i]) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            ++i;
        } else if (is_surrogate(text[i])) {
            text[i] = REPLACEMENT;
        }
    }
}

std::size_t code_point_count(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        if (is_high_surrogate(text[i]) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) ++i;
    }
    return count;
}

std::u16string_view first_code_points(std::u16string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t taken = 0; taken < count && i < text.size(); ++taken, ++i) {
        if (is_high_surrogate(text[i]) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) ++i;
    }
    return text.substr(0, i);
}

}  // namespace utf
