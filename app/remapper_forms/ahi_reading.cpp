#include "ahi_reading.h"

#include "hex_digits.h"

namespace {

constexpr std::size_t npos = std::u16string::npos;

bool is_ascii_word(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// Whether \w may match: certainly for ASCII letters, digits and '_'; beyond
// ASCII it depends on Unicode classes and the regex options.
bool may_be_word(char16_t c) { return is_ascii_word(c) || c > 0x7F; }

bool is_upper_hex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

// Whether the four units at `at` may be \w{4}, and whether they are sure to be upper-case hex.
struct four_units {
    bool may_match;
    bool upper_hex;
};

four_units four_at(const std::u16string& text, std::size_t at) {
    four_units seen{true, true};
    for (std::size_t i = at; i < at + 4; ++i) {
        seen.may_match = seen.may_match && may_be_word(text[i]);
        seen.upper_hex = seen.upper_hex && is_upper_hex(text[i]);
    }
    return seen;
}

}  // namespace

ahi_handle ahi_handle_of(const byte_string& reply) {
    ahi_handle handle;
    for (std::size_t at = 0; at + 1 < reply.size(); at += 2) {
        const auto unit = static_cast<char16_t>(reply[at] | reply[at + 1] << 8);
        if (unit == u'\0') return handle;
        handle.units += unit;
    }
    handle.known = reply.size() % 2 == 0;
    if (!handle.known) handle.odd_byte = reply.back();
    return handle;
}

ahi_handle unread_handle() { return {false, {}, std::nullopt}; }

bool may_read_as(const ahi_handle& unknown, const std::u16string& known) {
    const std::size_t begun = unknown.units.size();
    if (known.size() < begun || known.compare(0, begun, unknown.units) != 0) return false;
    if (!unknown.odd_byte) return true;
    // The unit after the units is the odd byte with an unknown high byte; both 0 end the string there.
    if (known.size() == begun) return *unknown.odd_byte == 0;
    return (known[begun] & 0xFF) == *unknown.odd_byte;
}

ahi_vid_pid ahi_vid_pid_of(const ahi_handle& handle) {
    const std::u16string& text = handle.units;
    // VID_ xxxx &PID_ yyyy: 17 units, the digits at 4 and 13. A match before
    // the units end is the first whatever follows them.
    for (std::size_t at = text.find(u"VID_"); at != npos && at + 17 <= text.size(); at = text.find(u"VID_", at + 1)) {
        if (text.compare(at + 8, 5, u"&PID_") != 0) continue;
        const four_units vid = four_at(text, at + 4);
        const four_units pid = four_at(text, at + 13);
        if (!vid.may_match || !pid.may_match) continue;
        // The leftmost match is the one taken; anything but upper-case hex there is a guess.
        if (!vid.upper_hex || !pid.upper_hex) return {false, std::nullopt};
        return {true, std::pair{hex::four_digits_at(text, at + 4), hex::four_digits_at(text, at + 13)}};
    }
    return {handle.known, std::nullopt};
}
