#pragma once
// The emulated machine as tests and benchmarks drive it: load a scenario, act
// as the user, inject faults and read back the machine's state. What reached
// the outside world is kept by a recorder (recorder.h), while a test asks.
// The program itself only ever sees the win32 calls.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/input_record.h"
#include "machine/machine_description.h"
#include "scenario/scenario.h"

namespace emulated::machine {

// Replaces the whole machine; handles of the machine before are no longer valid.
void load(const scenario& description);

// A stroke the user makes on a slot: held back if the slot's filter matches it,
// passed on to the system otherwise. Throws std::invalid_argument for a stroke
// of the wrong kind for the slot.
void arrive(int slot, const input_record& stroke);

void set_fault(fault_kind kind, int slot, bool active);
void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply);
// A device comes to the slot with this reply, or leaves it with none, and the
// program's windows are told, on this thread.
void plug(int slot, const std::vector<std::uint8_t>& reply);
void set_registry_value(const std::string& key_path, const registry_value& value);
void deny_registry_key(const std::string& key_path);

int open_handles();
std::array<std::uint16_t, SLOT_COUNT> filters();
std::size_t held_count(int slot);

// Returns once `threads` threads are blocked in WaitForMultipleObjects; false
// if they never were within `limit`.
bool wait_for_waiters(int threads, std::chrono::milliseconds limit);

}  // namespace emulated::machine
