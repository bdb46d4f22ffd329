#include "bench_machine.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "utf.h"

namespace bench_machine {

namespace {

constexpr int SLOTS = 20;
const char* const VALUE_NAMES[] = {"FriendlyName", "DeviceDesc", "Mfg"};

struct slot_device {
    std::string instance;  // the hardware ID, and the key below Enum
    int description_at;    // index into VALUE_NAMES
};

// Slots 3 and 13 show the devices of slots 1 and 11 once more.
slot_device device_of(int slot) {
    const int device = slot == 3 ? 1 : slot == 13 ? 11 : slot;
    char instance[96];
    std::snprintf(instance, sizeof instance, "HID\\VID_%04X&PID_%04X&MI_%02d\\7&%x&0&%04d", 0x046D + device,
                  0xC31C + device, device % 3, 0x1a2b3c + device, device);
    return {instance, device % 3};
}

}  // namespace

emulated::scenario full() {
    nlohmann::json slots = nlohmann::json::object();
    nlohmann::json registry = nlohmann::json::object();
    for (int slot = 0; slot < SLOTS; ++slot) {
        const slot_device device = device_of(slot);
        slots[std::to_string(slot)] = {{"hardware_id", device.instance}};
        nlohmann::json values = nlohmann::json::object();
        if (device.description_at == 2) values["FriendlyName"] = "   ";  // blank: read, and passed over
        values[VALUE_NAMES[device.description_at]] =
            slot < 10 ? "HID Klavye Aygıtı " + std::to_string(slot) : "HID uyumlu fare " + std::to_string(slot);
        registry["SYSTEM\\CurrentControlSet\\Enum\\" + device.instance] = values;
    }
    const nlohmann::json machine = {{"slots", slots}, {"registry", registry}};
    return emulated::parse_scenario(machine.dump(), "bench machine");
}

std::vector<registry_lookup> registry_lookups() {
    std::vector<registry_lookup> lookups;
    for (int slot = 0; slot < SLOTS; ++slot) {
        const slot_device device = device_of(slot);
        registry_lookup lookup{utf::utf16_from_utf8("SYSTEM\\CurrentControlSet\\Enum\\" + device.instance), {}};
        for (int at = 0; at <= device.description_at; ++at) {
            lookup.value_names.push_back(utf::utf16_from_utf8(VALUE_NAMES[at]));
        }
        lookups.push_back(lookup);
    }
    return lookups;
}

std::size_t key_opens_per_refresh() {
    std::size_t opens = 0;
    for (const registry_lookup& lookup : registry_lookups()) opens += lookup.value_names.size();
    return opens;
}

}  // namespace bench_machine
