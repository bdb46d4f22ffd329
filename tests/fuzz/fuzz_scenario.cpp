// Arbitrary documents as scenarios: a bad one gives a scenario_error that
// names its source, never another exception or a crash; a good one loads,
// and the driver context opens on it or fails with one of its two kinds of
// error, each with its text, leaving no handle open either way.
#include <cstring>
#include <string>

#include "testing/machine.h"
#include "fuzz_check.h"
#include "interception.h"

namespace {

constexpr const char* SOURCE = "fuzzed.json";

bool says_its_kind(const driver_error& error) {
    switch (error.kind) {
        case driver_failure::cannot_create_device:
            return std::strcmp(error.what(), "Can't create device") == 0;
        case driver_failure::cannot_communicate:
            return std::strcmp(error.what(), "Can't communicate with driver") == 0;
        case driver_failure::cannot_wait:
            break;  // construction never waits
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    emulated::scenario machine;
    try {
        machine = emulated::parse_scenario(std::string(reinterpret_cast<const char*>(data), size), SOURCE);
    } catch (const emulated::scenario_error& error) {
        require(std::strncmp(error.what(), "fuzzed.json: ", 13) == 0, "the error names the document");
        return 0;
    }
    machine.trace.clear();  // a fuzzed path is nowhere to write
    // A display's devices would make every run slower and each a different machine.
    machine.display_input = emulated::display_input_use::off;
    emulated::machine::load(machine);
    try {
        interception context;
        context._destroy_context();
    } catch (const driver_error& error) {
        require(says_its_kind(error), "a failed open says why in the text of its kind");
    }
    require(emulated::machine::open_handles() == 0, "no handle is left open");
    return 0;
}
