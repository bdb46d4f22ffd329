#pragma once
// kanata's form of a device: the hardware-ID reply as the byte list that its
// windows-interception-keyboard-hwids and -mouse-hwids options take. kanata
// compares its whole zero-filled 1,024-byte buffer with the list, so the
// list ends at the last non-zero byte and any byte more or less misses.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "stroke.h"

constexpr std::size_t KANATA_BUFFER_SIZE = 1024;

// Each byte in decimal, joined by "," without blanks, up to the last non-zero
// byte; none for a reply without one, or longer than kanata's buffer.
std::optional<std::string> kanata_reply_bytes(const byte_string& reply);

// The option with its list of strings, each one byte list in quotes:
// windows-interception-keyboard-hwids ("65,0,..." "72,0,...").
std::string kanata_option(bool keyboard, const std::vector<std::string>& reply_bytes);
