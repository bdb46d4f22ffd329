#pragma once
// Turns the driver's twenty slots into the keyboard list and the mouse list,
// each entry with its three-line label. Every lookup absorbs its own failure.
// Text is UTF-16, as the driver, the registry and the window have it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stroke.h"

// One listed slot: what was found of it, and the label the list shows, made from that.
struct device_entry {
    int dev_id = -1;
    std::u16string hwid;  // the reply run together without NULs, trimmed; empty: no device, or the query failed
    std::u16string text;  // the label, label_of this entry
    // The driver's reply as the refresh read it, whole (interception::hardware_id_reply):
    // everything else of the entry is made from it. Empty for an empty slot, a
    // failed exchange, and a reply that fits no buffer the program reads with.
    byte_string reply;
    bool reply_too_long = false;  // that last case: a device is there, but nothing of it can be read
    // The reply's hardware-ID list, most specific first; empty with hwid.
    std::vector<std::u16string> hardware_ids;
    std::optional<std::uint16_t> vid;  // as extract_vid_pid finds them in hwid
    std::optional<std::uint16_t> pid;
    bool duplicate = false;  // another slot reports the same hwid
    std::optional<std::u16string> description;  // FriendlyName, DeviceDesc or Mfg, resolved and trimmed
    // The device instance the description came from, below Enum; empty when none did.
    std::u16string description_source;
};

// The label: "Device N — VID/PID", " (dup)" when another slot has the same
// ID; the description or "?"; the ID's first 62 code points, and "..." when
// it has more. The description and the ID pass through shown_text (shown_text.h).
std::u16string label_of(const device_entry& entry);

// NUL characters dropped wherever they stand, then white space trimmed.
std::u16string clean_hwid(std::u16string raw);

// The slot's cleaned hardware-ID text from the global context, of its whole reply.
std::u16string get_hwid(int dev_id);

// The numbers after the first VID_ and PID_ each followed by four hexadecimal
// digits; without them, after Bluetooth's "VID&" with six or eight digits (the
// last four count) and "PID&" with four; nothing when either is missing.
std::optional<std::pair<std::uint16_t, std::uint16_t>> find_vid_pid(const std::u16string& hwid);

// "VID_XXXX PID_YYYY" from find_vid_pid, in upper case, else "VID/PID ?".
std::u16string extract_vid_pid(const std::u16string& hwid);

// FriendlyName, DeviceDesc or Mfg of the Enum key that the ID's first three
// backslash-separated parts name, resolved (indirect_text.h) and trimmed, or "?".
std::u16string try_registry_desc(const std::u16string& hwid);

// Ten keyboard entries (0-9), then ten mouse entries (10-19), empty slots
// included. A slot whose Enum key gives no description takes it from the
// device instance that holds the first ID of its list (device_instances.h).
// Each slot's reply is read whole twice: for the duplicate markers, then for
// the entry.
std::pair<std::vector<device_entry>, std::vector<device_entry>> enumerate_devices();
