#include "inventory.h"

#include <algorithm>
#include <map>
#include <optional>

#include "context.h"
#include "device_instances.h"
#include "hardware_id_list.h"
#include "indirect_text.h"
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

// Where the last four of the six or eight hexadecimal digits after the
// leftmost Bluetooth "VID&" that has them begin, or npos.
std::size_t bluetooth_vendor_digits(const std::u16string& text) {
    for (std::size_t at = text.find(u"VID&"); at != npos; at = text.find(u"VID&", at + 1)) {
        std::size_t end = at + 4;
        while (end < text.size() && is_hex_digit(text[end])) ++end;
        const std::size_t digits = end - (at + 4);
        if (digits == 6 || digits == 8) return end - 4;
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

std::u16string label(int dev_id, const std::u16string& hwid, bool duplicate, const std::u16string& description) {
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

// The slot's reply as the context decodes it, NULs kept; empty on any failure.
std::u16string slot_reply(int dev_id) {
    try {
        return context ? context->get_HWID(dev_id) : std::u16string();
    } catch (...) {
        return {};
    }
}

}  // namespace

std::u16string clean_hwid(std::u16string raw) {
    raw.erase(std::remove(raw.begin(), raw.end(), u'\0'), raw.end());
    return trimmed(std::move(raw));
}

std::u16string get_hwid(int dev_id) { return clean_hwid(slot_reply(dev_id)); }

std::u16string extract_vid_pid(const std::u16string& hwid) {
    std::size_t vid = four_hex_after(hwid, u"VID_", 4);
    std::size_t pid = four_hex_after(hwid, u"PID_", 4);
    if (vid == npos || pid == npos) {
        vid = bluetooth_vendor_digits(hwid);
        pid = four_hex_after(hwid, u"PID&", 4);
    }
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
            std::u16string description = resolved_indirect_text(trimmed(std::move(*text)));
            if (!description.empty()) return description;
        }
    } catch (...) {
    }
    return UNKNOWN_DESCRIPTION;
}

namespace {

// What a slot's label shows below its first line, and where that came from.
struct slot_description {
    std::u16string text = UNKNOWN_DESCRIPTION;
    std::u16string source;
};

// The registry lookup by the ID's own parts first; for the slots it leaves
// without one, the device instances that hold the first ID of their lists,
// all found in one reading of the device tree.
std::vector<slot_description> describe(const std::vector<std::u16string>& hwids,
                                       const std::vector<std::vector<std::u16string>>& lists) {
    std::vector<slot_description> descriptions(hwids.size());
    std::vector<std::u16string> wanted;
    for (std::size_t i = 0; i < hwids.size(); ++i) {
        descriptions[i].text = try_registry_desc(hwids[i]);
        if (descriptions[i].text != UNKNOWN_DESCRIPTION) {
            descriptions[i].source = enum_key(hwids[i])->substr(ENUM_KEY.size());
        } else if (!lists[i].empty()) {
            wanted.push_back(lists[i].front());
        }
    }
    if (wanted.empty()) return descriptions;
    try {
        const std::map<std::u16string, device_instance> found = find_device_instances(wanted);
        for (std::size_t i = 0; i < hwids.size(); ++i) {
            if (descriptions[i].text != UNKNOWN_DESCRIPTION || lists[i].empty()) continue;
            const auto instance = found.find(folded_hardware_id(lists[i].front()));
            if (instance == found.end() || instance->second.description.empty()) continue;
            descriptions[i] = {instance->second.description, instance->second.instance_id};
        }
    } catch (...) {
        // Out of memory while reading the tree: those slots keep "?".
    }
    return descriptions;
}

}  // namespace

std::pair<std::vector<device_entry>, std::vector<device_entry>> enumerate_devices() {
    std::map<std::u16string, std::vector<int>> hwid_map;
    for (int i = 0; i < MAX_DEVICES; ++i) {
        std::u16string hwid = get_hwid(i);
        if (!hwid.empty()) hwid_map[std::move(hwid)].push_back(i);
    }
    std::vector<std::u16string> hwids(MAX_DEVICES);
    std::vector<std::vector<std::u16string>> lists(MAX_DEVICES);
    for (int i = 0; i < MAX_DEVICES; ++i) {
        const std::u16string reply = slot_reply(i);
        hwids[static_cast<std::size_t>(i)] = clean_hwid(reply);
        lists[static_cast<std::size_t>(i)] = hardware_id_list(reply);
    }
    std::vector<slot_description> descriptions = describe(hwids, lists);

    std::vector<device_entry> kbs;
    std::vector<device_entry> ms;
    kbs.reserve(MAX_KEYBOARD);
    ms.reserve(MAX_MOUSE);
    for (int i = 0; i < MAX_DEVICES; ++i) {
        std::vector<device_entry>* list = interception::is_keyboard(i) ? &kbs : interception::is_mouse(i) ? &ms : nullptr;
        if (list == nullptr) continue;
        const auto at = static_cast<std::size_t>(i);
        std::u16string& hwid = hwids[at];
        const auto seen = hwid_map.find(hwid);
        const bool duplicate = !hwid.empty() && seen != hwid_map.end() && seen->second.size() > 1;
        std::u16string text = label(i, hwid, duplicate, descriptions[at].text);
        list->push_back({i, std::move(hwid), std::move(text), std::move(lists[at]), duplicate,
                         std::move(descriptions[at].text), std::move(descriptions[at].source)});
    }
    return {std::move(kbs), std::move(ms)};
}
