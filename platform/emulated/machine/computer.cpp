#include "computer.h"

#include <algorithm>

#include "installation_defaults.h"

namespace emulated {

namespace {

thread_local win32::DWORD thread_last_error = 0;


// Windows' code for an object it has no room to make.
constexpr win32::LONG ERROR_NO_SYSTEM_RESOURCES = 1450;

closed_handle closing(const handle_object& object) {
    if (const auto* file = std::get_if<device_file>(&object)) return {handle_kind::device, file->slot, {}};
    if (const auto* event = std::get_if<std::shared_ptr<event_state>>(&object)) {
        return {handle_kind::event, (*event)->slot, {}};
    }
    if (const auto* key = std::get_if<open_key>(&object)) return {handle_kind::key, -1, key->path};
    if (std::holds_alternative<program_window>(object)) return {handle_kind::window, -1, {}};
    if (std::holds_alternative<service_manager_handle>(object)) return {handle_kind::service, -1, {}};
    return {handle_kind::device_set, -1, {}};
}

}  // namespace

computer& computer::instance() {
    static computer* const only = new computer();
    return *only;
}

void computer::install(const machine_description& description) {
    std::lock_guard<std::mutex> guard(lock_);
    description_ = with_installation_defaults(description);
    kernel_.clear();
    driver_ = std::make_unique<emulated_driver>(description_, static_cast<driver_listener&>(*this));
    registry_ = std::make_unique<emulated_registry>(description_);
    devices_ = std::make_unique<device_tree>(*registry_, description_);
    last_opened_slot_ = -1;
    screen_.reset();
    installed_ = true;
    kernel_.events_changed();
}

void computer::watch(machine_observer& observer) {
    std::lock_guard<std::mutex> guard(lock_);
    observers_.push_back(&observer);
}

void computer::unwatch(machine_observer& observer) {
    std::lock_guard<std::mutex> guard(lock_);
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

// ---- kernel32 ----

win32::HANDLE computer::create_file(const char* name, win32::DWORD access, win32::DWORD share,
                                    win32::DWORD disposition, win32::DWORD flags) {
    std::lock_guard<std::mutex> guard(lock_);
    const int slot = emulated_driver::slot_of_device_name(name);
    last_opened_slot_ = slot;
    const bool ok = slot >= 0 && description_.driver_installed && driver_->faults().open.count(slot) == 0;
    if (watched()) {
        const file_open open{name == nullptr ? "" : name, slot, access, share, disposition, flags, ok};
        tell([&](machine_observer& observer) { observer.file_opened(open); });
    }
    if (!ok) {
        fail_with(win32::ERROR_FILE_NOT_FOUND);
        return win32::INVALID_HANDLE_VALUE;
    }
    return kernel_.handles().add(device_file{slot});
}

win32::HANDLE computer::create_event(win32::BOOL manual_reset, win32::BOOL initial_state, const char* name) {
    std::lock_guard<std::mutex> guard(lock_);
    const int slot = last_opened_slot_;
    last_opened_slot_ = -1;
    const bool refused = slot >= 0 && driver_->faults().event.count(slot) != 0;
    const win32::HANDLE event =
        refused ? nullptr : kernel_.create_event(manual_reset != win32::FALSE, initial_state != win32::FALSE,
                                                 name != nullptr, slot);
    tell([&](machine_observer& observer) { observer.event_made(slot, event != nullptr); });
    if (event == nullptr) fail_with(ERROR_NO_SYSTEM_RESOURCES);
    return event;
}

win32::BOOL computer::set_event(win32::HANDLE event) {
    std::lock_guard<std::mutex> guard(lock_);
    if (kernel_.handles().find(event) == nullptr) tell_invalid_handle("SetEvent", event);
    return kernel_.set_event(event) ? win32::TRUE : win32::FALSE;
}

win32::BOOL computer::reset_event(win32::HANDLE event) {
    std::lock_guard<std::mutex> guard(lock_);
    if (kernel_.handles().find(event) == nullptr) tell_invalid_handle("ResetEvent", event);
    return kernel_.reset_event(event) ? win32::TRUE : win32::FALSE;
}

win32::DWORD computer::wait_for_multiple(win32::DWORD count, const win32::HANDLE* handles, win32::BOOL wait_all,
                                         win32::DWORD milliseconds) {
    std::unique_lock<std::mutex> guard(lock_);
    const win32::DWORD result = kernel_.wait_for_multiple(guard, count, handles, wait_all != win32::FALSE, milliseconds);
    if (result == win32::WAIT_FAILED && handles != nullptr && count <= win32::MAXIMUM_WAIT_OBJECTS) {
        for (win32::DWORD i = 0; i < count; ++i) {
            if (kernel_.handles().find(handles[i]) == nullptr) tell_invalid_handle("WaitForMultipleObjects", handles[i]);
        }
    }
    return result;
}

win32::BOOL computer::device_io_control(win32::HANDLE device, win32::DWORD code, void* in, win32::DWORD in_size,
                                        void* out, win32::DWORD out_size, win32::DWORD* bytes_returned,
                                        void* overlapped) {
    std::lock_guard<std::mutex> guard(lock_);
    handle_object* object = kernel_.handles().find(device);
    auto* file = object == nullptr ? nullptr : std::get_if<device_file>(object);
    // Synchronous calls only: without an overlapped structure the count must have a home.
    if (object == nullptr) tell_invalid_handle("DeviceIoControl", device);
    if (file == nullptr || bytes_returned == nullptr || overlapped != nullptr) {
        if (bytes_returned != nullptr) *bytes_returned = 0;
        fail_with(file == nullptr ? win32::ERROR_INVALID_HANDLE : win32::ERROR_INVALID_PARAMETER);
        return win32::FALSE;
    }
    const auto* in_bytes = static_cast<const std::uint8_t*>(in);
    const control_outcome outcome = driver_->control(
        {file->slot, code, in_bytes, in_size, static_cast<std::uint8_t*>(out), out_size}, kernel_.handles());
    *bytes_returned = outcome.bytes_returned;
    if (watched()) {
        exchange call{file->slot, code, {}, out_size, outcome.ok};
        if (in_bytes != nullptr) call.input.assign(in_bytes, in_bytes + in_size);
        tell([&](machine_observer& observer) { observer.exchanged(call); });
    }
    if (!outcome.ok) fail_with(outcome.error);
    return outcome.ok ? win32::TRUE : win32::FALSE;
}

win32::BOOL computer::close_handle(win32::HANDLE object) {
    // The value is also the process's own pseudo handle: closing it does nothing and succeeds.
    if (object == win32::INVALID_HANDLE_VALUE) return win32::TRUE;
    std::lock_guard<std::mutex> guard(lock_);
    const handle_object* found = kernel_.handles().find(object);
    if (found == nullptr) tell_invalid_handle("CloseHandle", object);
    if (found == nullptr || std::holds_alternative<open_key>(*found) || std::holds_alternative<device_info_set>(*found) ||
        std::holds_alternative<program_window>(*found) || std::holds_alternative<service_manager_handle>(*found)) {
        return win32::FALSE;
    }
    const closed_handle closed = closing(*found);
    kernel_.handles().remove(object);
    tell([&](machine_observer& observer) { observer.handle_closed(closed); });
    return win32::TRUE;
}

void computer::tell_invalid_handle(const char* call, const void* handle) {
    const invalid_handle_use use{call, reinterpret_cast<std::uintptr_t>(handle)};
    tell([&](machine_observer& observer) { observer.invalid_handle_used(use); });
}

win32::DWORD computer::last_error() { return thread_last_error; }

void computer::set_last_error(win32::DWORD error) { thread_last_error = error; }

win32::HANDLE computer::module_handle() {
    // The process's own image: any value that is not null will do, as nothing reads it.
    return reinterpret_cast<win32::HANDLE>(static_cast<std::uintptr_t>(0x400000));
}

// ---- driver_listener ----

void computer::held(int slot, const input_record& stroke) {
    tell([&](machine_observer& observer) { observer.stroke_moved(stroke_step::held, slot, stroke); });
}

void computer::received(int slot, const input_record& stroke) {
    tell([&](machine_observer& observer) { observer.stroke_moved(stroke_step::received, slot, stroke); });
}

void computer::sent(int slot, const input_record& stroke) {
    tell([&](machine_observer& observer) { observer.stroke_moved(stroke_step::sent, slot, stroke); });
}

void computer::reached_system(int slot, const input_record& stroke) {
    tell([&](machine_observer& observer) { observer.stroke_moved(stroke_step::reached_system, slot, stroke); });
}

void computer::filter_changed(int slot, std::uint16_t before, std::uint16_t after) {
    tell([&](machine_observer& observer) { observer.filter_changed(slot, before, after); });
}

void computer::events_changed() { kernel_.events_changed(); }

}  // namespace emulated
