#include "installation_defaults.h"

#include <algorithm>

#include "utf.h"

namespace emulated {

namespace {

constexpr std::uint32_t REG_SZ = 1, REG_EXPAND_SZ = 2, REG_DWORD = 4, REG_MULTI_SZ = 7;
const std::string SERVICES = "SYSTEM\\CurrentControlSet\\Services\\";
const std::string CLASSES = "SYSTEM\\CurrentControlSet\\Control\\Class\\";
const std::string KEYBOARD_CLASS = "{4d36e96b-e325-11ce-bfc1-08002be10318}";
const std::string MOUSE_CLASS = "{4d36e96f-e325-11ce-bfc1-08002be10318}";
// What Interception's installer leaves of each of its two services.
const disk_file DRIVER_FILE{40960, std::array<std::uint16_t, 4>{1, 0, 1, 0}};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool starts_with(const std::string& text, const std::string& start) {
    return lower(text.substr(0, start.size())) == lower(start);
}

std::vector<std::uint8_t> text_bytes(const std::string& utf8) {
    return utf::utf16le_bytes(utf::utf16_from_utf8(utf8) + u'\0');
}

std::vector<std::uint8_t> strings_bytes(std::initializer_list<const char*> strings) {
    std::vector<std::uint8_t> bytes;
    for (const char* one : strings) {
        const std::vector<std::uint8_t> more = text_bytes(one);
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

std::vector<std::uint8_t> dword_bytes(std::uint32_t number) {
    return {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
            static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
}

// The service a key path below Services names, when it is one level below it.
std::optional<std::string> service_of(const std::string& key_path) {
    if (!starts_with(key_path, SERVICES)) return std::nullopt;
    const std::string name = key_path.substr(SERVICES.size());
    if (name.empty() || name.find('\\') != std::string::npos) return std::nullopt;
    return name;
}

bool says_nothing_of_the_installation(const machine_description& description) {
    if (!description.files.empty() || !description.services.empty()) return false;
    for (const registry_key_entry& key : description.registry) {
        const std::string path = lower(key.path);
        for (const std::string& part : {SERVICES + "keyboard", SERVICES + "mouse", CLASSES + KEYBOARD_CLASS,
                                        CLASSES + MOUSE_CLASS}) {
            if (path == lower(part)) return false;
        }
    }
    return true;
}

template <typename Map>
bool has_name(const Map& map, const std::string& name) {
    return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return lower(entry.first) == lower(name); });
}

void add_healthy_installation(machine_description& description) {
    for (const char* service : {"keyboard", "mouse"}) {
        const std::string image = std::string("\\SystemRoot\\System32\\drivers\\") + service + ".sys";
        description.registry.push_back({SERVICES + service,
                                        {{"ImagePath", REG_EXPAND_SZ, text_bytes(image)},
                                         {"Type", REG_DWORD, dword_bytes(1)},
                                         {"Start", REG_DWORD, dword_bytes(1)}}});
        description.files[resolved_image_path(image)] = DRIVER_FILE;
        description.services[service] = service_state::running;
    }
    description.registry.push_back({CLASSES + KEYBOARD_CLASS,
                                    {{"Class", REG_SZ, text_bytes("Keyboard")},
                                     {"UpperFilters", REG_MULTI_SZ, strings_bytes({"keyboard", "kbdclass"})}}});
    description.registry.push_back({CLASSES + MOUSE_CLASS,
                                    {{"Class", REG_SZ, text_bytes("Mouse")},
                                     {"UpperFilters", REG_MULTI_SZ, strings_bytes({"mouse", "mouclass"})}}});
    description.registry.push_back({"SYSTEM\\Select", {{"Current", REG_DWORD, dword_bytes(1)}}});
}

// Each service key's file and state, where files and services say nothing of them.
void take_as_given(machine_description& description) {
    for (const registry_key_entry& key : description.registry) {
        const std::optional<std::string> service = service_of(key.path);
        if (!service) continue;
        if (!has_name(description.services, *service)) {
            description.services[*service] =
                description.driver_installed ? service_state::running : service_state::stopped;
        }
        for (const registry_value& value : key.values) {
            if (lower(value.name) != "imagepath" || (value.type != REG_SZ && value.type != REG_EXPAND_SZ)) continue;
            std::u16string image = utf::decode_utf16_lenient(value.bytes.data(), value.bytes.size());
            image.erase(std::min(image.find(u'\0'), image.size()));
            const std::string file = resolved_image_path(utf::utf8_from_utf16(image));
            if (!file.empty() && !has_name(description.files, file)) description.files[file] = DRIVER_FILE;
        }
    }
}

}  // namespace

std::string resolved_image_path(const std::string& image_path) {
    if (starts_with(image_path, "\\SystemRoot\\")) return WINDOWS_DIRECTORY + image_path.substr(11);
    if (starts_with(image_path, "%SystemRoot%\\")) return WINDOWS_DIRECTORY + image_path.substr(12);
    if (starts_with(image_path, "\\??\\")) return image_path.substr(4);
    const bool full = image_path.size() >= 3 && image_path[1] == ':' && image_path[2] == '\\';
    if (full || image_path.empty() || image_path[0] == '\\') return image_path;
    return WINDOWS_DIRECTORY + "\\" + image_path;
}

machine_description with_installation_defaults(machine_description description) {
    if (!description.installation_defaults) return description;
    if (says_nothing_of_the_installation(description)) {
        if (description.driver_installed) add_healthy_installation(description);
    } else {
        take_as_given(description);
    }
    return description;
}

}  // namespace emulated
