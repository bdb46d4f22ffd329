// Arbitrary hardware-ID replies and device instances of any shape through the
// whole description path: the reply's list, the first lookup by its own
// parts, the device tree's HardwareID lists, the names with their indirect
// forms, and the label and its source.
//
// Input: two bytes of reply length, the reply; then for each of HardwareID,
// FriendlyName, DeviceDesc and Mfg a type byte, two bytes of length and the
// value's bytes, as far as the input goes.
#include <algorithm>
#include <memory>
#include <optional>

#include "context.h"
#include "fuzz_check.h"
#include "hardware_id_list.h"
#include "indirect_text.h"
#include "inventory.h"
#include "registry_text.h"
#include "shown_text.h"
#include "testing/machine.h"
#include "utf.h"
#include "white_space.h"

namespace {

constexpr int SLOT = 4;
constexpr std::uint32_t REG_SZ = 1, REG_EXPAND_SZ = 2, REG_MULTI_SZ = 7;
const std::string INSTANCE_KEY = "SYSTEM\\CurrentControlSet\\Enum\\HID\\FUZZ\\1";
const char* const VALUES[] = {"HardwareID", "FriendlyName", "DeviceDesc", "Mfg"};

struct stored_value {
    std::uint32_t type = 0;
    fuzz_bytes bytes;
    bool present = false;
};

class input {
public:
    input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t length() {
        if (at_ + 2 > size_) return 0;
        const std::size_t value = data_[at_] | data_[at_ + 1] << 8;
        at_ += 2;
        return value;
    }
    fuzz_bytes bytes(std::size_t count) {
        const std::size_t taken = std::min(count, size_ - at_);
        fuzz_bytes out(data_ + at_, data_ + at_ + taken);
        at_ += taken;
        return out;
    }
    std::optional<stored_value> value() {
        if (at_ >= size_) return std::nullopt;
        stored_value read;
        read.type = data_[at_++] % 12;
        const std::size_t count = length();
        read.bytes = bytes(count);
        read.present = true;
        return read;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::u16string name_of(const stored_value& value) {
    if (!value.present || (value.type != REG_SZ && value.type != REG_EXPAND_SZ)) return {};
    return resolved_indirect_text(trimmed(registry_text_from_bytes(value.bytes.data(), value.bytes.size())));
}

// What the device tree gives for the slot's first ID: the one instance's first name, when its list holds it.
std::u16string tree_description(const std::vector<std::u16string>& slot_ids, const stored_value (&values)[4]) {
    if (slot_ids.empty() || !values[0].present || values[0].type != REG_MULTI_SZ) return {};
    bool holds = false;
    for (const std::u16string& id : hardware_id_list(utf::decode_utf16_lenient(values[0].bytes.data(), values[0].bytes.size()))) {
        holds = holds || same_hardware_id(id, slot_ids.front());
    }
    if (!holds) return {};
    for (int name = 1; name < 4; ++name) {
        const std::u16string text = name_of(values[name]);
        if (!text.empty()) return text;
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input fuzzed(data, size);
    const fuzz_bytes reply = fuzzed.bytes(fuzzed.length());
    emulated::scenario machine;
    machine.hardware_ids[SLOT] = reply;
    stored_value values[4];
    emulated::registry_key_entry instance{INSTANCE_KEY, {}};
    for (int name = 0; name < 4; ++name) {
        if (const std::optional<stored_value> value = fuzzed.value()) {
            values[name] = *value;
            instance.values.push_back({VALUES[name], value->type, value->bytes});
        }
    }
    machine.registry.push_back(instance);
    emulated::machine::load(machine);
    context = std::make_unique<interception>();

    const std::optional<std::u16string> decoded =
        reply.size() <= 500 ? utf::decode_utf16_strict(reply.data(), reply.size()) : std::nullopt;
    const std::vector<std::u16string> slot_ids = hardware_id_list(decoded.value_or(std::u16string()));
    const auto [keyboards, mice] = enumerate_devices();
    require(keyboards.size() == 10 && mice.size() == 10, "ten entries in each list");
    const device_entry& entry = keyboards[SLOT];
    require(entry.hardware_ids == slot_ids, "the entry holds the reply's list");
    require(entry.hwid == clean_hwid(decoded.value_or(std::u16string())), "the entry holds the cleaned reply");

    const std::u16string by_parts = try_registry_desc(entry.hwid);
    const std::u16string by_tree = tree_description(slot_ids, values);
    const std::optional<std::u16string> expected =
        by_parts != u"?" ? std::optional(by_parts) : by_tree.empty() ? std::nullopt : std::optional(by_tree);
    require(entry.description == expected,
            "the description comes from the ID's own key, else from the instance that holds its first ID, else none");
    // Control characters of a name show as blanks: the label keeps its three lines.
    const std::size_t first_end = entry.text.find(u'\n');
    const std::size_t second_end = entry.text.find(u'\n', first_end + 1);
    require(std::count(entry.text.begin(), entry.text.end(), u'\n') == 2 &&
                entry.text.substr(first_end + 1, second_end - first_end - 1) == shown_text(expected.value_or(u"?")),
            "the label's second line is the description as shown, or ?");
    // An instance may itself be named "?": its row reads as unknown, yet names where that came from.
    require(entry.description_source.empty() == (by_parts == u"?" && by_tree.empty()),
            "a description names where it came from");
    if (by_parts == u"?" && !by_tree.empty()) require(entry.description_source == u"HID\\FUZZ\\1", "the instance is named");

    context->_destroy_context();
    context.reset();
    require(emulated::machine::open_handles() == 0, "every key, device set, file and event is closed");
    return 0;
}
