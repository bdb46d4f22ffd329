#include "inventory.h"

#include <algorithm>
#include <map>
#include <optional>

#include "context.h"
#include "registry_text.h"
#include "unicode_text.h"

namespace {

constexpr std::size_t SHORT_HWID_LENGTH = 62;
const std::u32string UNKNOWN_VID_PID = U"VID/PID ?";
const std::u32string UNKNOWN_DESCRIPTION = U"?";
const std::u16string ENUM_KEY = u"SYSTEM\\CurrentControlSet\\Enum\\";
constexpr std::size_t npos = std::u32string::npos;

bool is_hex_digit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F'); }

char32_t upper(char32_t c) { return (c >= U'a' && c <= U'f') ? c - U'a' + U'A' : c; }

// Where the four hexadecimal digits after the leftmost prefix that has them begin, or npos.
std::size_t four_hex_after(const std::u32string& text, const char32_t* prefix, std::size_t prefix_length) {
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
std::optional<std::u16string> enum_key(const std::u32string& hwid) {
    const std::size_t first = hwid.find(U'\\');
    const std::size_t second = first == npos ? npos : hwid.find(U'\\', first + 1);
    if (second == npos) return std::nullopt;
    const std::size_t third = hwid.find(U'\\', second + 1);
    std::u16string key = ENUM_KEY;
    append_utf16(key, hwid.data(), third == npos ? hwid.size() : third);
    return key;
}

void append_shortened(std::u32string& text, const std::u32string& hwid) {
    if (hwid.size() <= SHORT_HWID_LENGTH) {
        text += hwid;
        return;
    }
    text.append(hwid, 0, SHORT_HWID_LENGTH);
    text += U"...";
}

std::u32string decimal(int number) {
    const std::string digits = std::to_string(number);
    return std::u32string(digits.begin(), digits.end());
}

std::u32string label(int dev_id, const std::u32string& hwid, bool duplicate) {
    const std::u32string description = try_registry_desc(hwid);
    std::u32string text;
    text.reserve(40 + description.size() + SHORT_HWID_LENGTH + 3);
    text += U"Device ";
    text += decimal(dev_id);
    text += U" \u2014 ";
    text += extract_vid_pid(hwid);
    if (duplicate) text += U" (dup)";
    text += U'\n';
    text += description;
    text += U'\n';
    append_shortened(text, hwid);
    return text;
}

}  // namespace

std::u32string clean_hwid(std::u32string raw) {
    raw.erase(std::remove(raw.begin(), raw.end(), U'\0'), raw.end());
    return trimmed(std::move(raw));
}

std::u32string get_hwid(int dev_id) {
    try {
        return context ? clean_hwid(context->get_HWID(dev_id)) : std::u32string();
    } catch (...) {
        return {};
    }
}

std::u32string extract_vid_pid(const std::u32string& hwid) {
    const std::size_t vid = four_hex_after(hwid, U"VID_", 4);
    const std::size_t pid = four_hex_after(hwid, U"PID_", 4);
    if (vid == npos || pid == npos) return UNKNOWN_VID_PID;
    std::u32string summary = U"VID_0000 PID_0000";
    for (std::size_t i = 0; i < 4; ++i) {
        summary[4 + i] = upper(hwid[vid + i]);
        summary[13 + i] = upper(hwid[pid + i]);
    }
    return summary;
}

std::u32string try_registry_desc(const std::u32string& hwid) {
    try {
        const std::optional<std::u16string> key = enum_key(hwid);
        if (!key) return UNKNOWN_DESCRIPTION;
        for (const char16_t* name : {u"FriendlyName", u"DeviceDesc", u"Mfg"}) {
            std::optional<std::u32string> text = read_registry_text(*key, name);
            if (!text) continue;
            std::u32string description = trimmed(std::move(*text));
            if (!description.empty()) return description;
        }
    } catch (...) {
    }
    return UNKNOWN_DESCRIPTION;
}

std::pair<std::vector<device_entry>, std::vector<device_entry>> enumerate_devices() {
    std::map<std::u32string, int> slots_of_hwid;
    for (int i = 0; i < MAX_DEVICES; ++i) {
        const std::u32string hwid = get_hwid(i);
        if (!hwid.empty()) ++slots_of_hwid[hwid];
    }
    std::vector<device_entry> kbs;
    std::vector<device_entry> ms;
    kbs.reserve(MAX_KEYBOARD);
    ms.reserve(MAX_MOUSE);
    for (int i = 0; i < MAX_DEVICES; ++i) {
        std::vector<device_entry>* list = interception::is_keyboard(i) ? &kbs : interception::is_mouse(i) ? &ms : nullptr;
        if (list == nullptr) continue;
        std::u32string hwid = get_hwid(i);
        const auto seen = slots_of_hwid.find(hwid);
        const bool duplicate = !hwid.empty() && seen != slots_of_hwid.end() && seen->second > 1;
        std::u32string text = label(i, hwid, duplicate);
        list->push_back({i, std::move(hwid), std::move(text)});
    }
    return {std::move(kbs), std::move(ms)};
}
