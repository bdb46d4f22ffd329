#pragma once
// How AutoHotInterception sees a device in its hardware-ID reply: the first
// string of little-endian UTF-16 units, a byte-order mark kept as a unit (its
// handle), and the VID and PID that its case-sensitive pattern
// VID_(\w{4})&PID_(\w{4}) finds first in that string. Where the reply alone
// cannot tell what it reads, the reading says so rather than guess.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "stroke.h"

struct ahi_handle {
    bool known = true;      // false: what it reads depends on more than the reply
    std::u16string units;   // the first string, or what surely begins it when unknown
    // Unknown through an odd last byte: that byte, the low half of the unit after `units`.
    std::optional<std::uint8_t> odd_byte;
};

struct ahi_vid_pid {
    bool known = true;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> numbers;  // none: the pattern finds nothing
};

// The units up to the first NUL unit. Unknown when an odd last byte falls
// inside that string: how it reads depends on the buffer behind the reply.
ahi_handle ahi_handle_of(const byte_string& reply);

// A reply that no read of the program could take: nothing of it is known.
ahi_handle unread_handle();

// Whether an unknown handle may read as the known one: it begins with the
// units, and the odd byte, if any, fits what follows there.
bool may_read_as(const ahi_handle& unknown, const std::u16string& known);

// The pattern's first match in the handle. Unknown when that match may hold a
// character that is not four hexadecimal digits in upper case (the numbers it
// stands for are then AutoHotInterception's guess), when a character beyond
// ASCII decides whether \w matches there, or when the handle is unknown and
// its units end before a match is found.
ahi_vid_pid ahi_vid_pid_of(const ahi_handle& handle);
