#include "machine.h"

#include "world.h"

namespace emulated::machine {

void load(const scenario& description) { world::instance().load(description); }
void arrive(int slot, const input_record& stroke) { world::get().arrive(slot, stroke); }
void set_fault(fault_kind kind, int slot, bool active) { world::get().set_fault(kind, slot, active); }
void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply) { world::get().set_hardware_id(slot, reply); }
void set_registry_value(const std::string& key_path, const registry_value& value) {
    world::get().set_registry_value(key_path, value);
}
void deny_registry_key(const std::string& key_path) { world::get().deny_registry_key(key_path); }
int open_handles() { return world::get().open_handles(); }
std::array<std::uint16_t, SLOT_COUNT> filters() { return world::get().filters(); }
std::size_t held_count(int slot) { return world::get().held_count(slot); }
std::vector<delivered_input> system_input() { return world::get().system_input(); }
std::vector<exchange_record> exchanges() { return world::get().exchanges(); }
std::vector<open_record> opens() { return world::get().opens(); }
std::vector<key_open_record> key_opens() { return world::get().key_opens(); }
void forget_records() { world::get().forget_records(); }
bool wait_for_waiters(int threads, std::chrono::milliseconds limit) {
    return world::get().wait_for_waiters(threads, limit);
}
std::optional<std::chrono::steady_clock::time_point> wait_for_system_input(std::size_t count,
                                                                          std::chrono::milliseconds limit) {
    return world::get().wait_for_system_input(count, limit);
}

}  // namespace emulated::machine
