#include "inventory.h"

#include <algorithm>
#include <map>
#include <optional>

#include "context.h"
#include "registry_text.h"
#include "utf.h"
#include "white_space.h"

namespace {

constexpr std::size_t SHORT_HWID_LENGTH = 62;  // code points
const std::u16string UNKNOWN_VID_PID = u"VID/PID ?";
const std::u16string UNKNOWN_DESCRIPTION = u"?";
const std::u16string ENUM_KEY = u"SYSTEM\\CurrentControlSet\\Enum\\";
constexpr std::size_t npos = std::u16string::npos;

bool is_hex_digit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

char16_t upper(char16_t c) { return (c >= u'a' && c <= u'f') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Where the four hexadecimal digits after the leftmost prefix that has them begin, or npos.
// Neither prefix nor digit is part of a surrogate pair, so UTF-16 units find what code points would.
std::size_t four_hex_after(const std::u16string& text, const char16_t* prefix, std::size_t prefix_length) {
    for (std::size_t at = text.find(prefix, 0, prefix_length); at != npos;
         at = text.find(prefix, at + 1, prefix_length)) {
        const std::size_t digits = at + prefix_length;
        if (digits + 4 > text.size()) return npos;
        const auto first = text.begin() + static_cast<std::ptrdiff_t>(digits);
        if (std::all_of(first, first + 4, is_hex_digit)) return digits;
    }
    return npos;
}

// The Enum key named by the first three backslash-separated parts; none with fewer parts.
std::optional<std::u16string> enum_key(const std::u16string& hwid) {
    const std::size_t first = hwid.find(u'\\');
    const std::size_t second = first == npos ? npos : hwid.find(u'\\', first + 1);
    if (second == npos) return std::nullopt;
    const std::size_t third = hwid.find(u'\\', second + 1);
    std::u16string key = ENUM_KEY;
    key.append(hwid, 0, third);
    return key;
}

void append_shortened(std::u16string& text, const std::u16string& hwid) {
    if (utf::code_point_count(hwid) <= SHORT_HWID_LENGTH) {
        text += hwid;
        return;
    }
    text += utf::first_code_points(hwid, SHORT_HWID_LENGTH);
    text += u"...";
}

std::u16string decimal(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string label(int dev_id, const std::u16string& hwid, bool duplicate) {
    const std::u16string description = try_registry_desc(hwid);
    std::u16string text;
    text.reserve(40 + description.size() + hwid.size() + 3);
    text += u"Device ";
    text += decimal(dev_id);
    text += u" \u2014 ";
    text += extract_vid_pid(hwid);
    if (duplicate) text += u" (dup)";
    text += u'\n';
    text += description;
    text += u'\n';
    append_shortened(text, hwid);
    return text;
}

}  // namespace

std::u16string clean_hwid(std::u16string raw) {
    raw.erase(std::remove(raw.begin(), raw.end(), u'\0'), raw.end());
    return trimmed(std::move(raw));
}

std::u16string get_hwid(int dev_id) {
    try {
        return context ? clean_hwid(context->get_HWID(dev_id)) : std::u16string();
    } catch (...) {
        return {};
    }
}

std::u16string extract_vid_pid(const std::u16string& hwid) {
    const std::size_t vid = four_hex_after(hwid, u"VID_", 4);
    const std::size_t pid = four_hex_after(hwid, u"PID_", 4);
    if (vid == npos || pid == npos) return UNKNOWN_VID_PID;
    std::u16string summary = u"VID_0000 PID_0000";
    for (std::size_t i = 0; i < 4; ++i) {
        summary[4 + i] = upper(hwid[vid + i]);
        summary[13 + i] = upper(hwid[pid + i]);
    }
    return summary;
}

std::u16string try_registry_desc(const std::u16string& hwid) {
    try {
        const std::optional<std::u16string> key = enum_key(hwid);
        if (!key) return UNKNOWN_DESCRIPTION;
        for (const char16_t* name : {u"FriendlyName", u"DeviceDesc", u"Mfg"}) {
            std::optional<std::u16string> text = read_registry_text(*key, name);
            if (!text) continue;
            std::u16string description = trimmed(std::move(*text));
            if (!description.empty()) return description;
        }
    } catch (...) {
    }
    return UNKNOWN_DESCRIPTION;
}

std::pair<std::vector<device_entry>, std::vector<device_entry>> enumerate_devices() {
    std::map<std::u16string, std::vector<int>> hwid_map;
    for (int i = 0; i < MAX_DEVICES; ++i) {
        std::u16string hwid = get_hwid(i);
        if (!hwid.empty()) hwid_map[std::move(hwid)].push_back(i);
    }
    std::vector<device_entry> kbs;
    std::vector<device_entry> ms;
    kbs.reserve(MAX_KEYBOARD);
    ms.reserve(MAX_MOUSE);
    for (int i = 0; i < MAX_DEVICES; ++i) {
        std::vector<device_entry>* list = interception::is_keyboard(i) ? &kbs : interception::is_mouse(i) ? &ms : nullptr;
        if (list == nullptr) continue;
        std::u16string hwid = get_hwid(i);
        const auto seen = hwid_map.find(hwid);
        const bool duplicate = !hwid.empty() && seen != hwid_map.end() && seen->second.size() > 1;
        std::u16string text = label(i, hwid, duplicate);
        list->push_back({i, std::move(hwid), std::move(text)});
    }
    return {std::move(kbs), std::move(ms)};
}
