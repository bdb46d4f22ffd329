#pragma once
// What a user or a test does to the emulated machine, beside the calls the
// program makes: a stroke arriving, a device plugged, a fault, and what a test
// or the trace reads back. The scenario's timed input and testing/ call these;
// the program never does. Each needs an installed machine and throws
// std::logic_error before one is.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input_record.h"
#include "machine_description.h"
#include "win32.h"

namespace emulated::machine {

// A stroke the user makes on a slot: held back if the slot's filter matches it,
// passed on to the system otherwise. Throws std::invalid_argument for a slot
// outside 0-19 or a stroke of the wrong kind for the slot.
void arrive(int slot, const input_record& stroke);

void set_fault(fault_kind kind, int slot, bool active);
void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply);
// A device comes to the slot with this reply, or leaves it with none. The
// program's windows are told WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, on the
// caller's thread, with no lock of the machine held.
void plug(int slot, const std::vector<std::uint8_t>& reply);
// The computer wakes from sleep: the program's windows are told WM_POWERBROADCAST,
// PBT_APMRESUMEAUTOMATIC, as plug tells them. The devices that come back on new
// numbers are plugs of their own.
void resume();
void set_registry_value(const std::string& key_path, const registry_value& value);
void deny_registry_key(const std::string& key_path);

// Handles of the process's table; a window is a user32 object, not one of them.
int open_handles();
std::array<std::uint16_t, SLOT_COUNT> filters();
std::array<std::size_t, SLOT_COUNT> held_counts();
std::size_t held_count(int slot);

// Returns once `threads` threads are blocked in WaitForMultipleObjects; false
// if they never were within `limit`.
bool wait_for_waiters(int threads, std::chrono::milliseconds limit);

// The filter the program last gave SetUnhandledExceptionFilter, or null: what
// Windows would call on a fault that nothing handled. A test may call it so.
win32::LPTOP_LEVEL_EXCEPTION_FILTER unhandled_exception_filter();

}  // namespace emulated::machine
