#include "controls.h"

#include <mutex>
#include <stdexcept>

#include "computer.h"

namespace emulated {

// The machine's parts as its controls reach them, each under its lock.
struct controls_access {
    static computer& installed_machine() {
        computer& machine = computer::instance();
        if (!machine.installed()) throw std::logic_error("no emulated machine is installed yet");
        return machine;
    }

    template <typename Act>
    static auto locked(Act&& act) {
        computer& machine = installed_machine();
        std::lock_guard<std::mutex> guard(machine.lock_);
        return act(machine);
    }

    static emulated_driver& driver(computer& machine) { return *machine.driver_; }
    static emulated_registry& registry(computer& machine) { return *machine.registry_; }
    static kernel_objects& kernel(computer& machine) { return machine.kernel_; }

    static void plug(int slot, const std::vector<std::uint8_t>& reply) {
        const auto windows = locked([&](computer& machine) {
            machine.driver_->set_hardware_id(slot, reply);
            machine.tell([&](machine_observer& observer) { observer.device_plugged(slot, !reply.empty()); });
            return program_windows::all(machine.kernel_.handles());
        });
        // Outside the lock: a procedure may well call back into the machine.
        for (const auto& [window, procedure] : windows) {
            procedure(window, win32::WM_DEVICECHANGE, win32::DBT_DEVNODES_CHANGED, 0);
        }
    }

    static bool wait_for_waiters(int threads, std::chrono::milliseconds limit) {
        computer& machine = installed_machine();
        std::unique_lock<std::mutex> guard(machine.lock_);
        return machine.kernel_.wait_for_waiters(guard, threads, limit);
    }
};

namespace machine {

using access = controls_access;

void arrive(int slot, const input_record& stroke) {
    if (slot < 0 || slot >= SLOT_COUNT) throw std::invalid_argument("no such slot");
    if (std::holds_alternative<keyboard_input>(stroke) != (slot < KEYBOARD_SLOTS)) {
        throw std::invalid_argument("keyboard slots take key strokes, mouse slots mouse strokes");
    }
    access::locked([&](computer& machine) { access::driver(machine).arrive(slot, stroke); });
}

void set_fault(fault_kind kind, int slot, bool active) {
    access::locked([&](computer& machine) {
        fault_set& faults = access::driver(machine).faults();
        std::set<int>& slots = kind == fault_kind::open        ? faults.open
                               : kind == fault_kind::event     ? faults.event
                               : kind == fault_kind::handshake ? faults.handshake
                               : kind == fault_kind::read      ? faults.read
                               : kind == fault_kind::send      ? faults.send
                               : kind == fault_kind::hardware_id ? faults.hardware_id
                                                               : faults.filter;
        if (active) {
            slots.insert(slot);
        } else {
            slots.erase(slot);
        }
    });
}

void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply) {
    access::locked([&](computer& machine) { access::driver(machine).set_hardware_id(slot, reply); });
}

void plug(int slot, const std::vector<std::uint8_t>& reply) { access::plug(slot, reply); }

void set_registry_value(const std::string& key_path, const registry_value& value) {
    access::locked([&](computer& machine) { access::registry(machine).set_value(key_path, value); });
}

void deny_registry_key(const std::string& key_path) {
    access::locked([&](computer& machine) { access::registry(machine).deny(key_path); });
}

int open_handles() {
    return access::locked([](computer& machine) {
        int open = 0;
        access::kernel(machine).handles().for_each([&](void*, const handle_object& object) {
            open += std::holds_alternative<program_window>(object) ? 0 : 1;
        });
        return open;
    });
}

namespace {

// One reading of the driver for each slot, all under one lock.
template <typename Value, typename Read>
std::array<Value, SLOT_COUNT> per_slot(const Read& read) {
    return access::locked([&](computer& machine) {
        std::array<Value, SLOT_COUNT> values{};
        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            values[static_cast<std::size_t>(slot)] = read(access::driver(machine), slot);
        }
        return values;
    });
}

}  // namespace

std::array<std::uint16_t, SLOT_COUNT> filters() {
    return per_slot<std::uint16_t>([](emulated_driver& driver, int slot) { return driver.filter(slot); });
}

std::array<std::size_t, SLOT_COUNT> held_counts() {
    return per_slot<std::size_t>([](emulated_driver& driver, int slot) { return driver.held_count(slot); });
}

std::size_t held_count(int slot) { return held_counts().at(static_cast<std::size_t>(slot)); }

bool wait_for_waiters(int threads, std::chrono::milliseconds limit) { return access::wait_for_waiters(threads, limit); }

}  // namespace machine

}  // namespace emulated
