#include "inventory.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "context/context.h"
#include "device_instances.h"
#include "hardware_id_list.h"
#include "hex_digits.h"
#include "indirect_text.h"
#include "registry_text.h"
#include "shown_text.h"
#include "utf.h"
#include "white_space.h"

namespace {

constexpr std::size_t SHORT_HWID_LENGTH = 62;  // code points
const std::u16string UNKNOWN_VID_PID = u"VID/PID ?";
const std::u16string UNKNOWN_DESCRIPTION = u"?";
const std::u16string ENUM_KEY = u"SYSTEM\\CurrentControlSet\\Enum\\";
constexpr std::size_t npos = std::u16string::npos;

// Where the four hexadecimal digits after the leftmost prefix that has them begin, or npos.
// Neither prefix nor digit is part of a surrogate pair, so UTF-16 units find what code points would.
std::size_t four_hex_after(const std::u16string& text, const char16_t* prefix, std::size_t prefix_length) {
    for (std::size_t at = text.find(prefix, 0, prefix_length); at != npos;
         at = text.find(prefix, at + 1, prefix_length)) {
        const std::size_t digits = at + prefix_length;
        if (digits + 4 > text.size()) return npos;
        const auto first = text.begin() + static_cast<std::ptrdiff_t>(digits);
        if (std::all_of(first, first + 4, hex::is_digit)) return digits;
    }
    return npos;
}

// Where the last four of the six or eight hexadecimal digits after the
// leftmost Bluetooth "VID&" that has them begin, or npos.
std::size_t bluetooth_vendor_digits(const std::u16string& text) {
    for (std::size_t at = text.find(u"VID&"); at != npos; at = text.find(u"VID&", at + 1)) {
        std::size_t end = at + 4;
        while (end < text.size() && hex::is_digit(text[end])) ++end;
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
    std::u16string key;
    key.reserve(ENUM_KEY.size() + std::min(third, hwid.size()));
    key += ENUM_KEY;
    key.append(hwid, 0, third);
    return key;
}

// Shown as shown_text shows it; the blanks it puts in are no surrogates, so
// the code points are counted on the ID as it is.
void append_shown_shortened(std::u16string& text, const std::u16string& hwid) {
    const std::u16string_view shortened = utf::first_code_points(hwid, SHORT_HWID_LENGTH);
    append_shown_text(text, shortened);
    if (shortened.size() < hwid.size()) text += u"...";
}

void append_decimal(std::u16string& text, int number) {
    const std::string digits = std::to_string(number);
    text.append(digits.begin(), digits.end());
}

// The slot's reply read whole; a failed read on any failure.
hardware_id_read slot_reply(int dev_id) {
    try {
        return context ? context->hardware_id_reply(dev_id) : hardware_id_read();
    } catch (...) {
        return {};
    }
}

std::u16string decoded(const byte_string& reply) {
    return utf::decode_utf16_strict(reply.data(), reply.size()).value_or(std::u16string());
}

}  // namespace

std::u16string clean_hwid(std::u16string raw) {
    raw.erase(std::remove(raw.begin(), raw.end(), u'\0'), raw.end());
    return trimmed(std::move(raw));
}

std::u16string get_hwid(int dev_id) { return clean_hwid(decoded(slot_reply(dev_id).reply)); }

std::optional<std::pair<std::uint16_t, std::uint16_t>> find_vid_pid(const std::u16string& hwid) {
    std::size_t vid = four_hex_after(hwid, u"VID_", 4);
    std::size_t pid = four_hex_after(hwid, u"PID_", 4);
    if (vid == npos || pid == npos) {
        vid = bluetooth_vendor_digits(hwid);
        pid = four_hex_after(hwid, u"PID&", 4);
    }
    if (vid == npos || pid == npos) return std::nullopt;
    return std::pair{hex::four_digits_at(hwid, vid), hex::four_digits_at(hwid, pid)};
}

std::u16string extract_vid_pid(const std::u16string& hwid) {
    const auto found = find_vid_pid(hwid);
    if (!found) return UNKNOWN_VID_PID;
    std::u16string summary = u"VID_";
    hex::append_four_digits(summary, found->first);
    summary += u" PID_";
    hex::append_four_digits(summary, found->second);
    return summary;
}

std::u16string label_of(const device_entry& entry) {
    const std::u16string& description = entry.description ? *entry.description : UNKNOWN_DESCRIPTION;
    std::u16string text;
    text.reserve(40 + description.size() + entry.hwid.size() + 3);
    text += u"Device ";
    append_decimal(text, entry.dev_id);
    text += u" \u2014 ";
    if (entry.vid && entry.pid) {
        text += u"VID_";
        hex::append_four_digits(text, *entry.vid);
        text += u" PID_";
        hex::append_four_digits(text, *entry.pid);
    } else {
        text += UNKNOWN_VID_PID;
    }
    if (entry.duplicate) text += u" (dup)";
    text += u'\n';
    append_shown_text(text, description);
    text += u'\n';
    append_shown_shortened(text, entry.hwid);
    return text;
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

// The registry lookup by the ID's own parts first; for the slots it leaves
// without one, the device instances that hold the first ID of their lists,
// all found in one reading of the device tree.
void describe(std::vector<device_entry>& slots) {
    std::vector<std::u16string_view> wanted;
    std::vector<device_entry*> wanted_by;  // the slot of each wanted ID
    for (device_entry& slot : slots) {
        std::u16string by_parts = try_registry_desc(slot.hwid);
        if (by_parts != UNKNOWN_DESCRIPTION) {
            slot.description = std::move(by_parts);
            slot.description_source = enum_key(slot.hwid)->substr(ENUM_KEY.size());
        } else if (!slot.hardware_ids.empty()) {
            wanted.push_back(slot.hardware_ids.front());
            wanted_by.push_back(&slot);
        }
    }
    if (wanted.empty()) return;
    try {
        std::vector<std::optional<device_instance>> found = find_device_instances(wanted);
        for (std::size_t k = 0; k < found.size(); ++k) {
            if (!found[k] || found[k]->description.empty()) continue;
            wanted_by[k]->description = std::move(found[k]->description);
            wanted_by[k]->description_source = std::move(found[k]->instance_id);
        }
    } catch (...) {
        // Out of memory while reading the tree: those slots keep "?".
    }
}

}  // namespace

std::pair<std::vector<device_entry>, std::vector<device_entry>> enumerate_devices() {
    // How many slots report each ID in the first reading: more than one marks a duplicate.
    std::unordered_map<std::u16string, int> hwid_map(MAX_DEVICES);
    for (int i = 0; i < MAX_DEVICES; ++i) {
        std::u16string hwid = get_hwid(i);
        if (!hwid.empty()) ++hwid_map[std::move(hwid)];
    }
    // Each slot's entry is made from its second reading as soon as it is read;
    // only the description waits for the reading of the tree.
    std::vector<device_entry> slots(MAX_DEVICES);
    for (int i = 0; i < MAX_DEVICES; ++i) {
        device_entry& entry = slots[static_cast<std::size_t>(i)];
        entry.dev_id = i;
        hardware_id_read read = slot_reply(i);
        std::u16string text = decoded(read.reply);
        entry.reply = std::move(read.reply);
        entry.reply_too_long = read.how == hardware_id_read::outcome::too_long;
        entry.hardware_ids = hardware_id_list(text);
        entry.hwid = clean_hwid(std::move(text));
        if (const auto numbers = find_vid_pid(entry.hwid)) {
            entry.vid = numbers->first;
            entry.pid = numbers->second;
        }
        const auto seen = hwid_map.find(entry.hwid);
        entry.duplicate = !entry.hwid.empty() && seen != hwid_map.end() && seen->second > 1;
    }
    describe(slots);

    std::vector<device_entry> kbs;
    std::vector<device_entry> ms;
    kbs.reserve(MAX_KEYBOARD);
    ms.reserve(MAX_MOUSE);
    for (device_entry& entry : slots) {
        std::vector<device_entry>* list = interception::is_keyboard(entry.dev_id) ? &kbs
                                          : interception::is_mouse(entry.dev_id)  ? &ms
                                                                                  : nullptr;
        if (list == nullptr) continue;
        entry.text = label_of(entry);
        list->push_back(std::move(entry));
    }
    return {std::move(kbs), std::move(ms)};
}
