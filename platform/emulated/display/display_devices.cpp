#include "display_devices.h"

#include <algorithm>
#include <cstdio>

#include "utf.h"

namespace emulated {

namespace {

constexpr std::uint32_t REG_SZ = 1, REG_MULTI_SZ = 7;
const char* const KEYBOARD_CLASS = "{4d36e96b-e325-11ce-bfc1-08002be10318}";
const char* const MOUSE_CLASS = "{4d36e96f-e325-11ce-bfc1-08002be10318}";

// A device ID takes the printable ASCII characters but the comma, and a backslash only between its parts.
char id_character(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c > ' ' && c < 0x7F && c != ',' && c != '\\') return c;
    return '_';
}

std::string id_of_name(const std::string& name) {
    std::string id;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xC0) continue;  // the rest of a character beyond ASCII: it is one "_"
        id += id_character(c);
    }
    return id.empty() ? "UNNAMED" : id;
}

std::string hex4(unsigned value) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFFu);
    return digits;
}

void append_text(std::vector<std::uint8_t>& bytes, const std::string& utf8) {
    const std::vector<std::uint8_t> text = utf::utf16le_bytes(utf::utf16_from_utf8(utf8));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), {0, 0});
}

std::vector<std::uint8_t> multi_string(const std::vector<std::string>& texts) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& text : texts) append_text(bytes, text);
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

std::vector<std::uint8_t> single_string(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    append_text(bytes, text);
    return bytes;
}

registry_key_entry device_instance(const display_device& device, const std::vector<std::string>& ids) {
    const bool keyboard = device.kind == display_device_kind::keyboard;
    return {"SYSTEM\\CurrentControlSet\\Enum\\" + ids.front() + "\\X11&" + hex4(static_cast<unsigned>(device.id)),
            {{"HardwareID", REG_MULTI_SZ, multi_string(ids)},
             {"DeviceDesc", REG_SZ, single_string(device.name)},
             {"ClassGUID", REG_SZ, single_string(keyboard ? KEYBOARD_CLASS : MOUSE_CLASS)}}};
}

}  // namespace

std::vector<std::string> display_hardware_ids(const display_device& device) {
    const std::string first = device.vid_pid
                                  ? "HID\\VID_" + hex4(device.vid_pid->first) + "&PID_" + hex4(device.vid_pid->second)
                                  : "HID\\" + id_of_name(device.name);
    if (device.kind == display_device_kind::keyboard) {
        return {first, "HID_DEVICE_SYSTEM_KEYBOARD", "HID_DEVICE_UP:0001_U:0006", "HID_DEVICE"};
    }
    return {first, "HID_DEVICE_SYSTEM_MOUSE", "HID_DEVICE_UP:0001_U:0002", "HID_DEVICE"};
}

std::map<int, int> join_display_devices(machine_description& machine, std::vector<display_device> devices,
                                        const std::set<int>& reserved) {
    std::stable_sort(devices.begin(), devices.end(),
                     [](const display_device& a, const display_device& b) { return a.id < b.id; });
    const auto free = [&](int slot) {
        return machine.hardware_ids[static_cast<std::size_t>(slot)].empty() && reserved.count(slot) == 0;
    };
    std::map<int, int> slots;
    int next_keyboard_slot = 0;
    int next_mouse_slot = KEYBOARD_SLOTS;
    for (const display_device& device : devices) {
        const bool keyboard = device.kind == display_device_kind::keyboard;
        int& next = keyboard ? next_keyboard_slot : next_mouse_slot;
        const int end = keyboard ? KEYBOARD_SLOTS : SLOT_COUNT;
        while (next < end && !free(next)) ++next;
        const std::vector<std::string> ids = display_hardware_ids(device);
        machine.registry.push_back(device_instance(device, ids));
        if (next == end) continue;
        machine.hardware_ids[static_cast<std::size_t>(next)] = multi_string(ids);
        slots[device.id] = next++;
    }
    return slots;
}

}  // namespace emulated
