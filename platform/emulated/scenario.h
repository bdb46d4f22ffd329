#pragma once
// A scenario describes the emulated machine: whether the driver is installed,
// the screen, what each slot answers, which faults happen, the registry, the
// strokes a user makes and where the trace goes.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "input_record.h"

namespace emulated {

constexpr int SLOT_COUNT = 20;
constexpr int KEYBOARD_SLOTS = 10;

// A scenario that cannot be read or parsed; the text names the source and the fault.
class scenario_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct registry_value {
    std::string name;  // as written, UTF-8
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;  // as stored
};

struct registry_key_entry {
    std::string path;  // as written, UTF-8, below HKEY_LOCAL_MACHINE
    std::vector<registry_value> values;
};

struct scheduled_input {
    int slot = 0;
    std::optional<int> after_filter_ms;  // none: happens when the scenario starts
    bool repeat = false;
    input_record stroke;
};

struct fault_set {
    std::set<int> open;
    std::set<int> event;
    std::set<int> handshake;
    std::set<int> filter;
    std::set<std::string> registry_denied;  // key paths whose opening is refused
};

struct scenario {
    bool driver_installed = true;
    int screen_width = 1920;
    int screen_height = 1080;
    std::array<std::vector<std::uint8_t>, SLOT_COUNT> hardware_ids;  // raw replies
    fault_set faults;
    std::vector<registry_key_entry> registry;
    std::vector<scheduled_input> input;
    std::string trace;  // empty: no trace
};

// Throws scenario_error naming source and the offending field.
scenario parse_scenario(const std::string& json_text, const std::string& source);
scenario read_scenario_file(const std::string& path);

// The machine a newcomer sees without a scenario of their own.
const std::string& demo_scenario_text();
scenario demo_scenario();

std::vector<std::uint8_t> utf16le(const std::string& utf8);

}  // namespace emulated
