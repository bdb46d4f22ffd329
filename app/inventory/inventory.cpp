#include "inventory.h"

#include <map>
#include <optional>

#include "context.h"
#include "registry_text.h"
#include "unicode_text.h"

namespace {

constexpr std::size_t SHORT_HWID_LENGTH = 62;
const std::u32string UNKNOWN_VID_PID = U"VID/PID ?";
const std::u32string UNKNOWN_DESCRIPTION = U"?";
const std::u32string ENUM_KEY = U"SYSTEM\\CurrentControlSet\\Enum\\";

bool is_hex_digit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F'); }

char32_t upper(char32_t c) { return (c >= U'a' && c <= U'f') ? c - U'a' + U'A' : c; }

// The four hexadecimal digits after the leftmost prefix that has them.
std::optional<std::u32string> four_hex_after(const std::u32string& text, const std::u32string& prefix) {
    for (std::size_t at = text.find(prefix); at != std::u32string::npos; at = text.find(prefix, at + 1)) {
        const std::size_t digits = at + prefix.size();
        if (digits + 4 > text.size()) return std::nullopt;
        std::u32string found;
        for (std::size_t i = digits; i < digits + 4 && is_hex_digit(text[i]); ++i) found.push_back(upper(text[i]));
        if (found.size() == 4) return found;
    }
    return std::nullopt;
}

std::vector<std::u32string> split_at_backslash(const std::u32string& text) {
    std::vector<std::u32string> parts(1);
    for (char32_t c : text) {
        if (c == U'\\') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    return parts;
}

std::u32string shortened(const std::u32string& hwid) {
    if (hwid.size() <= SHORT_HWID_LENGTH) return hwid;
    return hwid.substr(0, SHORT_HWID_LENGTH) + U"...";
}

std::u32string decimal(int number) {
    const std::string digits = std::to_string(number);
    return std::u32string(digits.begin(), digits.end());
}

std::u32string label(int dev_id, const std::u32string& hwid, bool duplicate) {
    return U"Device " + decimal(dev_id) + U" \u2014 " + extract_vid_pid(hwid) + (duplicate ? U" (dup)" : U"") + U"\n" +
           try_registry_desc(hwid) + U"\n" + shortened(hwid);
}

}  // namespace

std::u32string clean_hwid(const std::u32string& raw) {
    std::u32string joined;
    joined.reserve(raw.size());
    for (char32_t c : raw) {
        if (c != U'\0') joined.push_back(c);
    }
    return trimmed(joined);
}

std::u32string get_hwid(int dev_id) {
    try {
        return context ? clean_hwid(context->get_HWID(dev_id)) : std::u32string();
    } catch (...) {
        return {};
    }
}

std::u32string extract_vid_pid(const std::u32string& hwid) {
    const auto vid = four_hex_after(hwid, U"VID_");
    const auto pid = four_hex_after(hwid, U"PID_");
    if (!vid || !pid) return UNKNOWN_VID_PID;
    return U"VID_" + *vid + U" PID_" + *pid;
}

std::u32string try_registry_desc(const std::u32string& hwid) {
    try {
        const std::vector<std::u32string> parts = split_at_backslash(hwid);
        if (hwid.empty() || parts.size() < 3) return UNKNOWN_DESCRIPTION;
        const std::u16string key = to_utf16(ENUM_KEY + parts[0] + U"\\" + parts[1] + U"\\" + parts[2]);
        for (const char16_t* name : {u"FriendlyName", u"DeviceDesc", u"Mfg"}) {
            const std::optional<std::u32string> text = read_registry_text(key, name);
            if (!text) continue;
            std::u32string description = trimmed(*text);
            if (!description.empty()) return description;
        }
    } catch (...) {
    }
    return UNKNOWN_DESCRIPTION;
}

std::pair<std::vector<device_entry>, std::vector<device_entry>> enumerate_devices() {
    std::map<std::u32string, std::vector<int>> hwid_map;
    for (int i = 0; i < MAX_DEVICES; ++i) {
        const std::u32string hwid = get_hwid(i);
        if (!hwid.empty()) hwid_map[hwid].push_back(i);
    }
    std::vector<device_entry> kbs;
    std::vector<device_entry> ms;
    for (int i = 0; i < MAX_DEVICES; ++i) {
        std::vector<device_entry>* list = interception::is_keyboard(i) ? &kbs : interception::is_mouse(i) ? &ms : nullptr;
        if (list == nullptr) continue;
        const std::u32string hwid = get_hwid(i);
        const auto seen = hwid_map.find(hwid);
        const bool duplicate = !hwid.empty() && seen != hwid_map.end() && seen->second.size() > 1;
        list->push_back({i, hwid, label(i, hwid, duplicate)});
    }
    return {std::move(kbs), std::move(ms)};
}
