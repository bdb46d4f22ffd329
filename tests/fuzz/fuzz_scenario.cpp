// Arbitrary documents as scenarios: a bad one gives a scenario_error that
// names its source, never another exception or a crash; a good one loads,
// and the driver context opens on it or fails with one of its two texts,
// leaving no handle open either way.
#include <cstring>
#include <string>

#include "testing/machine.h"
#include "fuzz_check.h"
#include "interception.h"

namespace {

constexpr const char* SOURCE = "fuzzed.json";

bool is_driver_text(const char* text) {
    return std::strcmp(text, CANT_CREATE_DEVICE) == 0 || std::strcmp(text, CANT_COMMUNICATE) == 0;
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
    emulated::machine::load(machine);
    try {
        interception context;
        context._destroy_context();
    } catch (const driver_error& error) {
        require(is_driver_text(error.what()), "a failed open says why in one of the driver's texts");
    }
    require(emulated::machine::open_handles() == 0, "no handle is left open");
    return 0;
}
