// Arbitrary hardware-ID replies and device instances of any shape through the
// whole description path: the reply's list, the first lookup by its own
// parts, the device tree's HardwareID lists, the names with their indirect
// forms, and the label and its source; then through the class listings and
// the device's state to the diagnosis of whether the slot reaches it.
//
// Input: two bytes of reply length, the reply; then for each of HardwareID,
// FriendlyName, DeviceDesc, Mfg, ClassGUID and ConfigFlags a type byte, two
// bytes of length and the value's bytes; then four bytes of a problem code
// (0: none), as far as the input goes.
#include <algorithm>
#include <memory>
#include <optional>

#include "context/context.h"
#include "coverage/coverage_check.h"
#include "fuzz_check.h"
#include "inventory/hardware_id_list.h"
#include "inventory/indirect_text.h"
#include "inventory/inventory.h"
#include "inventory/registry_text.h"
#include "inventory/shown_text.h"
#include "inventory/white_space.h"
#include "testing/machine.h"
#include "utf.h"

namespace {

constexpr int SLOT = 4;
constexpr std::uint32_t REG_SZ = 1, REG_EXPAND_SZ = 2, REG_MULTI_SZ = 7;
const std::string INSTANCE_KEY = "SYSTEM\\CurrentControlSet\\Enum\\HID\\FUZZ\\1";
const char* const VALUES[] = {"HardwareID", "FriendlyName", "DeviceDesc", "Mfg", "ClassGUID", "ConfigFlags"};
constexpr int VALUE_COUNT = 6;
constexpr int CLASS_GUID = 4, CONFIG_FLAGS = 5;
constexpr std::uint32_t REG_DWORD = 4;
// The program reads a reply whole up to this, and none past it.
constexpr std::size_t LARGEST_REPLY = 8192;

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
    std::uint32_t word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4 && at_ < size_; ++i) value |= static_cast<std::uint32_t>(data_[at_++]) << (8 * i);
        return value;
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
std::u16string tree_description(const std::vector<std::u16string>& slot_ids, const stored_value (&values)[VALUE_COUNT]) {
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

// The class the ClassGUID value names, as Windows reads it: its text, in either case.
std::optional<device_kind> class_of(const stored_value& value) {
    if (!value.present || (value.type != REG_SZ && value.type != REG_EXPAND_SZ)) return std::nullopt;
    const std::u16string text = registry_text_from_bytes(value.bytes.data(), value.bytes.size());
    if (same_hardware_id(text, u"{4d36e96b-e325-11ce-bfc1-08002be10318}")) return device_kind::keyboard;
    if (same_hardware_id(text, u"{4d36e96f-e325-11ce-bfc1-08002be10318}")) return device_kind::mouse;
    return std::nullopt;
}

bool disabled(const stored_value& value) {
    return value.present && value.type == REG_DWORD && value.bytes.size() == 4 && (value.bytes[0] & 1) != 0;
}

// What the diagnosis must find of the one instance, given the one slot's list.
void check_diagnosis(const std::vector<std::u16string>& slot_ids, const stored_value (&values)[VALUE_COUNT],
                     std::uint32_t problem, const coverage_findings& found) {
    require(found.keyboard_slots_in_use == (slot_ids.empty() ? 0 : 1) && found.mouse_slots_in_use == 0,
            "the slots in use are those that hold a device");
    const std::optional<device_kind> kind = class_of(values[CLASS_GUID]);
    const std::vector<std::u16string> ids =
        values[0].present && values[0].type == REG_MULTI_SZ
            ? hardware_id_list(utf::decode_utf16_lenient(values[0].bytes.data(), values[0].bytes.size()))
            : std::vector<std::u16string>();
    if (!kind || ids.empty()) {
        require(found.empty(), "a device of no class of ours, or without IDs, is not looked at");
        return;
    }
    if (problem != 0 || disabled(values[CONFIG_FLAGS])) {
        const win32::ULONG code = problem != 0 ? problem : 22;
        require(found.unreached.empty() && found.not_working.size() == 1, "a device with a problem is not working");
        require(found.not_working[0].device.problem_code == code, "with its problem code");
        require(found.not_working[0].cause == (code == 22 ? finding_cause::disabled : finding_cause::problem),
                "problem 22 is a disabled device");
        return;
    }
    const bool reached =
        *kind == device_kind::keyboard && !slot_ids.empty() && same_hardware_id(slot_ids.front(), ids.front());
    require(found.not_working.empty(), "a running device is working");
    require(found.unreached.size() == (reached ? 0u : 1u), "the device is reached when the slot holds its first ID");
    if (reached) return;
    const finding& unreached = found.unreached[0];
    require(unreached.cause == finding_cause::restart_needed, "with slots free, the cause is a restart");
    require(unreached.device.kind == *kind && unreached.device.hardware_ids == ids &&
                unreached.device.instance_id == u"HID\\FUZZ\\1",
            "the finding names the device as the tree lists it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input fuzzed(data, size);
    const fuzz_bytes reply = fuzzed.bytes(fuzzed.length());
    emulated::scenario machine;
    machine.hardware_ids[SLOT] = reply;
    stored_value values[VALUE_COUNT];
    emulated::registry_key_entry instance{INSTANCE_KEY, {}};
    for (int name = 0; name < VALUE_COUNT; ++name) {
        if (const std::optional<stored_value> value = fuzzed.value()) {
            values[name] = *value;
            instance.values.push_back({VALUES[name], value->type, value->bytes});
        }
    }
    const std::uint32_t problem = fuzzed.word();
    if (problem != 0) machine.device_problems["HID\\FUZZ\\1"] = problem;
    machine.registry.push_back(instance);
    emulated::machine::load(machine);
    context = std::make_unique<interception>();

    const std::optional<std::u16string> decoded =
        reply.size() <= LARGEST_REPLY ? utf::decode_utf16_strict(reply.data(), reply.size()) : std::nullopt;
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

    check_diagnosis(slot_ids, values, problem, check_coverage(keyboards, mice));

    context->_destroy_context();
    context.reset();
    require(emulated::machine::open_handles() == 0, "every key, device set, file and event is closed");
    return 0;
}
