// Replies of any bytes on several slots of both kinds, through the driver's
// whole read (1,024 bytes, then 8 KiB) and the inventory into every remapper
// form: each form is whole and right, or not given; none is ever cut short.
//
// Input: two bytes that pick, for each of six slots, one of three replies or
// none (two bits a slot), then the replies, each a two-byte little-endian
// length and that many bytes. A reply longer than the bytes left repeats
// them, so that short inputs reach past both buffers.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "context/context.h"
#include "fuzz_check.h"
#include "inventory/inventory.h"
#include "kanata_reading.h"
#include "remapper_forms/remapper_forms.h"
#include "testing/machine.h"

namespace {

constexpr std::array<int, 6> SLOTS = {2, 5, 10, 11, 13, 19};
constexpr std::size_t REPLIES = 3;
constexpr std::size_t LONGEST = 9000;  // past the 8 KiB read
constexpr std::size_t WHOLE_READ = 8192;

void start_machine() {
    emulated::machine::load(emulated::scenario{});
    context = std::make_unique<interception>();
}

std::array<fuzz_bytes, REPLIES> replies_of(const std::uint8_t* data, std::size_t size) {
    std::array<fuzz_bytes, REPLIES> replies;
    std::size_t at = 2;
    for (fuzz_bytes& reply : replies) {
        if (at + 2 > size) break;
        const std::size_t length = (data[at] | data[at + 1] << 8) % (LONGEST + 1);
        const std::size_t given = std::min(length, size - at - 2);
        reply.assign(data + at + 2, data + at + 2 + given);
        for (std::size_t i = 0; given > 0 && reply.size() < length; ++i) reply.push_back(reply[i]);
        at += 2 + given;
    }
    return replies;
}

bool keyboard(int slot) { return slot < MAX_KEYBOARD; }

// The first string as 16-bit little-endian units up to the first NUL unit,
// and whether an odd last byte falls inside it.
struct first_string {
    std::u16string units;
    bool runs_into_odd_byte = false;
};

first_string first_string_of(const fuzz_bytes& reply) {
    first_string first;
    for (std::size_t at = 0; at + 1 < reply.size(); at += 2) {
        const auto unit = static_cast<char16_t>(reply[at] | reply[at + 1] << 8);
        if (unit == 0) return first;
        first.units += unit;
    }
    first.runs_into_odd_byte = reply.size() % 2 != 0;
    return first;
}

// Whether some buffer behind the reply makes AutoHotInterception read `wanted`
// as its first string: the reply's bytes are fixed, what follows them is not.
bool may_read_as(const fuzz_bytes& reply, const std::u16string& wanted) {
    std::u16string ended = wanted;
    ended += u'\0';
    const fuzz_bytes wanted_bytes = utf::utf16le_bytes(ended);
    if (reply.size() < wanted_bytes.size()) return std::equal(reply.begin(), reply.end(), wanted_bytes.begin());
    return first_string_of(reply).units == wanted;
}

bool plain_ascii(const std::u16string& text) {
    for (const char16_t c : text) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return !text.empty();
}

// The string of an AHI.Get...IdFromHandle("...") call with its escapes undone,
// and the instance after it (1 when none is written); none for any other shape.
std::optional<std::pair<std::u16string, int>> read_handle_call(const std::u16string& call, bool keyboard) {
    const std::u16string head = keyboard ? u"AHI.GetKeyboardIdFromHandle(\"" : u"AHI.GetMouseIdFromHandle(\"";
    if (call.compare(0, head.size(), head) != 0) return std::nullopt;
    std::u16string handle;
    std::size_t at = head.size();
    for (; at < call.size() && call[at] != u'"'; ++at) {
        // A bare semicolon after a blank would cut the line as a comment: every one is escaped.
        if (call[at] == u';') return std::nullopt;
        if (call[at] == u'`') {
            if (++at == call.size() || (call[at] != u'`' && call[at] != u'"' && call[at] != u';')) return std::nullopt;
        }
        handle += call[at];
    }
    const std::u16string tail = at < call.size() ? call.substr(at + 1) : u"";
    if (tail == u")") return std::pair{handle, 1};
    if (tail.size() < 4 || tail.compare(0, 2, u", ") != 0 || tail.back() != u')') return std::nullopt;
    const std::string number(tail.begin() + 2, tail.end() - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number[0] == '0') {
        return std::nullopt;
    }
    const int instance = std::stoi(number);
    require(instance >= 2, "an instance of 1 is never written");
    return std::pair{handle, instance};
}

struct fuzz_slot {
    int number;
    fuzz_bytes reply;  // as set on the machine
};

// The reply as the entry holds it: whole, or nothing when 8 KiB do not take it.
fuzz_bytes read_whole(const fuzz_bytes& reply) { return reply.size() <= WHOLE_READ ? reply : fuzz_bytes(); }

void check_kanata(const fuzz_slot& slot, const device_entry& entry, const remapper_forms& forms) {
    const bool fits = slot.reply.size() <= 1024;
    require(entry.reply == read_whole(slot.reply), "the entry holds the whole reply, or nothing");
    require(entry.reply_too_long == (slot.reply.size() > WHOLE_READ), "a reply past 8 KiB is told as too long");
    require(forms.has_reply == !slot.reply.empty(), "a slot has a reply when the driver gave one");
    require(forms.interception_id == slot.number + 1, "the driver's own number is the slot's plus one");
    const bool any_byte = std::any_of(slot.reply.begin(), slot.reply.end(), [](std::uint8_t b) { return b != 0; });
    require(forms.reply_bytes.has_value() == (fits && any_byte), "kanata is given every reply that fits");
    if (!forms.reply_bytes) {
        require(!forms.kanata_option, "no option without a list");
        return;
    }
    const std::optional<kanata_buffer> read_back = as_kanata_reads(*forms.reply_bytes);
    require(read_back && *read_back == in_kanata_buffer(slot.reply), "kanata reads back the driver's buffer");
    const std::string option = std::string("windows-interception-") + (keyboard(slot.number) ? "keyboard" : "mouse") +
                               "-hwids (\"" + *forms.reply_bytes + "\")";
    require(forms.kanata_option == option, "the option holds the one list");
}

void check_handle(const std::vector<fuzz_slot>& slots, std::size_t index, const remapper_forms& forms) {
    const fuzz_slot& slot = slots[index];
    const bool own_read = slot.reply.size() <= WHOLE_READ;
    const first_string own = first_string_of(read_whole(slot.reply));
    bool in_doubt = false;
    int same = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (keyboard(slots[i].number) != keyboard(slot.number)) continue;
        const fuzz_bytes& other = slots[i].reply;
        if (other.size() > WHOLE_READ) {
            in_doubt = true;  // never read: it may be anything
            continue;
        }
        const first_string read = first_string_of(other);
        if (!read.runs_into_odd_byte) {
            if (!own.units.empty() && read.units == own.units) ++same;
        } else if (may_read_as(other, own.units)) {
            in_doubt = true;
        }
    }
    require(forms.ahi_handle_call.has_value() == forms.ahi_handle_instance.has_value(), "a call has its instance");
    if (forms.ahi_handle_call) {
        const auto read = read_handle_call(*forms.ahi_handle_call, keyboard(slot.number));
        require(read.has_value(), "a handle call has its shape");
        require(own_read && read->first == own.units && !own.runs_into_odd_byte, "the handle is the whole first string");
        require(read->first.front() != 0xFEFF && read->first.front() != 0xFFFE, "a handle never begins with a mark");
        require(!in_doubt && read->second == same + 1 && *forms.ahi_handle_instance == same + 1,
                "the instance counts the lower slots of the kind with the same handle, none in doubt");
    } else if (own_read && !in_doubt && !own.runs_into_odd_byte && plain_ascii(own.units)) {
        require(false, "a handle of plain ASCII is given");
    }
}

void check_vid_pid(const fuzz_slot& slot, const remapper_forms& forms) {
    require(forms.ahi_vid_pid_call.has_value() == forms.ahi_vid_pid_instance.has_value(), "a call has its instance");
    if (!forms.ahi_vid_pid_call) return;
    const std::u16string& call = *forms.ahi_vid_pid_call;
    const std::u16string head = keyboard(slot.number) ? u"AHI.GetKeyboardId(0x" : u"AHI.GetMouseId(0x";
    require(call.compare(0, head.size(), head) == 0 && call.size() >= head.size() + 12 &&
                call.compare(head.size() + 4, 4, u", 0x") == 0,
            "a VID/PID call has its shape");
    const std::u16string vid = call.substr(head.size(), 4);
    const std::u16string pid = call.substr(head.size() + 8, 4);
    require(slot.reply.size() <= WHOLE_READ, "a reply never read has no VID and PID");
    const first_string own = first_string_of(slot.reply);
    require(own.units.find(u"VID_" + vid + u"&PID_" + pid) != std::u16string::npos,
            "the VID and PID are those of the first string");
    const std::u16string tail = call.substr(head.size() + 12);
    require(tail == u")" ? *forms.ahi_vid_pid_instance == 1
                         : tail == u", " + utf::utf16_from_utf8(std::to_string(*forms.ahi_vid_pid_instance)) + u")" &&
                               *forms.ahi_vid_pid_instance >= 2,
            "the instance is written when it is above 1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!context) start_machine();
    if (size < 2) return 0;
    const std::array<fuzz_bytes, REPLIES> replies = replies_of(data, size);
    const unsigned layout = data[0] | data[1] << 8;
    std::vector<fuzz_slot> slots;
    for (std::size_t i = 0; i < SLOTS.size(); ++i) {
        const unsigned pick = (layout >> (2 * i)) & 3;
        slots.push_back({SLOTS[i], pick < REPLIES ? replies[pick] : fuzz_bytes()});
    }
    for (int slot = 0; slot < MAX_DEVICES; ++slot) emulated::machine::set_hardware_id(slot, {});
    for (const fuzz_slot& slot : slots) emulated::machine::set_hardware_id(slot.number, slot.reply);

    auto [entries, mice] = enumerate_devices();
    entries.insert(entries.end(), mice.begin(), mice.end());
    const std::vector<remapper_forms> forms = remapper_forms_of(entries);
    require(forms.size() == entries.size(), "a form set for every entry");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto at = static_cast<std::size_t>(slots[i].number);
        check_kanata(slots[i], entries[at], forms[at]);
        check_handle(slots, i, forms[at]);
        check_vid_pid(slots[i], forms[at]);
    }
    for (std::size_t at = 0; at < forms.size(); ++at) {
        const bool picked = std::any_of(slots.begin(), slots.end(), [&](const fuzz_slot& s) {
            return static_cast<std::size_t>(s.number) == at;
        });
        require(picked || !forms[at].has_reply, "a slot without a reply has no form");
    }
    return 0;
}
