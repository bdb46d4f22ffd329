// What a user or a test does to the machine, as controls.h offers it.
#include "computer.h"

namespace emulated {

void computer::arrive(int slot, const input_record& stroke) {
    std::lock_guard<std::mutex> guard(lock_);
    driver_->arrive(slot, stroke);
}

void computer::set_fault(fault_kind kind, int slot, bool active) {
    std::lock_guard<std::mutex> guard(lock_);
    fault_set& faults = driver_->faults();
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
}

void computer::set_hardware_id(int slot, const std::vector<std::uint8_t>& reply) {
    std::lock_guard<std::mutex> guard(lock_);
    driver_->set_hardware_id(slot, reply);
}

void computer::plug(int slot, const std::vector<std::uint8_t>& reply) {
    tell_windows(win32::WM_DEVICECHANGE, win32::DBT_DEVNODES_CHANGED, [&] {
        driver_->set_hardware_id(slot, reply);
        tell([&](machine_observer& observer) { observer.device_plugged(slot, !reply.empty()); });
    });
}

void computer::resume() {
    tell_windows(win32::WM_POWERBROADCAST, win32::PBT_APMRESUMEAUTOMATIC,
                 [&] { tell([](machine_observer& observer) { observer.resumed(); }); });
}

void computer::tell_windows(win32::UINT message, win32::WPARAM wparam, const std::function<void()>& happen) {
    std::vector<std::pair<win32::HWND, win32::WNDPROC>> windows;
    {
        std::lock_guard<std::mutex> guard(lock_);
        happen();
        windows = program_windows::all(kernel_.handles());
    }
    // Outside the lock: a procedure may well call back into the machine.
    for (const auto& [window, procedure] : windows) procedure(window, message, wparam, 0);
}

void computer::set_registry_value(const std::string& key_path, const registry_value& value) {
    std::lock_guard<std::mutex> guard(lock_);
    registry_->set_value(key_path, value);
}

void computer::deny_registry_key(const std::string& key_path) {
    std::lock_guard<std::mutex> guard(lock_);
    registry_->deny(key_path);
}

int computer::open_handles() {
    std::lock_guard<std::mutex> guard(lock_);
    int open = 0;
    kernel_.handles().for_each([&](void*, const handle_object& object) {
        open += std::holds_alternative<program_window>(object) ? 0 : 1;
    });
    return open;
}

std::array<std::uint16_t, SLOT_COUNT> computer::filters() {
    std::lock_guard<std::mutex> guard(lock_);
    std::array<std::uint16_t, SLOT_COUNT> values{};
    for (int slot = 0; slot < SLOT_COUNT; ++slot) values[static_cast<std::size_t>(slot)] = driver_->filter(slot);
    return values;
}

std::array<std::size_t, SLOT_COUNT> computer::held_counts() {
    std::lock_guard<std::mutex> guard(lock_);
    std::array<std::size_t, SLOT_COUNT> values{};
    for (int slot = 0; slot < SLOT_COUNT; ++slot) values[static_cast<std::size_t>(slot)] = driver_->held_count(slot);
    return values;
}

bool computer::wait_for_waiters(int threads, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(lock_);
    return kernel_.wait_for_waiters(guard, threads, limit);
}

win32::LPTOP_LEVEL_EXCEPTION_FILTER computer::unhandled_exception_filter() {
    std::lock_guard<std::mutex> guard(lock_);
    return unhandled_exception_filter_;
}

}  // namespace emulated
