#pragma once
// The emulated machine's own interface, for tests and tools: load a scenario,
// act as the user, inject faults and observe what reached the outside world.
// The program itself only ever sees the win32 calls.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input_record.h"
#include "scenario.h"

namespace emulated {

struct delivered_input {
    int slot;
    input_record stroke;
    std::chrono::steady_clock::time_point at;  // when it reached the system
};

struct exchange_record {
    int slot;
    std::uint32_t code;
    std::vector<std::uint8_t> input;
    std::uint32_t output_size;
    bool ok;
};

struct open_record {
    std::string name;
    std::uint32_t desired_access;
    std::uint32_t share_mode;
    std::uint32_t creation_disposition;
    std::uint32_t flags_and_attributes;
    bool ok;
};

struct key_open_record {
    std::string path;
    std::uint32_t desired_access;
    std::int32_t status;
};

enum class fault_kind { open, event, handshake, filter };

namespace machine {

// Replaces the whole machine; handles of the machine before are no longer valid.
void load(const scenario& description);

// A stroke the user makes on a slot: held back if the slot's filter matches it,
// passed on to the system otherwise. Throws std::invalid_argument for a stroke
// of the wrong kind for the slot.
void arrive(int slot, const input_record& stroke);

void set_fault(fault_kind kind, int slot, bool active);
void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply);
void set_registry_value(const std::string& key_path, const registry_value& value);
void deny_registry_key(const std::string& key_path);

int open_handles();
std::array<std::uint16_t, SLOT_COUNT> filters();
std::size_t held_count(int slot);
std::vector<delivered_input> system_input();
std::vector<exchange_record> exchanges();
std::vector<open_record> opens();
std::vector<key_open_record> key_opens();
// Forgets what was recorded so far; the machine's state stays.
void forget_records();

// For measurements; each gives up after `limit`.
// Returns once `threads` threads are blocked in WaitForMultipleObjects; false if they never were.
bool wait_for_waiters(int threads, std::chrono::milliseconds limit);
// Returns once `count` strokes have reached the system input since the machine was loaded,
// with the time the count-th one did; nothing if they never did.
std::optional<std::chrono::steady_clock::time_point> wait_for_system_input(std::size_t count,
                                                                          std::chrono::milliseconds limit);

}  // namespace machine

}  // namespace emulated
