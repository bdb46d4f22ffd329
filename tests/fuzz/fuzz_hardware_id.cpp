// Arbitrary hardware-ID replies from the emulated driver through the whole
// road to the list: the context's whole read (1,024 bytes, then 8 KiB) and
// strict UTF-16 decoding, the inventory's cleaning, VID/PID summary,
// duplicate marker, registry lookup and shortened ID in the label.
//
// Input: one byte that picks the reply's length, then its bytes. Its low two
// bits: 0 takes the bytes as they are (at most 1,200), 1 and 2 repeat them to
// a length by the 1,024-byte and the 8 KiB buffer's edge, the next three bits
// how far from it (-2 to +5 bytes).
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "context/context.h"
#include "fuzz_check.h"
#include "inventory/inventory.h"
#include "inventory/shown_text.h"
#include "inventory/white_space.h"
#include "testing/machine.h"
#include "text_bytes.h"
#include "utf.h"

namespace {

constexpr int KEYBOARD_SLOT = 4;
constexpr int MOUSE_SLOT = 14;  // the same reply twice: a non-empty ID is a duplicate
constexpr std::size_t PLAIN_LIMIT = 1200;  // past the first read's buffer
constexpr std::size_t WHOLE_READ = 8192;

fuzz_bytes reply_of(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const fuzz_bytes given(data + 1, data + std::min<std::size_t>(size, PLAIN_LIMIT + 1));
    const unsigned edge = data[0] & 3;
    if (edge == 0 || edge == 3 || given.empty()) return given;
    const std::size_t length = (edge == 1 ? 1024 : WHOLE_READ) + ((data[0] >> 2) & 7) - 2;
    fuzz_bytes reply;
    reply.reserve(length);
    while (reply.size() < length) reply.push_back(given[reply.size() % given.size()]);
    return reply;
}

bool breaks_or_turns_a_line(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

void start_machine() {
    emulated::scenario machine;
    // One key that a fuzzed ID can find, so the registry road is walked too.
    machine.registry.push_back({"SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C31C\\7&1a2b",
                                {{"FriendlyName", 1, utf16le(std::string("  USB Keyboard \0", 16))}}});
    emulated::machine::load(machine);
    context = std::make_unique<interception>();
}

// The reply's units as little-endian bytes, as utf::utf16le_bytes writes them.
fuzz_bytes little_endian(fuzz_bytes body, bool big_endian) {
    if (big_endian) {
        for (std::size_t at = 0; at + 1 < body.size(); at += 2) std::swap(body[at], body[at + 1]);
    }
    return body;
}

bool holds_a_surrogate_unit(const fuzz_bytes& body, bool big_endian) {
    for (std::size_t at = 0; at + 1 < body.size(); at += 2) {
        const std::uint8_t high = big_endian ? body[at] : body[at + 1];
        if (high >= 0xD8 && high <= 0xDF) return true;
    }
    return false;
}

std::optional<std::u16string> decoded(const fuzz_bytes& reply) {
    return utf::decode_utf16_strict(reply.data(), reply.size());
}

void check_decoding(const fuzz_bytes& reply) {
    const bool big_marked = reply.size() >= 2 && reply[0] == 0xFE && reply[1] == 0xFF;
    const bool little_marked = reply.size() >= 2 && reply[0] == 0xFF && reply[1] == 0xFE;
    const fuzz_bytes body(reply.begin() + (big_marked || little_marked ? 2 : 0), reply.end());
    const std::optional<std::u16string> text = decoded(reply);
    if (!text) {
        require(reply.size() % 2 != 0 || holds_a_surrogate_unit(body, big_marked),
                "only an odd length or a surrogate can fail the decoding");
        return;
    }
    require(is_well_formed(*text), "decoding yields no lone surrogate");
    require(utf::utf16le_bytes(*text) == little_endian(body, big_marked), "decoded text encodes back to the reply");
}

bool is_upper_hex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

void check_vid_pid(const std::u16string& summary) {
    if (summary == u"VID/PID ?") return;
    require(summary.size() == 17 && summary.compare(0, 4, u"VID_") == 0 && summary.compare(8, 5, u" PID_") == 0,
            "a VID/PID summary is VID_XXXX PID_YYYY");
    for (std::size_t at : {4, 5, 6, 7, 13, 14, 15, 16}) require(is_upper_hex(summary[at]), "its digits are upper-case hex");
}

std::u16string shortened(const std::u16string& hwid) {
    if (utf::code_point_count(hwid) <= 62) return hwid;
    return std::u16string(utf::first_code_points(hwid, 62)) + u"...";
}

void check_entry(const device_entry& entry, int slot, const std::u16string& hwid) {
    require(entry.dev_id == slot && entry.hwid == hwid, "the list holds the slot's cleaned ID");
    const std::u16string first_line = u"Device " + utf::utf16_from_utf8(std::to_string(slot)) + u" \u2014 " +
                                      extract_vid_pid(hwid) + (hwid.empty() ? u"" : u" (dup)") + u"\n";
    // Control characters of the ID show as blanks, one for one: the label keeps its three lines.
    const std::u16string last_line = u"\n" + shortened(shown_text(hwid));
    const std::u16string& label = entry.text;
    require(std::count(label.begin(), label.end(), u'\n') == 2 &&
                std::count_if(label.begin(), label.end(), breaks_or_turns_a_line) == 2,
            "the label is three lines, nothing in them breaks or turns a line");
    require(label.size() >= first_line.size() + last_line.size() && label.compare(0, first_line.size(), first_line) == 0,
            "the label's first line is number, VID/PID and marker");
    require(label.compare(label.size() - last_line.size(), last_line.size(), last_line) == 0,
            "the label's last line is the shortened ID");
    const std::u16string description =
        label.substr(first_line.size(), label.size() - first_line.size() - last_line.size());
    require(description == try_registry_desc(hwid), "the label's middle line is the registry description");
    require(description == u"?" || description == u"USB Keyboard", "a description comes from the registry or is ?");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!context) start_machine();
    const fuzz_bytes reply = reply_of(data, size);
    check_decoding(reply);

    emulated::machine::set_hardware_id(KEYBOARD_SLOT, reply);
    emulated::machine::set_hardware_id(MOUSE_SLOT, reply);
    // Read whole up to 8 KiB; a longer reply fits no buffer of the program's: no ID.
    const std::u16string expected =
        reply.size() <= WHOLE_READ ? clean_hwid(decoded(reply).value_or(std::u16string())) : std::u16string();
    const std::u16string hwid = get_hwid(KEYBOARD_SLOT);
    require(hwid == expected, "the context hands over exactly the driver's reply");
    require(hwid.find(u'\0') == std::u16string::npos, "a cleaned ID holds no NUL");
    require(hwid.empty() || (!is_white_space(hwid.front()) && !is_white_space(hwid.back())),
            "a cleaned ID is trimmed");
    check_vid_pid(extract_vid_pid(hwid));

    const auto [keyboards, mice] = enumerate_devices();
    require(keyboards.size() == 10 && mice.size() == 10, "ten entries in each list");
    check_entry(keyboards[KEYBOARD_SLOT], KEYBOARD_SLOT, hwid);
    check_entry(mice[MOUSE_SLOT - 10], MOUSE_SLOT, hwid);
    require(emulated::machine::open_handles() == 2 * MAX_DEVICES + 1, "every registry key is closed again");
    return 0;
}
