#include "computer.h"

#include <algorithm>
#include <stdexcept>

#include "utf.h"
#include "x_display.h"

namespace emulated {

namespace {

thread_local win32::DWORD thread_last_error = 0;

void fail_with(win32::LONG error) { thread_last_error = static_cast<win32::DWORD>(error); }

// Windows' code for an object it has no room to make.
constexpr win32::LONG ERROR_NO_SYSTEM_RESOURCES = 1450;

closed_handle closing(const handle_object& object) {
    if (const auto* file = std::get_if<device_file>(&object)) return {handle_kind::device, file->slot, {}};
    if (const auto* event = std::get_if<std::shared_ptr<event_state>>(&object)) {
        return {handle_kind::event, (*event)->slot, {}};
    }
    if (const auto* key = std::get_if<open_key>(&object)) return {handle_kind::key, -1, key->path};
    if (std::holds_alternative<program_window>(object)) return {handle_kind::window, -1, {}};
    return {handle_kind::device_set, -1, {}};
}

}  // namespace

computer& computer::instance() {
    static computer* const only = new computer();
    return *only;
}

void computer::install(const machine_description& description) {
    std::lock_guard<std::mutex> guard(lock_);
    description_ = description;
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
    return kernel_.set_event(event) ? win32::TRUE : win32::FALSE;
}

win32::DWORD computer::wait_for_multiple(win32::DWORD count, const win32::HANDLE* handles, win32::BOOL wait_all,
                                         win32::DWORD milliseconds) {
    std::unique_lock<std::mutex> guard(lock_);
    return kernel_.wait_for_multiple(guard, count, handles, wait_all != win32::FALSE, milliseconds);
}

win32::BOOL computer::device_io_control(win32::HANDLE device, win32::DWORD code, void* in, win32::DWORD in_size,
                                        void* out, win32::DWORD out_size, win32::DWORD* bytes_returned,
                                        void* overlapped) {
    std::lock_guard<std::mutex> guard(lock_);
    handle_object* object = kernel_.handles().find(device);
    auto* file = object == nullptr ? nullptr : std::get_if<device_file>(object);
    // Synchronous calls only: without an overlapped structure the count must have a home.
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
    if (found == nullptr || std::holds_alternative<open_key>(*found) || std::holds_alternative<device_info_set>(*found) ||
        std::holds_alternative<program_window>(*found)) {
        return win32::FALSE;
    }
    const closed_handle closed = closing(*found);
    kernel_.handles().remove(object);
    tell([&](machine_observer& observer) { observer.handle_closed(closed); });
    return win32::TRUE;
}

win32::DWORD computer::last_error() { return thread_last_error; }

void computer::set_last_error(win32::DWORD error) { thread_last_error = error; }

win32::HANDLE computer::module_handle() {
    // The process's own image: any value that is not null will do, as nothing reads it.
    return reinterpret_cast<win32::HANDLE>(static_cast<std::uintptr_t>(0x400000));
}

// ---- user32 ----

namespace {

std::u16string folded_name(const win32::WCHAR* name) {
    std::u16string folded = name == nullptr ? std::u16string() : name;
    for (char16_t& c : folded) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return folded;
}

}  // namespace

win32::ATOM computer::register_class(const win32::WNDCLASSEXW* window_class) {
    std::lock_guard<std::mutex> guard(lock_);
    constexpr win32::LONG ERROR_CLASS_ALREADY_EXISTS = 1410;
    if (window_class == nullptr || window_class->cbSize != sizeof(win32::WNDCLASSEXW) ||
        window_class->lpfnWndProc == nullptr || window_class->lpszClassName == nullptr) {
        fail_with(win32::ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!window_classes_.emplace(folded_name(window_class->lpszClassName), window_class->lpfnWndProc).second) {
        fail_with(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return static_cast<win32::ATOM>(0xC000 + window_classes_.size());
}

win32::BOOL computer::unregister_class(const win32::WCHAR* class_name) {
    std::lock_guard<std::mutex> guard(lock_);
    return window_classes_.erase(folded_name(class_name)) != 0 ? win32::TRUE : win32::FALSE;
}

win32::HWND computer::create_window(const win32::WCHAR* class_name) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = window_classes_.find(folded_name(class_name));
    constexpr win32::LONG ERROR_CANNOT_FIND_WND_CLASS = 1407;
    if (found == window_classes_.end()) {
        fail_with(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    return kernel_.handles().add(program_window{found->second});
}

win32::BOOL computer::destroy_window(win32::HWND window) {
    std::lock_guard<std::mutex> guard(lock_);
    const handle_object* found = kernel_.handles().find(window);
    if (found == nullptr || !std::holds_alternative<program_window>(*found)) return win32::FALSE;
    kernel_.handles().remove(window);
    tell([&](machine_observer& observer) { observer.handle_closed({handle_kind::window, -1, {}}); });
    return win32::TRUE;
}

int computer::system_metric(int index) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!screen_) {
        screen_ = x_display_size();
        if (!screen_) screen_ = std::pair<int, int>{description_.screen_width, description_.screen_height};
    }
    if (index == win32::SM_CXSCREEN) return screen_->first;
    if (index == win32::SM_CYSCREEN) return screen_->second;
    return 0;
}

int computer::message_box(const std::u16string& text, const std::u16string& caption) {
    std::lock_guard<std::mutex> guard(lock_);
    tell([&](machine_observer& observer) { observer.message_box_shown(caption, text); });
    constexpr int IDOK = 1;
    return IDOK;
}

// ---- advapi32 ----

std::optional<std::u16string> computer::key_path(win32::HKEY key) {
    if (key == win32::HKEY_LOCAL_MACHINE) return std::u16string();
    handle_object* object = kernel_.handles().find(key);
    auto* open = object == nullptr ? nullptr : std::get_if<open_key>(object);
    if (open == nullptr) return std::nullopt;
    return utf::utf16_from_utf8(open->path);
}

win32::LONG computer::reg_open_key(win32::HKEY key, const win32::WCHAR* sub_key, win32::REGSAM desired,
                                   win32::HKEY* result) {
    std::lock_guard<std::mutex> guard(lock_);
    if (result == nullptr) return win32::ERROR_INVALID_PARAMETER;
    std::optional<std::u16string> path = key_path(key);
    if (!path) return win32::ERROR_INVALID_HANDLE;
    const std::u16string below = sub_key == nullptr ? std::u16string() : sub_key;
    if (!path->empty() && !below.empty()) *path += u'\\';
    *path += below;
    const std::string utf8_path = utf::utf8_from_utf16(*path);
    const std::int32_t status = registry_->open(*path);
    tell([&](machine_observer& observer) { observer.key_opened({utf8_path, desired, status}); });
    if (status != win32::ERROR_SUCCESS) return status;
    *result = static_cast<win32::HKEY>(kernel_.handles().add(open_key{utf8_path}));
    return win32::ERROR_SUCCESS;
}

win32::LONG computer::reg_query_value(win32::HKEY key, const win32::WCHAR* name, win32::DWORD* reserved,
                                      win32::DWORD* type, win32::BYTE* data, win32::DWORD* data_size) {
    std::lock_guard<std::mutex> guard(lock_);
    if (reserved != nullptr) return win32::ERROR_INVALID_PARAMETER;
    const std::optional<std::u16string> path = key_path(key);
    if (!path) return win32::ERROR_INVALID_HANDLE;
    return registry_->read(*path, {name, type, data, data_size});
}

win32::LONG computer::reg_close_key(win32::HKEY key) {
    std::lock_guard<std::mutex> guard(lock_);
    if (key == win32::HKEY_LOCAL_MACHINE) return win32::ERROR_SUCCESS;
    const handle_object* found = kernel_.handles().find(key);
    if (found == nullptr || !std::holds_alternative<open_key>(*found)) return win32::ERROR_INVALID_HANDLE;
    const closed_handle closed = closing(*found);
    kernel_.handles().remove(key);
    tell([&](machine_observer& observer) { observer.handle_closed(closed); });
    return win32::ERROR_SUCCESS;
}

// ---- setupapi ----

namespace {

win32::BOOL succeeded_or_failed_with(win32::LONG error) {
    if (error == win32::ERROR_SUCCESS) return win32::TRUE;
    fail_with(error);
    return win32::FALSE;
}

}  // namespace

win32::HDEVINFO computer::setup_get_class_devs(const win32::GUID* class_guid, const win32::WCHAR* enumerator,
                                               win32::DWORD flags) {
    std::lock_guard<std::mutex> guard(lock_);
    win32::HDEVINFO set = nullptr;
    const win32::LONG error = devices_->get_class_devs(kernel_.handles(), class_guid, enumerator, flags, &set);
    if (error != win32::ERROR_SUCCESS) {
        fail_with(error);
        return win32::INVALID_HANDLE_VALUE;
    }
    const std::size_t count = std::get<device_info_set>(*kernel_.handles().find(set)).instances.size();
    tell([&](machine_observer& observer) { observer.devices_listed((flags & win32::DIGCF_PRESENT) != 0, count); });
    return set;
}

win32::BOOL computer::setup_enum_device_info(win32::HDEVINFO set, win32::DWORD index,
                                             win32::SP_DEVINFO_DATA* device) {
    std::lock_guard<std::mutex> guard(lock_);
    return succeeded_or_failed_with(devices_->enum_device_info(kernel_.handles(), set, index, device));
}

win32::BOOL computer::setup_registry_property(win32::HDEVINFO set, win32::SP_DEVINFO_DATA* device,
                                              win32::DWORD property, win32::DWORD* type, win32::BYTE* buffer,
                                              win32::DWORD buffer_size, win32::DWORD* required_size) {
    std::lock_guard<std::mutex> guard(lock_);
    return succeeded_or_failed_with(devices_->registry_property(kernel_.handles(), set, device, property, type,
                                                                buffer, buffer_size, required_size));
}

win32::BOOL computer::setup_instance_id(win32::HDEVINFO set, win32::SP_DEVINFO_DATA* device, win32::WCHAR* id,
                                        win32::DWORD size_in_chars, win32::DWORD* required_size) {
    std::lock_guard<std::mutex> guard(lock_);
    return succeeded_or_failed_with(
        devices_->instance_id(kernel_.handles(), set, device, id, size_in_chars, required_size));
}

win32::BOOL computer::setup_destroy(win32::HDEVINFO set) {
    std::lock_guard<std::mutex> guard(lock_);
    const win32::LONG error = devices_->destroy(kernel_.handles(), set);
    if (error == win32::ERROR_SUCCESS) {
        tell([&](machine_observer& observer) { observer.handle_closed({handle_kind::device_set, -1, {}}); });
    }
    return succeeded_or_failed_with(error);
}

// ---- what a user or a test makes happen ----

void computer::arrive(int slot, const input_record& stroke) {
    if (slot < 0 || slot >= SLOT_COUNT) throw std::invalid_argument("no such slot");
    if (std::holds_alternative<keyboard_input>(stroke) != (slot < KEYBOARD_SLOTS)) {
        throw std::invalid_argument("keyboard slots take key strokes, mouse slots mouse strokes");
    }
    std::lock_guard<std::mutex> guard(lock_);
    driver_->arrive(slot, stroke);
}

void computer::set_fault(fault_kind kind, int slot, bool active) {
    std::lock_guard<std::mutex> guard(lock_);
    fault_set& faults = driver_->faults();
    std::set<int>& slots = kind == fault_kind::open        ? faults.open
                           : kind == fault_kind::event     ? faults.event
                           : kind == fault_kind::handshake ? faults.handshake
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
    std::vector<std::pair<win32::HWND, win32::WNDPROC>> windows;
    {
        std::lock_guard<std::mutex> guard(lock_);
        driver_->set_hardware_id(slot, reply);
        tell([&](machine_observer& observer) { observer.device_plugged(slot, !reply.empty()); });
        kernel_.handles().for_each([&](void* handle, const handle_object& object) {
            if (const auto* window = std::get_if<program_window>(&object)) windows.emplace_back(handle, window->procedure);
        });
    }
    // Outside the lock: a procedure may well call back into the machine.
    for (const auto& [window, procedure] : windows) {
        procedure(window, win32::WM_DEVICECHANGE, win32::DBT_DEVNODES_CHANGED, 0);
    }
}

void computer::set_registry_value(const std::string& key_path, const registry_value& value) {
    std::lock_guard<std::mutex> guard(lock_);
    registry_->set_value(key_path, value);
}

void computer::deny_registry_key(const std::string& key_path) {
    std::lock_guard<std::mutex> guard(lock_);
    registry_->deny(key_path);
}

// A window is a user32 object, no handle of the process's table on Windows.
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
    std::array<std::uint16_t, SLOT_COUNT> words{};
    for (int slot = 0; slot < SLOT_COUNT; ++slot) words[static_cast<std::size_t>(slot)] = driver_->filter(slot);
    return words;
}

std::array<std::size_t, SLOT_COUNT> computer::held_counts() {
    std::lock_guard<std::mutex> guard(lock_);
    std::array<std::size_t, SLOT_COUNT> counts{};
    for (int slot = 0; slot < SLOT_COUNT; ++slot) counts[static_cast<std::size_t>(slot)] = driver_->held_count(slot);
    return counts;
}

bool computer::wait_for_waiters(int threads, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(lock_);
    return kernel_.wait_for_waiters(guard, threads, limit);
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
