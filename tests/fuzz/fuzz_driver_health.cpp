// Arbitrary installations of the driver through the health reading, the
// verdicts and the recovery sheet: each filter's service key (ImagePath and
// Start of any type and bytes), its class's UpperFilters, its file and its
// service, and SYSTEM\Select's Current. Every verdict is one of the table's,
// the sheet comes exactly with a danger, and it never drops a filter other
// than the missing one, nor moves one.
//
// Input: a byte of flags (bit 0: the driver is absent); then for the keyboard
// and then the mouse: ImagePath, Start and UpperFilters each as a type byte
// (255: no such value), two bytes of length and the value's bytes; a file
// byte (0: as the scenario means it, 1: no file, 2: a file, followed by its
// size's four bytes and, when its low bit is set, a version's eight bytes)
// and a service byte (0: as the scenario means it, 1: running, 2: stopped,
// 3: absent); then Current as a value; as far as the input goes.
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "coverage/driver_health_reading.h"
#include "coverage/image_path.h"
#include "coverage/recovery_sheet.h"
#include "fuzz_check.h"
#include "inventory/hardware_id_list.h"
#include "testing/machine.h"
#include "utf.h"

namespace {

constexpr std::uint32_t REG_MULTI_SZ = 7;
const std::string SERVICES = "SYSTEM\\CurrentControlSet\\Services\\";
const std::string CLASSES = "SYSTEM\\CurrentControlSet\\Control\\Class\\";

class input {
public:
    input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t word(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return value;
    }
    // A value of the type and bytes given; none for type 255 or past the input's end.
    std::optional<emulated::registry_value> value(const char* name) {
        if (at_ >= size_) return std::nullopt;
        const std::uint8_t type = byte();
        const std::size_t length = word(2);
        const std::size_t taken = std::min(length, size_ - at_);
        emulated::registry_value made{name, type % 12u, fuzz_bytes(data_ + at_, data_ + at_ + taken)};
        at_ += taken;
        if (type == 255) return std::nullopt;
        return made;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The class's entries as the registry holds them, read apart from the program:
// a REG_MULTI_SZ split at its NULs, empty strings left out.
std::vector<std::u16string> entries_of(const std::optional<emulated::registry_value>& value) {
    std::vector<std::u16string> entries;
    if (!value || value->type != REG_MULTI_SZ) return entries;
    const std::u16string text = utf::decode_utf16_lenient(value->bytes.data(), value->bytes.size());
    std::u16string current;
    for (const char16_t c : text) {
        if (c != u'\0') {
            current += c;
        } else if (!current.empty()) {
            entries.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) entries.push_back(current);
    return entries;
}

void check_sheet(const driver_health& health, const std::optional<emulated::registry_value> (&filters)[2]) {
    const filter_verdict verdicts[] = {verdict_of(health.keyboard, health.installation),
                                       verdict_of(health.mouse, health.installation)};
    const std::set<std::string> codes{"ok", "restart_to_finish_install", "restart_to_finish_uninstall",
                                      "danger_missing_file", "incomplete", "not_installed"};
    for (const filter_verdict verdict : verdicts) require(codes.count(verdict_code(verdict)) == 1, "a verdict of the table");
    const std::optional<recovery_sheet> sheet = recovery_sheet_of(health);
    const bool danger = verdicts[0] == filter_verdict::danger_missing_file || verdicts[1] == filter_verdict::danger_missing_file;
    require(sheet.has_value() == danger, "a sheet exactly with a danger");
    if (!sheet) return;
    std::vector<std::string> commands;
    for (const recovery_step& step : recovery_steps(*sheet)) {
        if (step.what == recovery_step::kind::command) commands.push_back(step.command);
    }
    const auto typed = [&commands](const std::string& prefix) {
        return std::any_of(commands.begin(), commands.end(),
                           [&prefix](const std::string& command) { return command.rfind(prefix, 0) == 0; });
    };
    std::size_t fixes = 0;
    for (int kind = 0; kind < 2; ++kind) {
        if (verdicts[kind] != filter_verdict::danger_missing_file) continue;
        const filter_fix& fix = sheet->fixes.at(fixes++);
        require(fix.kind == (kind == 0 ? filter_kind::keyboard : filter_kind::mouse), "keyboard first");
        std::vector<std::u16string> others;
        for (const std::u16string& entry : entries_of(filters[kind])) {
            if (!same_hardware_id(entry, filter_name(fix.kind))) others.push_back(entry);
        }
        require(fix.kept == others, "every other filter kept, in its place");
        char control_set[16];
        std::snprintf(control_set, sizeof control_set, "%03u", static_cast<unsigned>(sheet->control_set.value_or(1)));
        const std::string key = "\"HKLM\\OFFLINE\\ControlSet" + std::string(control_set) + "\\Control\\Class\\" +
                                utf::utf8_from_utf16(class_key_of(fix.kind)) + "\"";
        if (!fix.writable) {
            require(!typed("reg add " + key) && !typed("reg delete " + key), "a list reg would misread is not written at all");
            continue;
        }
        std::string list;
        for (const std::u16string& entry : others) list += (list.empty() ? "" : "\\0") + utf::utf8_from_utf16(entry);
        const std::string line = others.empty() ? "reg delete " + key + " /v UpperFilters /f"
                                                : "reg add " + key + " /v UpperFilters /t REG_MULTI_SZ /d \"" + list +
                                                      "\" /f";
        require(std::find(commands.begin(), commands.end(), line) != commands.end(), "the line writes that list");
    }
    require(fixes == sheet->fixes.size(), "one fix for each danger");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input fuzzed(data, size);
    emulated::scenario machine;
    machine.driver_installed = (fuzzed.byte() & 1) == 0;
    std::optional<emulated::registry_value> filters[2];
    const char* const names[] = {"keyboard", "mouse"};
    for (int kind = 0; kind < 2; ++kind) {
        emulated::registry_key_entry service{SERVICES + names[kind], {}};
        for (const char* value_name : {"ImagePath", "Start"}) {
            if (const auto value = fuzzed.value(value_name)) service.values.push_back(*value);
        }
        if (!service.values.empty()) machine.registry.push_back(service);
        filters[kind] = fuzzed.value("UpperFilters");
        if (filters[kind]) {
            machine.registry.push_back({CLASSES + utf::utf8_from_utf16(class_key_of(kind == 0 ? filter_kind::keyboard
                                                                                              : filter_kind::mouse)),
                                        {*filters[kind]}});
        }
        const std::string file = std::string("C:\\Windows\\System32\\drivers\\") + names[kind] + ".sys";
        const std::uint8_t file_byte = fuzzed.byte();
        if (file_byte % 3 == 1) machine.files[file] = std::nullopt;
        if (file_byte % 3 == 2) {
            emulated::disk_file made{fuzzed.word(4), std::nullopt};
            if ((file_byte & 0x80) != 0) {
                std::array<std::uint16_t, 4> version{};
                for (std::uint16_t& part : version) part = static_cast<std::uint16_t>(fuzzed.word(2));
                made.version = version;
            }
            machine.files[file] = made;
        }
        const std::uint8_t service_byte = fuzzed.byte() % 4;
        if (service_byte != 0) {
            machine.services[names[kind]] = service_byte == 1   ? emulated::service_state::running
                                            : service_byte == 2 ? emulated::service_state::stopped
                                                                : emulated::service_state::absent;
        }
    }
    if (const auto current = fuzzed.value("Current")) machine.registry.push_back({"SYSTEM\\Select", {*current}});
    emulated::machine::load(machine);

    const driver_health health = read_driver_health();
    require(emulated::machine::open_handles() == 0, "every key and service handle is closed");
    check_sheet(health, filters);
    return 0;
}
