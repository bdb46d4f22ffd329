#include "controls.h"

#include <stdexcept>

#include "computer.h"

namespace emulated::machine {

namespace {

computer& installed_machine() {
    computer& machine = computer::instance();
    if (!machine.installed()) throw std::logic_error("no emulated machine is installed yet");
    return machine;
}

}  // namespace

void arrive(int slot, const input_record& stroke) {
    if (slot < 0 || slot >= SLOT_COUNT) throw std::invalid_argument("no such slot");
    if (std::holds_alternative<keyboard_input>(stroke) != (slot < KEYBOARD_SLOTS)) {
        throw std::invalid_argument("keyboard slots take key strokes, mouse slots mouse strokes");
    }
    installed_machine().arrive(slot, stroke);
}

void set_fault(fault_kind kind, int slot, bool active) { installed_machine().set_fault(kind, slot, active); }

void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply) {
    installed_machine().set_hardware_id(slot, reply);
}

void plug(int slot, const std::vector<std::uint8_t>& reply) { installed_machine().plug(slot, reply); }

void resume() { installed_machine().resume(); }

void set_registry_value(const std::string& key_path, const registry_value& value) {
    installed_machine().set_registry_value(key_path, value);
}

void deny_registry_key(const std::string& key_path) { installed_machine().deny_registry_key(key_path); }

int open_handles() { return installed_machine().open_handles(); }

std::array<std::uint16_t, SLOT_COUNT> filters() { return installed_machine().filters(); }

std::array<std::size_t, SLOT_COUNT> held_counts() { return installed_machine().held_counts(); }

std::size_t held_count(int slot) { return held_counts().at(static_cast<std::size_t>(slot)); }

bool wait_for_waiters(int threads, std::chrono::milliseconds limit) {
    return installed_machine().wait_for_waiters(threads, limit);
}

win32::LPTOP_LEVEL_EXCEPTION_FILTER unhandled_exception_filter() {
    return installed_machine().unhandled_exception_filter();
}

}  // namespace emulated::machine
