#include "machine.h"

#include "machine/computer.h"
#include "scenario/scenario_run.h"

namespace emulated::machine {

namespace {

computer& the_machine() { return computer::instance(); }

// Calls made before any load meet the machine of the environment, as the program would.
computer& loaded_machine() {
    if (!the_machine().installed()) start_from_environment();
    return the_machine();
}

}  // namespace

void load(const scenario& description) { start(description); }
void arrive(int slot, const input_record& stroke) { loaded_machine().arrive(slot, stroke); }
void set_fault(fault_kind kind, int slot, bool active) { loaded_machine().set_fault(kind, slot, active); }
void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply) {
    loaded_machine().set_hardware_id(slot, reply);
}
void plug(int slot, const std::vector<std::uint8_t>& reply) { loaded_machine().plug(slot, reply); }
void set_registry_value(const std::string& key_path, const registry_value& value) {
    loaded_machine().set_registry_value(key_path, value);
}
void deny_registry_key(const std::string& key_path) { loaded_machine().deny_registry_key(key_path); }
int open_handles() { return loaded_machine().open_handles(); }
std::array<std::uint16_t, SLOT_COUNT> filters() { return loaded_machine().filters(); }
std::size_t held_count(int slot) { return loaded_machine().held_counts().at(static_cast<std::size_t>(slot)); }
bool wait_for_waiters(int threads, std::chrono::milliseconds limit) {
    return loaded_machine().wait_for_waiters(threads, limit);
}

}  // namespace emulated::machine
