#pragma once
// Turns the driver's twenty slots into the keyboard list and the mouse list,
// each entry with its three-line label. Every lookup absorbs its own failure.

#include <string>
#include <utility>
#include <vector>

struct device_entry {
    int dev_id;
    std::u32string hwid;  // empty: no device, or the query failed
    std::u32string text;  // the label
};

// NUL characters dropped wherever they stand, then white space trimmed.
std::u32string clean_hwid(std::u32string raw);

// The slot's cleaned hardware-ID text from the global context.
std::u32string get_hwid(int dev_id);

// "VID_XXXX PID_YYYY" from the first VID_ and PID_ each followed by four
// hexadecimal digits, or "VID/PID ?".
std::u32string extract_vid_pid(const std::u32string& hwid);

// FriendlyName, DeviceDesc or Mfg of the slot's Enum key, trimmed, or "?".
std::u32string try_registry_desc(const std::u32string& hwid);

// Ten keyboard entries (0-9), then ten mouse entries (10-19), empty slots included.
std::pair<std::vector<device_entry>, std::vector<device_entry>> enumerate_devices();
