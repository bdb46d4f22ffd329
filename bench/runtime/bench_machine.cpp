#include "bench_machine.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "utf.h"

namespace bench_machine {

namespace {

constexpr int SLOTS = 20;
constexpr int SLOT_DEVICES = 18;
const char* const VALUE_NAMES[] = {"FriendlyName", "DeviceDesc", "Mfg"};
const win32::DWORD PROPERTIES[] = {win32::SPDRP_FRIENDLYNAME, win32::SPDRP_DEVICEDESC, win32::SPDRP_MFG};
const char* const KEYBOARD_CLASS = "{4d36e96b-e325-11ce-bfc1-08002be10318}";
const char* const MOUSE_CLASS = "{4d36e96f-e325-11ce-bfc1-08002be10318}";

// Slots 3 and 13 show the devices of slots 1 and 11 once more.
int device_of(int slot) { return slot == 3 ? 1 : slot == 13 ? 11 : slot; }
int description_at(int device) { return device % 3; }

std::string formatted(const char* format, int a, int b, int c) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

std::vector<std::string> hardware_ids_of(int device) {
    const int vid = 0x046D + device;
    const int pid = 0xC31C + device;
    return {formatted("HID\\VID_%04X&PID_%04X&REV_0100&MI_%02d", vid, pid, device % 3),
            formatted("HID\\VID_%04X&PID_%04X&MI_%02d", vid, pid, device % 3),
            formatted("HID\\VID_%04X&UP:0001_U:%04d", vid, device < 10 ? 6 : 2, 0),
            device < 10 ? "HID_DEVICE_SYSTEM_KEYBOARD" : "HID_DEVICE_SYSTEM_MOUSE", "HID_DEVICE"};
}

std::string instance_of(int device) {
    return formatted("HID\\VID_%04X&PID_%04X&MI_%02d", 0x046D + device, 0xC31C + device, device % 3) +
           formatted("\\7&%x&0&%04d", 0x1a2b3c + device, device, 0);
}

std::vector<int> slot_devices() {
    std::vector<int> devices;
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (device_of(slot) == slot) devices.push_back(slot);
    }
    return devices;
}

nlohmann::json multi_string(const std::vector<std::string>& texts) {
    return {{"type", "REG_MULTI_SZ"}, {"value", texts}};
}

std::string run_together(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += id;
    return text;
}

}  // namespace

emulated::scenario full(int instances) {
    const std::string enum_key = "SYSTEM\\CurrentControlSet\\Enum\\";
    nlohmann::json slots = nlohmann::json::object();
    nlohmann::json registry = nlohmann::json::object();
    for (int slot = 0; slot < SLOTS; ++slot) slots[std::to_string(slot)] = {{"hardware_id", hardware_ids_of(device_of(slot))}};
    for (const int device : slot_devices()) {
        nlohmann::json values = {{"HardwareID", multi_string(hardware_ids_of(device))},
                                 {"ClassGUID", device < 10 ? KEYBOARD_CLASS : MOUSE_CLASS}};
        const std::string name = device < 10 ? "HID Klavye Aygıtı " : "HID uyumlu fare ";
        if (description_at(device) >= 1) values["FriendlyName"] = "   ";  // blank: read, and passed over
        if (description_at(device) == 0) values["FriendlyName"] = name + std::to_string(device);
        if (description_at(device) == 1) values["DeviceDesc"] = "@input.inf,%hid.device%;" + name + std::to_string(device);
        if (description_at(device) == 2) values["Mfg"] = name + std::to_string(device);
        registry[enum_key + instance_of(device)] = values;
    }
    // The machine's other devices, half before the slots' in SetupAPI's order, half after.
    for (int other = 0; other < std::max(0, instances - SLOT_DEVICES); ++other) {
        const std::string device =
            other % 2 ? formatted("USB\\VID_%04X&PID_%04X\\5&%x", 0x1000 + other, 0x2000 + other, other)
                      : formatted("ACPI\\PNP%04X\\%d&%x", 0x0C00 + other, other, 0x3a);
        registry[enum_key + device] = {
            {"HardwareID", multi_string({device.substr(0, device.rfind('\\')), "*PNP0C02"})},
            {"DeviceDesc", "@machine.inf,%pci\\ven_8086.devicedesc%;Sistem aygıtı"}};
    }
    const nlohmann::json machine = {{"slots", slots}, {"registry", registry}};
    return emulated::parse_scenario(machine.dump(), "bench machine");
}

std::vector<registry_lookup> registry_lookups() {
    std::vector<registry_lookup> lookups;
    for (int slot = 0; slot < SLOTS; ++slot) {
        // The first three backslash-separated parts of the run-together list.
        const std::string text = run_together(hardware_ids_of(device_of(slot)));
        const std::size_t third = text.find('\\', text.find('\\', text.find('\\') + 1) + 1);
        registry_lookup lookup{utf::utf16_from_utf8("SYSTEM\\CurrentControlSet\\Enum\\" + text.substr(0, third)), {}};
        for (const char* name : VALUE_NAMES) lookup.value_names.push_back(utf::utf16_from_utf8(name));
        lookups.push_back(lookup);
    }
    return lookups;
}

std::vector<filter_read> driver_filters() {
    const std::u16string services = u"SYSTEM\\CurrentControlSet\\Services\\";
    const std::u16string classes = u"SYSTEM\\CurrentControlSet\\Control\\Class\\";
    const std::u16string drivers = u"C:\\Windows\\System32\\drivers\\";
    return {{u"keyboard", services + u"keyboard", classes + utf::utf16_from_utf8(KEYBOARD_CLASS), drivers + u"keyboard.sys"},
            {u"mouse", services + u"mouse", classes + utf::utf16_from_utf8(MOUSE_CLASS), drivers + u"mouse.sys"}};
}

std::size_t health_key_opens() { return 1 + 3 * driver_filters().size(); }

std::size_t key_opens_per_refresh() {
    std::size_t opens = 0;
    for (const registry_lookup& lookup : registry_lookups()) opens += lookup.value_names.size();
    return opens;
}

namespace {

// Instance ID in upper case -> slot device.
std::map<std::u16string, int> slot_device_ids() {
    std::map<std::u16string, int> ids;
    for (const int device : slot_devices()) {
        std::string id = instance_of(device);
        std::transform(id.begin(), id.end(), id.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
        ids[utf::utf16_from_utf8(id)] = device;
    }
    return ids;
}

// The names read of each device of the class, in its listing's order.
std::vector<std::vector<win32::DWORD>> plan_class_read(const win32::GUID& class_guid) {
    const std::map<std::u16string, int> ids = slot_device_ids();
    std::vector<std::vector<win32::DWORD>> names;
    const win32::HDEVINFO set = win32::SetupDiGetClassDevsW(&class_guid, nullptr, nullptr, win32::DIGCF_PRESENT);
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (win32::DWORD index = 0; win32::SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        win32::WCHAR id[200];
        win32::SetupDiGetDeviceInstanceIdW(set, &device, id, 200, nullptr);
        const auto found = ids.find(id);
        const int described_by = found == ids.end() ? 2 : description_at(found->second);
        names.emplace_back(PROPERTIES, PROPERTIES + described_by + 1);
    }
    win32::SetupDiDestroyDeviceInfoList(set);
    return names;
}

}  // namespace

tree_read plan_tree_read() {
    std::map<std::u16string, int> wanted = slot_device_ids();
    tree_read plan;
    plan.keyboard_class = plan_class_read(win32::GUID_DEVCLASS_KEYBOARD);
    plan.mouse_class = plan_class_read(win32::GUID_DEVCLASS_MOUSE);
    const win32::HDEVINFO set =
        win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_ALLCLASSES | win32::DIGCF_PRESENT);
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (win32::DWORD index = 0; !wanted.empty() && win32::SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        win32::WCHAR id[200];
        win32::SetupDiGetDeviceInstanceIdW(set, &device, id, 200, nullptr);
        const auto found = wanted.find(id);
        if (found == wanted.end()) continue;
        plan.slot_devices.push_back({index, std::vector<win32::DWORD>(PROPERTIES,
                                                                      PROPERTIES + description_at(found->second) + 1)});
        plan.instances_read = index + 1;
        wanted.erase(found);
    }
    win32::SetupDiDestroyDeviceInfoList(set);
    return plan;
}

}  // namespace bench_machine
