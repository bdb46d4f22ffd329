// The outside world of the contract tests on Windows: our test driver's
// control device, the registry of the throwaway Wine prefix, and the process's
// own handles.
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "outside_world.h"
#include "process_handles.h"
#include "registry_setup.h"
#include "vorn_control.h"

namespace outside {

namespace {

// Open for the life of the process, so that it is part of every handle baseline.
HANDLE control_device() {
    static const HANDLE device = [] {
        const HANDLE opened = CreateFileA(VORN_CONTROL_FILE, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          0, nullptr);
        if (opened == INVALID_HANDLE_VALUE) throw std::runtime_error("the test driver is not installed");
        return opened;
    }();
    return device;
}

DWORD control(DWORD code, const void* in, std::size_t in_size, void* out = nullptr, std::size_t out_size = 0) {
    DWORD returned = 0;
    if (!DeviceIoControl(control_device(), code, const_cast<void*>(in), static_cast<DWORD>(in_size), out,
                         static_cast<DWORD>(out_size), &returned, nullptr)) {
        throw std::runtime_error("the test driver refused control code " + std::to_string(code) + ": error " +
                                 std::to_string(GetLastError()));
    }
    return returned;
}

// A control input that starts with a slot number.
void control_slot(DWORD code, int slot, const bytes& rest) {
    bytes in(sizeof(std::uint32_t) + rest.size());
    const auto number = static_cast<std::uint32_t>(slot);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&number), sizeof number, in.begin());
    std::copy(rest.begin(), rest.end(), in.begin() + sizeof number);
    control(code, in.data(), in.size());
}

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
                           slot_mask(machine.failing_handshakes), slot_mask(machine.failing_filters)};
    control(VORN_CONTROL_RESET, &fresh, sizeof fresh);
    for (const auto& [slot, reply] : machine.hardware_ids) control_slot(VORN_CONTROL_SET_HARDWARE_ID, slot, reply);
    windows_test::replace_test_registry(machine.registry);
    handle_baseline = windows_test::handle_baseline();
}

void arrive(int slot, const bytes& raw_stroke) { control_slot(VORN_CONTROL_ARRIVE, slot, raw_stroke); }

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

int open_handles() { return windows_test::process_handle_count() - handle_baseline; }

std::string platform_name() { return "windows"; }

}  // namespace outside
