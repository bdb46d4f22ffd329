#pragma once
// What the emulated machine is made of when it starts: the driver and its
// slots' hardware-ID replies, the screen, the faults and the registry.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace emulated {

constexpr int SLOT_COUNT = 20;
constexpr int KEYBOARD_SLOTS = 10;

struct registry_value {
    std::string name;  // as written, UTF-8
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;  // as stored
};

struct registry_key_entry {
    std::string path;  // as written, UTF-8, below HKEY_LOCAL_MACHINE
    std::vector<registry_value> values;
};

enum class fault_kind { open, event, handshake, filter, read, send, hardware_id };

struct fault_set {
    std::set<int> open;
    std::set<int> event;
    std::set<int> handshake;
    std::set<int> filter;
    std::set<int> read;  // a receive fails, the stroke stays held
    std::set<int> send;  // a send is refused, and nothing of it reaches the system
    std::set<int> hardware_id;  // a hardware-ID query fails, whatever the buffer
    std::set<std::string> registry_denied;  // key paths whose opening is refused
};

struct machine_description {
    bool driver_installed = true;
    int screen_width = 1920;
    int screen_height = 1080;
    std::array<std::vector<std::uint8_t>, SLOT_COUNT> hardware_ids;  // raw replies
    fault_set faults;
    std::vector<registry_key_entry> registry;
    // Device instances in the registry's Enum tree that are not plugged in, as
    // <enumerator>\<device>\<instance>, in any case.
    std::set<std::string> absent_devices;
    // Problem codes that Windows reports for device instances, keyed as
    // absent_devices are; a disabled instance (ConfigFlags) needs none.
    std::map<std::string, std::uint32_t> device_problems;
};

}  // namespace emulated
