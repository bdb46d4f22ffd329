#pragma once
// A scenario describes the emulated machine for a run: the machine itself
// (driver, screen, slots, faults, registry), the strokes a user makes and
// where the trace goes. It is read from JSON (docs/emulation.md).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/input_record.h"
#include "machine/machine_description.h"

namespace emulated {

// A scenario that cannot be read or parsed; the text names the source and the fault.
class scenario_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct scheduled_input {
    int slot = 0;
    std::optional<int> after_filter_ms;  // none: happens when the scenario starts
    bool repeat = false;
    input_record stroke;
};

// A device that comes to a slot, or leaves it, a while after the scenario starts.
struct scheduled_plug {
    int slot = 0;
    int after_ms = 0;
    std::vector<std::uint8_t> hardware_id;  // the slot's new reply; empty: the device leaves
};

// The computer waking from sleep or hibernation a while after the scenario starts.
struct scheduled_resume {
    int after_ms = 0;
};

// Whether the X display's keyboards and pointers join the machine, when there is one.
enum class display_input_use {
    off,
    beside_scripted_input,      // a scenario's "display_input": true
    instead_of_scripted_input,  // the demo's: the user's own key or click answers a test
};

struct scenario : machine_description {
    std::vector<scheduled_input> input;
    // In time order, those of one time in the order given, each a number as
    // the driver gives it (slot_numbering.h).
    std::vector<scheduled_plug> plug;
    std::vector<scheduled_resume> resume;
    display_input_use display_input = display_input_use::off;
    std::string trace;  // empty: no trace
};

// Throws scenario_error naming source and the offending field.
scenario parse_scenario(const std::string& json_text, const std::string& source);
scenario read_scenario_file(const std::string& path);

// The machine a newcomer sees without a scenario of their own.
const std::string& demo_scenario_text();
scenario demo_scenario();

}  // namespace emulated
