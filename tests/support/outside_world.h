#pragma once
// What the contract tests need of the machine they run on: the driver's slots
// as a user and a test harness see them. On Linux the emulated machine answers;
// under Wine, our test driver's control device.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace outside {

using bytes = std::vector<std::uint8_t>;

struct registry_value {
    std::string key_path;  // below HKEY_LOCAL_MACHINE, UTF-8
    std::string name;      // UTF-8
    std::uint32_t type;
    bytes data;
};

struct setup {
    bool driver_installed = true;
    std::map<int, bytes> hardware_ids;  // raw replies; other slots answer nothing
    std::set<int> failing_opens;
    std::set<int> failing_handshakes;
    std::set<int> failing_filters;
    std::set<int> failing_hardware_ids;  // the query fails whatever the buffer
    std::vector<registry_value> registry;
    // Files without a version resource, by full path, each of this many bytes.
    std::map<std::string, std::uint64_t> plain_files;
};

// A file every machine has that carries a version resource: our test
// driver's image under Wine.
struct versioned_file {
    std::string path;  // full, UTF-8
    std::uint64_t size;
    std::array<std::uint16_t, 4> version;
};
versioned_file file_with_version();

// Services every machine's service manager has: one that runs, and one
// registered that never started. Services written into the registry are not
// the service manager's until a restart, on Windows as on the emulated machine.
std::string running_service();
std::string stopped_service();

// Starts from a fresh machine as described; no handle of the tests is open.
void reset(const setup& machine = {});

// A stroke the user makes on the slot, in the slot's raw layout (12 or 24 bytes).
void arrive(int slot, const bytes& raw_stroke);

// Strokes that reached the system, with their slots, in order.
std::vector<std::pair<int, bytes>> system_input();

std::array<std::uint16_t, 20> filters();
std::size_t held_count(int slot);
// Hardware-ID queries of the slot since reset.
std::size_t hardware_id_queries(int slot);

// Handles of this process opened since reset and not closed.
int open_handles();

// How the platform under test calls itself in test output.
std::string platform_name();

}  // namespace outside
