#include "scenario.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "slot_numbering.h"
#include "utf.h"

namespace emulated {

namespace {

using json = nlohmann::json;

constexpr std::uint32_t REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4,
                        REG_MULTI_SZ = 7, REG_QWORD = 11;

// Reads one document, naming the field at fault in every error.
class reader {
public:
    explicit reader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw scenario_error(source_ + ": " + (where.empty() ? what : where + ": " + what));
    }

    const json& object(const json& value, const std::string& where, std::set<std::string> allowed) const {
        if (!value.is_object()) fail(where, "expected an object");
        for (const auto& item : value.items()) {
            if (allowed.count(item.key()) == 0) fail(join(where, item.key()), "unknown field");
        }
        return value;
    }

    std::int64_t integer(const json& value, const std::string& where, std::int64_t min, std::int64_t max) const {
        if (!value.is_number_integer()) fail(where, "expected a whole number");
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            fail(where, "out of range " + std::to_string(min) + ".." + std::to_string(max));
        }
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max) {
            fail(where, "out of range " + std::to_string(min) + ".." + std::to_string(max));
        }
        return number;
    }

    const std::string& text(const json& value, const std::string& where) const {
        if (!value.is_string()) fail(where, "expected a string");
        return value.get_ref<const std::string&>();
    }

    bool boolean(const json& value, const std::string& where) const {
        if (!value.is_boolean()) fail(where, "expected true or false");
        return value.get<bool>();
    }

    std::vector<std::uint8_t> hex(const json& value, const std::string& where) const {
        const std::string& digits = text(value, where);
        if (digits.size() % 2 != 0) fail(where, "expected an even number of hexadecimal digits");
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            const int high = hex_digit(digits[i]);
            const int low = hex_digit(digits[i + 1]);
            if (high < 0 || low < 0) fail(where, "expected hexadecimal digits only");
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
        }
        return bytes;
    }

    int slot_number(const std::string& key, const std::string& where) const {
        const bool digits_only = !key.empty() && key.size() <= 2 &&
                                 key.find_first_not_of("0123456789") == std::string::npos &&
                                 (key.size() == 1 || key[0] != '0');
        const int slot = digits_only ? std::stoi(key) : -1;
        if (slot < 0 || slot >= SLOT_COUNT) fail(where, "expected a slot number 0..19");
        return slot;
    }

    std::set<int> slot_list(const json& value, const std::string& where) const {
        if (!value.is_array()) fail(where, "expected a list of slot numbers");
        std::set<int> slots;
        for (std::size_t i = 0; i < value.size(); ++i) {
            slots.insert(static_cast<int>(integer(value[i], index(where, i), 0, SLOT_COUNT - 1)));
        }
        return slots;
    }

    static std::string join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }

    static std::string index(const std::string& where, std::size_t i) {
        return where + "[" + std::to_string(i) + "]";
    }

private:
    std::string source_;

    static int hex_digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

void append_utf16le(std::vector<std::uint8_t>& out, const std::string& utf8) {
    const std::vector<std::uint8_t> bytes = utf::utf16le_bytes(utf::utf16_from_utf8(utf8));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void append_nul(std::vector<std::uint8_t>& out) { out.insert(out.end(), {0, 0}); }

// A list of strings as Windows keeps one: each ended by a NUL, one more NUL after the last.
std::vector<std::uint8_t> multi_string(const reader& r, const json& list, const std::string& where) {
    if (!list.is_array()) r.fail(where, "expected a list of strings");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        append_utf16le(bytes, r.text(list[i], reader::index(where, i)));
        append_nul(bytes);
    }
    append_nul(bytes);
    return bytes;
}

// A reply given as text: one string with its NUL, or a list as a multi-string.
std::vector<std::uint8_t> hardware_id_text(const reader& r, const json& id, const std::string& where) {
    if (!id.is_string() && !id.is_array()) r.fail(where, "expected a string or a list of strings");
    if (id.is_array()) return multi_string(r, id, where);
    std::vector<std::uint8_t> reply;
    append_utf16le(reply, id.get<std::string>());
    append_nul(reply);
    return reply;
}

std::vector<std::uint8_t> hardware_id_reply(const reader& r, const json& slot, const std::string& where) {
    r.object(slot, where, {"hardware_id", "hardware_id_bytes"});
    if (slot.contains("hardware_id") && slot.contains("hardware_id_bytes")) {
        r.fail(where, "give hardware_id or hardware_id_bytes, not both");
    }
    if (slot.contains("hardware_id_bytes")) return r.hex(slot["hardware_id_bytes"], where + ".hardware_id_bytes");
    if (!slot.contains("hardware_id")) return {};
    return hardware_id_text(r, slot["hardware_id"], where + ".hardware_id");
}

std::uint32_t registry_type(const reader& r, const json& value, const std::string& where) {
    static const std::map<std::string, std::uint32_t> types{
        {"REG_NONE", REG_NONE},   {"REG_SZ", REG_SZ},       {"REG_EXPAND_SZ", REG_EXPAND_SZ},
        {"REG_BINARY", REG_BINARY}, {"REG_DWORD", REG_DWORD}, {"REG_MULTI_SZ", REG_MULTI_SZ},
        {"REG_QWORD", REG_QWORD}};
    const auto found = types.find(r.text(value, where));
    if (found == types.end()) r.fail(where, "unknown registry type");
    return found->second;
}

std::vector<std::uint8_t> registry_data(const reader& r, std::uint32_t type, const json& value,
                                        const std::string& where) {
    std::vector<std::uint8_t> bytes;
    switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            append_utf16le(bytes, r.text(value, where));
            append_nul(bytes);
            return bytes;
        case REG_MULTI_SZ:
            return multi_string(r, value, where);
        case REG_DWORD:
        case REG_QWORD: {
            const std::int64_t max = type == REG_DWORD ? std::numeric_limits<std::uint32_t>::max()
                                                       : std::numeric_limits<std::int64_t>::max();
            const auto number = static_cast<std::uint64_t>(r.integer(value, where, 0, max));
            for (int i = 0; i < (type == REG_DWORD ? 4 : 8); ++i) {
                bytes.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
            }
            return bytes;
        }
        default:
            return r.hex(value, where);
    }
}

registry_value registry_entry(const reader& r, const std::string& name, const json& value,
                              const std::string& where) {
    if (value.is_string()) return {name, REG_SZ, registry_data(r, REG_SZ, value, where)};
    r.object(value, where, {"type", "value", "bytes"});
    if (!value.contains("type")) r.fail(where, "missing field type");
    if (value.contains("value") == value.contains("bytes")) r.fail(where, "give exactly one of value and bytes");
    const std::uint32_t type = registry_type(r, value["type"], where + ".type");
    if (value.contains("bytes")) return {name, type, r.hex(value["bytes"], where + ".bytes")};
    return {name, type, registry_data(r, type, value["value"], where + ".value")};
}

input_record stroke_record(const reader& r, int slot, const json& stroke, const std::string& where) {
    const auto u16 = [&](const char* field) {
        return static_cast<std::uint16_t>(
            stroke.contains(field) ? r.integer(stroke[field], reader::join(where, field), 0, 0xFFFF) : 0);
    };
    const auto u32 = [&](const char* field) {
        return static_cast<std::uint32_t>(
            stroke.contains(field) ? r.integer(stroke[field], reader::join(where, field), 0, 0xFFFFFFFF) : 0);
    };
    const auto i32 = [&](const char* field) {
        return static_cast<std::int32_t>(stroke.contains(field) ? r.integer(stroke[field], reader::join(where, field),
                                                                            std::numeric_limits<std::int32_t>::min(),
                                                                            std::numeric_limits<std::int32_t>::max())
                                                                : 0);
    };
    if (slot < KEYBOARD_SLOTS) {
        r.object(stroke, where, {"code", "state", "information", "unit", "reserved"});
        keyboard_input key;
        key.make_code = u16("code");
        key.flags = u16("state");
        key.extra_information = u32("information");
        key.unit_id = u16("unit");
        key.reserved = u16("reserved");
        return key;
    }
    r.object(stroke, where, {"state", "flags", "rolling", "x", "y", "information", "unit", "raw_buttons"});
    mouse_input mouse;
    mouse.button_flags = u16("state");
    mouse.flags = u16("flags");
    // A wheel delta may be written signed (-120) or as the stored word (65416).
    mouse.button_data = static_cast<std::uint16_t>(
        stroke.contains("rolling") ? r.integer(stroke["rolling"], reader::join(where, "rolling"), -32768, 0xFFFF)
                                   : 0);
    mouse.last_x = i32("x");
    mouse.last_y = i32("y");
    mouse.extra_information = u32("information");
    mouse.unit_id = u16("unit");
    mouse.raw_buttons = u32("raw_buttons");
    return mouse;
}

scheduled_input input_entry(const reader& r, const json& entry, const std::string& where) {
    r.object(entry, where, {"slot", "after_filter_ms", "repeat", "stroke"});
    if (!entry.contains("slot")) r.fail(where, "missing field slot");
    if (!entry.contains("stroke")) r.fail(where, "missing field stroke");
    scheduled_input input;
    input.slot = static_cast<int>(r.integer(entry["slot"], where + ".slot", 0, SLOT_COUNT - 1));
    if (entry.contains("after_filter_ms")) {
        input.after_filter_ms =
            static_cast<int>(r.integer(entry["after_filter_ms"], where + ".after_filter_ms", 0, 86'400'000));
    }
    if (entry.contains("repeat")) input.repeat = r.boolean(entry["repeat"], where + ".repeat");
    if (input.repeat && !input.after_filter_ms) r.fail(where, "repeat needs after_filter_ms");
    input.stroke = stroke_record(r, input.slot, entry["stroke"], where + ".stroke");
    return input;
}

scheduled_plug plug_entry(const reader& r, const json& entry, const std::string& where) {
    r.object(entry, where, {"slot", "after_ms", "hardware_id"});
    for (const char* field : {"slot", "after_ms", "hardware_id"}) {
        if (!entry.contains(field)) r.fail(where, std::string("missing field ") + field);
    }
    scheduled_plug plug;
    plug.slot = static_cast<int>(r.integer(entry["slot"], where + ".slot", 0, SLOT_COUNT - 1));
    plug.after_ms = static_cast<int>(r.integer(entry["after_ms"], where + ".after_ms", 0, 86'400'000));
    // null: the device leaves, and the slot answers nothing.
    if (!entry["hardware_id"].is_null()) {
        plug.hardware_id = hardware_id_text(r, entry["hardware_id"], where + ".hardware_id");
    }
    return plug;
}

scheduled_resume resume_entry(const reader& r, const json& entry, const std::string& where) {
    r.object(entry, where, {"after_ms"});
    if (!entry.contains("after_ms")) r.fail(where, "missing field after_ms");
    return {static_cast<int>(r.integer(entry["after_ms"], where + ".after_ms", 0, 86'400'000))};
}

// The plugs in time order, and each device that comes on the number the driver gives it.
void check_numbering(const reader& r, scenario& result) {
    std::vector<std::size_t> order(result.plug.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return result.plug[a].after_ms < result.plug[b].after_ms; });
    slot_numbering numbering(result.hardware_ids);
    for (const std::size_t i : order) {
        const scheduled_plug& plug = result.plug[i];
        if (plug.hardware_id.empty()) continue;
        const std::string where = reader::index("plug", i) + ".slot";
        const char* kind = plug.slot < KEYBOARD_SLOTS ? "keyboard" : "mouse";
        const std::optional<int> next = numbering.next_of_kind(plug.slot);
        if (!next) {
            r.fail(where, std::string("the driver has no ") + kind +
                              " number left to give before a restart: the device gets no slot");
        }
        if (plug.slot != *next) {
            r.fail(where, "a " + std::string(kind) + " that comes gets number " + std::to_string(*next) +
                              ", one above the highest given since the start");
        }
        numbering.give(plug.slot);
    }
    std::vector<scheduled_plug> in_time_order;
    for (const std::size_t i : order) in_time_order.push_back(result.plug[i]);
    result.plug = std::move(in_time_order);
}

void read_faults(const reader& r, const json& faults, fault_set& into) {
    r.object(faults, "faults", {"open", "event", "handshake", "filter", "send", "registry_denied"});
    if (faults.contains("open")) into.open = r.slot_list(faults["open"], "faults.open");
    if (faults.contains("event")) into.event = r.slot_list(faults["event"], "faults.event");
    if (faults.contains("handshake")) into.handshake = r.slot_list(faults["handshake"], "faults.handshake");
    if (faults.contains("filter")) into.filter = r.slot_list(faults["filter"], "faults.filter");
    if (faults.contains("send")) into.send = r.slot_list(faults["send"], "faults.send");
    if (faults.contains("registry_denied")) {
        const json& keys = faults["registry_denied"];
        if (!keys.is_array()) r.fail("faults.registry_denied", "expected a list of key paths");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            into.registry_denied.insert(r.text(keys[i], reader::index("faults.registry_denied", i)));
        }
    }
}

void read_registry(const reader& r, const json& registry, std::vector<registry_key_entry>& into) {
    for (const auto& key : registry.items()) {
        const std::string where = "registry." + key.key();
        if (!key.value().is_object()) r.fail(where, "expected an object of values");
        registry_key_entry entry{key.key(), {}};
        for (const auto& value : key.value().items()) {
            entry.values.push_back(registry_entry(r, value.key(), value.value(), where + "." + value.key()));
        }
        into.push_back(std::move(entry));
    }
}

// "a.b.c.d", each part 0..65535.
std::array<std::uint16_t, 4> file_version(const reader& r, const json& value, const std::string& where) {
    const std::string& text = r.text(value, where);
    std::array<std::uint16_t, 4> parts{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t end = i + 1 < parts.size() ? text.find('.', at) : text.size();
        const std::string part = end == std::string::npos ? std::string() : text.substr(at, end - at);
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(part) > 0xFFFF) {
            r.fail(where, "expected a version of four numbers 0..65535, as \"1.0.1.0\"");
        }
        parts[i] = static_cast<std::uint16_t>(std::stoul(part));
        at = end + 1;
    }
    return parts;
}

void read_files(const reader& r, const json& files, std::map<std::string, std::optional<disk_file>>& into) {
    if (!files.is_object()) r.fail("files", "expected an object keyed by path");
    for (const auto& entry : files.items()) {
        const std::string where = "files." + entry.key();
        if (entry.value().is_null()) {
            into[entry.key()] = std::nullopt;
            continue;
        }
        const json& file = r.object(entry.value(), where, {"size", "version"});
        if (!file.contains("size")) r.fail(where, "missing field size");
        disk_file found;
        found.size = static_cast<std::uint64_t>(
            r.integer(file["size"], where + ".size", 0, std::numeric_limits<std::int64_t>::max()));
        if (file.contains("version") && !file["version"].is_null()) {
            found.version = file_version(r, file["version"], where + ".version");
        }
        into[entry.key()] = found;
    }
}

void read_services(const reader& r, const json& services, std::map<std::string, service_state>& into) {
    if (!services.is_object()) r.fail("services", "expected an object keyed by service name");
    static const std::map<std::string, service_state> states{
        {"running", service_state::running}, {"stopped", service_state::stopped}, {"absent", service_state::absent}};
    for (const auto& entry : services.items()) {
        const auto found = entry.value().is_string() ? states.find(entry.value().get<std::string>()) : states.end();
        if (found == states.end()) r.fail("services." + entry.key(), "expected \"running\", \"stopped\" or \"absent\"");
        into[entry.key()] = found->second;
    }
}

}  // namespace

scenario parse_scenario(const std::string& json_text, const std::string& source) {
    const reader r(source);
    json document;
    try {
        document = json::parse(json_text);
    } catch (const json::exception& error) {
        r.fail("", std::string("not valid JSON: ") + error.what());
    }
    r.object(document, "",
             {"driver", "screen", "slots", "faults", "registry", "absent_devices", "device_problems", "files",
              "services", "input", "plug", "resume", "display_input", "trace"});

    scenario result;
    if (document.contains("driver")) {
        const std::string& driver = r.text(document["driver"], "driver");
        if (driver != "installed" && driver != "absent") r.fail("driver", "expected \"installed\" or \"absent\"");
        result.driver_installed = driver == "installed";
    }
    if (document.contains("screen")) {
        const json& screen = r.object(document["screen"], "screen", {"width", "height"});
        if (!screen.contains("width") || !screen.contains("height")) r.fail("screen", "needs width and height");
        result.screen_width = static_cast<int>(r.integer(screen["width"], "screen.width", 1, 1'000'000));
        result.screen_height = static_cast<int>(r.integer(screen["height"], "screen.height", 1, 1'000'000));
    }
    if (document.contains("slots")) {
        const json& slots = document["slots"];
        if (!slots.is_object()) r.fail("slots", "expected an object keyed by slot number");
        for (const auto& slot : slots.items()) {
            const std::string where = "slots." + slot.key();
            const int number = r.slot_number(slot.key(), where);
            result.hardware_ids[static_cast<std::size_t>(number)] = hardware_id_reply(r, slot.value(), where);
        }
    }
    if (document.contains("faults")) read_faults(r, document["faults"], result.faults);
    if (document.contains("registry")) {
        if (!document["registry"].is_object()) r.fail("registry", "expected an object keyed by key path");
        read_registry(r, document["registry"], result.registry);
    }
    if (document.contains("absent_devices")) {
        const json& absent = document["absent_devices"];
        if (!absent.is_array()) r.fail("absent_devices", "expected a list of device instances");
        for (std::size_t i = 0; i < absent.size(); ++i) {
            result.absent_devices.insert(r.text(absent[i], reader::index("absent_devices", i)));
        }
    }
    if (document.contains("device_problems")) {
        const json& problems = document["device_problems"];
        if (!problems.is_object()) r.fail("device_problems", "expected an object keyed by device instance");
        for (const auto& problem : problems.items()) {
            result.device_problems[problem.key()] = static_cast<std::uint32_t>(
                r.integer(problem.value(), "device_problems." + problem.key(), 1, 0xFFFFFFFF));
        }
    }
    if (document.contains("files")) read_files(r, document["files"], result.files);
    if (document.contains("services")) read_services(r, document["services"], result.services);
    if (document.contains("input")) {
        const json& input = document["input"];
        if (!input.is_array()) r.fail("input", "expected a list");
        for (std::size_t i = 0; i < input.size(); ++i) {
            result.input.push_back(input_entry(r, input[i], reader::index("input", i)));
        }
    }
    if (document.contains("plug")) {
        const json& plugs = document["plug"];
        if (!plugs.is_array()) r.fail("plug", "expected a list");
        for (std::size_t i = 0; i < plugs.size(); ++i) result.plug.push_back(plug_entry(r, plugs[i], reader::index("plug", i)));
        check_numbering(r, result);
    }
    if (document.contains("resume")) {
        const json& resumes = document["resume"];
        if (!resumes.is_array()) r.fail("resume", "expected a list");
        for (std::size_t i = 0; i < resumes.size(); ++i) {
            result.resume.push_back(resume_entry(r, resumes[i], reader::index("resume", i)));
        }
    }
    if (document.contains("display_input") && r.boolean(document["display_input"], "display_input")) {
        result.display_input = display_input_use::beside_scripted_input;
    }
    if (document.contains("trace")) result.trace = r.text(document["trace"], "trace");
    return result;
}

scenario read_scenario_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw scenario_error(path + ": cannot be read: " + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw scenario_error(path + ": cannot be read");
    return parse_scenario(text.str(), path);
}

scenario demo_scenario() { return parse_scenario(demo_scenario_text(), "built-in demo scenario"); }

}  // namespace emulated
