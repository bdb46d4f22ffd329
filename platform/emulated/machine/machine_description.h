#pragma once
// What the emulated machine is made of when it starts: the driver and its
// slots' hardware-ID replies, the screen, the faults and the registry.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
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

// A file of the machine's disk: its size and, for an image, its version
// resource's file version (none: the file has no version resource).
struct disk_file {
    std::uint64_t size = 0;
    std::optional<std::array<std::uint16_t, 4>> version;
};

enum class service_state { running, stopped, absent };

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
    // Files by their full path, in any case; a path given as none has no file.
    std::map<std::string, std::optional<disk_file>> files;
    // The service manager's services by name, in any case; absent: no such service.
    std::map<std::string, service_state> services;
    // Whether the driver's installation is filled in as scenarios mean it
    // (installation_defaults.h); off, the machine is exactly as described.
    bool installation_defaults = true;
};

}  // namespace emulated
