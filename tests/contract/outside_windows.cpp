// The outside world of the contract tests on Windows: our test driver's
// control device, the registry of the throwaway Wine prefix, and the process's
// own handles.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "control_device.h"
#include "outside_world.h"
#include "process_handles.h"
#include "registry_setup.h"
#include "vorn_control.h"

namespace outside {

namespace {

std::uint32_t slot_mask(const std::set<int>& slots) {
    std::uint32_t mask = 0;
    for (int slot : slots) mask |= 1u << slot;
    return mask;
}

vorn_state driver_state() {
    vorn_state state{};
    control(VORN_CONTROL_STATE, nullptr, 0, &state, sizeof state);
    return state;
}

int handle_baseline = 0;

}  // namespace

void reset(const setup& machine) {
    // No name "\\.\interceptionNN" exists without the driver: the test driver removes them.
    const vorn_reset fresh{machine.driver_installed ? 1u : 0u, slot_mask(machine.failing_opens),
                           slot_mask(machine.failing_handshakes), slot_mask(machine.failing_filters),
                           slot_mask(machine.failing_hardware_ids)};
    control(VORN_CONTROL_RESET, &fresh, sizeof fresh);
    for (const auto& [slot, reply] : machine.hardware_ids) control_slot(VORN_CONTROL_SET_HARDWARE_ID, static_cast<std::uint32_t>(slot), reply);
    windows_test::replace_test_registry(machine.registry);
    for (const auto& [path, size] : machine.plain_files) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << std::string(size, 'v');
        if (!file) throw std::runtime_error("cannot write " + path);
    }
    handle_baseline = windows_test::handle_baseline();
}

void arrive(int slot, const bytes& raw_stroke) { control_slot(VORN_CONTROL_ARRIVE, static_cast<std::uint32_t>(slot), raw_stroke); }

std::vector<std::pair<int, bytes>> system_input() {
    std::vector<vorn_system_stroke> reached(VORN_SYSTEM_INPUT_ROOM);
    const DWORD size = control(VORN_CONTROL_SYSTEM_INPUT, nullptr, 0, reached.data(),
                               reached.size() * sizeof(vorn_system_stroke));
    reached.resize(size / sizeof(vorn_system_stroke));
    std::vector<std::pair<int, bytes>> strokes;
    for (const vorn_system_stroke& stroke : reached) {
        strokes.emplace_back(static_cast<int>(stroke.slot), bytes(stroke.bytes, stroke.bytes + stroke.size));
    }
    return strokes;
}

std::array<std::uint16_t, 20> filters() {
    const vorn_state state = driver_state();
    std::array<std::uint16_t, 20> words{};
    std::copy(std::begin(state.filters), std::end(state.filters), words.begin());
    return words;
}

std::size_t held_count(int slot) { return driver_state().held[slot]; }

std::size_t hardware_id_queries(int slot) { return driver_state().hardware_id_queries[slot]; }

int open_handles() { return windows_test::process_handle_count() - handle_baseline; }

std::string platform_name() { return "windows"; }

// Where scripts/test-windows.sh puts it, with the version of its version.rc.
versioned_file file_with_version() {
    const std::string path = "C:\\windows\\System32\\drivers\\vorn_test_driver.sys";
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw std::runtime_error("cannot read " + path);
    return {path, static_cast<std::uint64_t>(file.tellg()), {1, 2, 3, 4}};
}

// Both made by scripts/test-windows.sh; the second never starts.
std::string running_service() { return "vorntest"; }
std::string stopped_service() { return "vornstopped"; }

}  // namespace outside
