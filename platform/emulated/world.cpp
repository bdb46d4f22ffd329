#include "world.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "x_display.h"

namespace emulated {

namespace {

using json = nlohmann::json;

// The slot named by "\\.\interceptionNN", or -1.
int slot_of_device_name(const char* name) {
    static const std::string prefix = "\\\\.\\interception";
    if (name == nullptr) return -1;
    const std::string text(name);
    if (text.size() != prefix.size() + 2) return -1;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return -1;
    }
    const char tens = text[prefix.size()];
    const char ones = text[prefix.size() + 1];
    if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(ones))) return -1;
    const int slot = (tens - '0') * 10 + (ones - '0');
    return slot < SLOT_COUNT ? slot : -1;
}

std::u16string wide_text(const win32::WCHAR* text) { return text == nullptr ? std::u16string() : text; }

thread_local win32::DWORD thread_last_error = 0;

void fail_with(win32::LONG error) { thread_last_error = static_cast<win32::DWORD>(error); }

// Windows' code for an object it has no room to make.
constexpr win32::LONG ERROR_NO_SYSTEM_RESOURCES = 1450;

const char* kind_name(const handle_object& object) {
    if (std::holds_alternative<device_file>(object)) return "device";
    if (std::holds_alternative<open_key>(object)) return "key";
    return "event";
}

}  // namespace

world::world()
    : schedule_([this](std::uint64_t generation, int slot, const input_record& stroke) {
          deliver_scheduled(generation, slot, stroke);
      }) {}

world& world::instance() {
    // Never destroyed: the program may still close handles while statics go away.
    static world* const only = [] {
        auto* made = new world();
        std::atexit([] { instance().write_end_of_trace(); });
        return made;
    }();
    return *only;
}

world& world::get() {
    world& machine = instance();
    machine.ensure_loaded();
    return machine;
}

void world::ensure_loaded() {
    if (loaded_.load()) return;
    scenario description;
    try {
        const char* path = std::getenv("VORN_SCENARIO");
        description = path != nullptr && *path != '\0' ? read_scenario_file(path) : demo_scenario();
    } catch (const scenario_error& error) {
        std::fprintf(stderr, "vorn emulation: scenario %s\n", error.what());
        std::exit(2);
    }
    std::unique_lock<std::mutex> guard(lock_);
    if (loaded_.load()) return;
    try {
        install(description);
    } catch (const scenario_error& error) {
        guard.unlock();
        std::fprintf(stderr, "vorn emulation: scenario %s\n", error.what());
        std::exit(2);
    }
}

void world::load(const scenario& description) {
    std::lock_guard<std::mutex> guard(lock_);
    install(description);
}

void world::install(const scenario& description) {
    schedule_.clear();
    ++generation_;
    trace_.close();
    if (!description.trace.empty()) trace_.open(description.trace);
    description_ = description;
    handles_.clear();
    driver_ = std::make_unique<emulated_driver>(description_, static_cast<driver_listener&>(*this));
    registry_ = std::make_unique<emulated_registry>(description_);
    last_opened_slot_ = -1;
    filter_seen_set_.fill(false);
    screen_.reset();
    system_input_.clear();
    clear_records();
    loaded_ = true;
    for (const scheduled_input& input : description_.input) {
        if (!input.after_filter_ms) driver_->arrive(input.slot, input.stroke);
    }
    events_changed_.notify_all();
}

// ---- kernel32 ----

win32::HANDLE world::create_file(const char* name, win32::DWORD access, win32::DWORD share,
                                 win32::DWORD disposition, win32::DWORD flags) {
    std::lock_guard<std::mutex> guard(lock_);
    const int slot = slot_of_device_name(name);
    last_opened_slot_ = slot;
    const bool ok = slot >= 0 && description_.driver_installed && driver_->faults().open.count(slot) == 0;
    opens_.push_back({name == nullptr ? "" : name, access, share, disposition, flags, ok});
    trace([&] {
        return slot >= 0 ? json{{"op", "open"}, {"slot", slot}, {"ok", ok}}
                         : json{{"op", "open"}, {"name", name == nullptr ? "" : name}, {"ok", false}};
    });
    if (!ok) {
        fail_with(win32::ERROR_FILE_NOT_FOUND);
        return win32::INVALID_HANDLE_VALUE;
    }
    return handles_.add(device_file{slot});
}

win32::HANDLE world::create_event(win32::BOOL manual_reset, win32::BOOL initial_state, const char* name) {
    std::lock_guard<std::mutex> guard(lock_);
    const int slot = last_opened_slot_;
    last_opened_slot_ = -1;
    // Only what the program asks for is modelled: unnamed manual-reset events.
    const bool ok = manual_reset != win32::FALSE && name == nullptr &&
                    (slot < 0 || driver_->faults().event.count(slot) == 0);
    trace([&] { return json{{"op", "event"}, {"slot", slot}, {"ok", ok}}; });
    if (!ok) {
        fail_with(ERROR_NO_SYSTEM_RESOURCES);
        return nullptr;
    }
    auto event = std::make_shared<event_state>();
    event->signalled = initial_state != win32::FALSE;
    event->slot = slot;
    return handles_.add(event);
}

win32::BOOL world::set_event(win32::HANDLE event) {
    std::lock_guard<std::mutex> guard(lock_);
    handle_object* object = handles_.find(event);
    auto* state = object == nullptr ? nullptr : std::get_if<std::shared_ptr<event_state>>(object);
    if (state == nullptr) return win32::FALSE;
    (*state)->signalled = true;
    events_changed_.notify_all();
    return win32::TRUE;
}

win32::DWORD world::wait_for_multiple(win32::DWORD count, const win32::HANDLE* handles, win32::BOOL wait_all,
                                      win32::DWORD milliseconds) {
    if (count == 0 || count > win32::MAXIMUM_WAIT_OBJECTS || handles == nullptr) return win32::WAIT_FAILED;
    std::unique_lock<std::mutex> guard(lock_);
    // Like Windows, the wait holds the objects: closing a handle under it does not end it.
    std::vector<std::shared_ptr<event_state>> events;
    for (win32::DWORD i = 0; i < count; ++i) {
        handle_object* object = handles_.find(handles[i]);
        auto* state = object == nullptr ? nullptr : std::get_if<std::shared_ptr<event_state>>(object);
        if (state == nullptr) return win32::WAIT_FAILED;
        events.push_back(*state);
    }
    const auto outcome = [&]() -> std::optional<win32::DWORD> {
        if (wait_all != win32::FALSE) {
            for (const auto& event : events) {
                if (!event->signalled) return std::nullopt;
            }
            return win32::WAIT_OBJECT_0;
        }
        for (win32::DWORD i = 0; i < count; ++i) {
            if (events[i]->signalled) return win32::WAIT_OBJECT_0 + i;
        }
        return std::nullopt;
    };
    const bool timed = milliseconds != win32::INFINITE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timed ? milliseconds : 0);
    std::optional<win32::DWORD> result;
    while (!(result = outcome())) {
        if (timed && std::chrono::steady_clock::now() >= deadline) return win32::WAIT_TIMEOUT;
        ++waiting_threads_;
        observed_.notify_all();
        if (timed) {
            events_changed_.wait_until(guard, deadline);
        } else {
            events_changed_.wait(guard);
        }
        --waiting_threads_;
    }
    return *result;
}

win32::BOOL world::device_io_control(win32::HANDLE device, win32::DWORD code, void* in, win32::DWORD in_size,
                                     void* out, win32::DWORD out_size, win32::DWORD* bytes_returned,
                                     void* overlapped) {
    std::lock_guard<std::mutex> guard(lock_);
    handle_object* object = handles_.find(device);
    auto* file = object == nullptr ? nullptr : std::get_if<device_file>(object);
    // Synchronous calls only: without an overlapped structure the count must have a home.
    if (file == nullptr || bytes_returned == nullptr || overlapped != nullptr) {
        if (bytes_returned != nullptr) *bytes_returned = 0;
        fail_with(file == nullptr ? win32::ERROR_INVALID_HANDLE : win32::ERROR_INVALID_PARAMETER);
        return win32::FALSE;
    }
    const auto* in_bytes = static_cast<const std::uint8_t*>(in);
    exchange_record record{file->slot, code, {}, out_size, false};
    if (in_bytes != nullptr) record.input.assign(in_bytes, in_bytes + in_size);
    const control_outcome outcome =
        driver_->control({file->slot, code, in_bytes, in_size, static_cast<std::uint8_t*>(out), out_size}, handles_);
    *bytes_returned = outcome.bytes_returned;
    record.ok = outcome.ok;
    if (code == emulated_driver::IOCTL_SET_EVENT) {
        trace([&] { return json{{"op", "set_event"}, {"slot", file->slot}, {"ok", outcome.ok}}; });
    } else if (code == emulated_driver::IOCTL_SET_FILTER && in_size >= 2 && in_bytes != nullptr) {
        trace([&] {
            return json{{"op", "filter"}, {"slot", file->slot}, {"value", in_bytes[0] | in_bytes[1] << 8},
                        {"ok", outcome.ok}};
        });
    }
    exchanges_.push_back(std::move(record));
    if (!outcome.ok) fail_with(outcome.error);
    return outcome.ok ? win32::TRUE : win32::FALSE;
}

win32::BOOL world::close_handle(win32::HANDLE object) {
    // The value is also the process's own pseudo handle: closing it does nothing and succeeds.
    if (object == win32::INVALID_HANDLE_VALUE) return win32::TRUE;
    std::lock_guard<std::mutex> guard(lock_);
    const handle_object* found = handles_.find(object);
    if (found == nullptr || std::holds_alternative<open_key>(*found)) return win32::FALSE;
    trace([&] {
        json line{{"op", "close"}, {"handle", kind_name(*found)}};
        if (const auto* file = std::get_if<device_file>(found)) line["slot"] = file->slot;
        if (const auto* event = std::get_if<std::shared_ptr<event_state>>(found)) line["slot"] = (*event)->slot;
        return line;
    });
    handles_.remove(object);
    return win32::TRUE;
}

win32::DWORD world::last_error() { return thread_last_error; }

void world::set_last_error(win32::DWORD error) { thread_last_error = error; }

// ---- user32 ----

int world::system_metric(int index) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!screen_) {
        screen_ = x_display_size();
        if (!screen_) screen_ = std::pair<int, int>{description_.screen_width, description_.screen_height};
    }
    if (index == win32::SM_CXSCREEN) return screen_->first;
    if (index == win32::SM_CYSCREEN) return screen_->second;
    return 0;
}

int world::message_box(const std::u16string& text, const std::u16string& caption) {
    std::lock_guard<std::mutex> guard(lock_);
    trace([&] {
        return json{{"op", "message_box"},
                    {"caption", emulated_registry::to_utf8(caption)},
                    {"text", emulated_registry::to_utf8(text)}};
    });
    constexpr int IDOK = 1;
    return IDOK;
}

// ---- advapi32 ----

win32::LONG world::reg_open_key(win32::HKEY key, const win32::WCHAR* sub_key, win32::REGSAM desired,
                                win32::HKEY* result) {
    std::lock_guard<std::mutex> guard(lock_);
    if (result == nullptr) return win32::ERROR_INVALID_PARAMETER;
    std::u16string path;
    if (key != win32::HKEY_LOCAL_MACHINE) {
        handle_object* object = handles_.find(key);
        auto* parent = object == nullptr ? nullptr : std::get_if<open_key>(object);
        if (parent == nullptr) return win32::ERROR_INVALID_HANDLE;
        path = emulated_registry::from_utf8(parent->path);
    }
    const std::u16string below = wide_text(sub_key);
    if (!path.empty() && !below.empty()) path += u'\\';
    path += below;
    const std::string utf8_path = emulated_registry::to_utf8(path);
    const std::int32_t status = registry_->open(path);
    key_opens_.push_back({utf8_path, desired, status});
    trace([&] { return json{{"op", "open_key"}, {"path", utf8_path}, {"ok", status == win32::ERROR_SUCCESS}}; });
    if (status != win32::ERROR_SUCCESS) return status;
    *result = static_cast<win32::HKEY>(handles_.add(open_key{utf8_path}));
    return win32::ERROR_SUCCESS;
}

win32::LONG world::reg_query_value(win32::HKEY key, const win32::WCHAR* name, win32::DWORD* reserved,
                                   win32::DWORD* type, win32::BYTE* data, win32::DWORD* data_size) {
    std::lock_guard<std::mutex> guard(lock_);
    if (reserved != nullptr) return win32::ERROR_INVALID_PARAMETER;
    std::u16string path;
    if (key != win32::HKEY_LOCAL_MACHINE) {
        handle_object* object = handles_.find(key);
        auto* open = object == nullptr ? nullptr : std::get_if<open_key>(object);
        if (open == nullptr) return win32::ERROR_INVALID_HANDLE;
        path = emulated_registry::from_utf8(open->path);
    }
    return registry_->read(path, {name, type, data, data_size});
}

win32::LONG world::reg_close_key(win32::HKEY key) {
    std::lock_guard<std::mutex> guard(lock_);
    if (key == win32::HKEY_LOCAL_MACHINE) return win32::ERROR_SUCCESS;
    const handle_object* found = handles_.find(key);
    if (found == nullptr || !std::holds_alternative<open_key>(*found)) return win32::ERROR_INVALID_HANDLE;
    trace([&] { return json{{"op", "close"}, {"handle", "key"}, {"path", std::get<open_key>(*found).path}}; });
    handles_.remove(key);
    return win32::ERROR_SUCCESS;
}

// ---- the machine's own interface ----

void world::arrive(int slot, const input_record& stroke) {
    if (slot < 0 || slot >= SLOT_COUNT) throw std::invalid_argument("no such slot");
    if (std::holds_alternative<keyboard_input>(stroke) != (slot < KEYBOARD_SLOTS)) {
        throw std::invalid_argument("keyboard slots take key strokes, mouse slots mouse strokes");
    }
    std::lock_guard<std::mutex> guard(lock_);
    driver_->arrive(slot, stroke);
}

void world::deliver_scheduled(std::uint64_t generation, int slot, const input_record& stroke) {
    std::lock_guard<std::mutex> guard(lock_);
    if (generation == generation_) driver_->arrive(slot, stroke);
}

void world::set_fault(fault_kind kind, int slot, bool active) {
    std::lock_guard<std::mutex> guard(lock_);
    fault_set& faults = driver_->faults();
    std::set<int>& slots = kind == fault_kind::open    ? faults.open
                           : kind == fault_kind::event ? faults.event
                           : kind == fault_kind::handshake ? faults.handshake
                                                           : faults.filter;
    if (active) {
        slots.insert(slot);
    } else {
        slots.erase(slot);
    }
}

void world::set_hardware_id(int slot, const std::vector<std::uint8_t>& reply) {
    std::lock_guard<std::mutex> guard(lock_);
    driver_->set_hardware_id(slot, reply);
}

void world::set_registry_value(const std::string& key_path, const registry_value& value) {
    std::lock_guard<std::mutex> guard(lock_);
    registry_->set_value(key_path, value);
}

void world::deny_registry_key(const std::string& key_path) {
    std::lock_guard<std::mutex> guard(lock_);
    registry_->deny(key_path);
}

int world::open_handles() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(handles_.size());
}

std::array<std::uint16_t, SLOT_COUNT> world::filters() {
    std::lock_guard<std::mutex> guard(lock_);
    std::array<std::uint16_t, SLOT_COUNT> words{};
    for (int slot = 0; slot < SLOT_COUNT; ++slot) words[static_cast<std::size_t>(slot)] = driver_->filter(slot);
    return words;
}

std::size_t world::held_count(int slot) {
    std::lock_guard<std::mutex> guard(lock_);
    return driver_->held_count(slot);
}

std::vector<delivered_input> world::system_input() {
    std::lock_guard<std::mutex> guard(lock_);
    return system_input_;
}

std::vector<exchange_record> world::exchanges() {
    std::lock_guard<std::mutex> guard(lock_);
    return exchanges_;
}

std::vector<open_record> world::opens() {
    std::lock_guard<std::mutex> guard(lock_);
    return opens_;
}

std::vector<key_open_record> world::key_opens() {
    std::lock_guard<std::mutex> guard(lock_);
    return key_opens_;
}

void world::forget_records() {
    std::lock_guard<std::mutex> guard(lock_);
    clear_records();
}

bool world::wait_for_waiters(int threads, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(lock_);
    return observed_.wait_for(guard, limit, [&] { return waiting_threads_ >= threads; });
}

std::optional<std::chrono::steady_clock::time_point> world::wait_for_system_input(std::size_t count,
                                                                                 std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(lock_);
    if (count == 0 || !observed_.wait_for(guard, limit, [&] { return system_input_.size() >= count; })) {
        return std::nullopt;
    }
    return system_input_[count - 1].at;
}

void world::clear_records() {
    exchanges_.clear();
    opens_.clear();
    key_opens_.clear();
}

// ---- driver_listener ----

void world::held(int slot, const input_record& stroke) {
    trace([&] { return stroke_line("held", slot, stroke); });
}

void world::received(int slot, const input_record& stroke) {
    trace([&] { return stroke_line("receive", slot, stroke); });
}

void world::sent(int slot, const input_record& stroke) {
    trace([&] { return stroke_line("send", slot, stroke); });
}

void world::reached_system(int slot, const input_record& stroke) {
    system_input_.push_back({slot, stroke, std::chrono::steady_clock::now()});
    observed_.notify_all();
    trace([&] { return stroke_line("system", slot, stroke); });
}

void world::filter_changed(int slot, std::uint16_t before, std::uint16_t after) {
    if (before != 0 || after == 0) return;
    schedule_after_filter(slot);
}

void world::schedule_after_filter(int slot) {
    const bool first_time = !filter_seen_set_[static_cast<std::size_t>(slot)];
    filter_seen_set_[static_cast<std::size_t>(slot)] = true;
    const auto now = input_schedule::clock::now();
    for (const scheduled_input& input : description_.input) {
        if (input.slot != slot || !input.after_filter_ms || !(first_time || input.repeat)) continue;
        schedule_.add(now + std::chrono::milliseconds(*input.after_filter_ms), generation_, slot, input.stroke);
    }
}

void world::events_changed() { events_changed_.notify_all(); }

// ---- trace ----

json world::stroke_line(const char* op, int slot, const input_record& stroke) {
    return json{{"op", op}, {"slot", slot}, {"stroke", to_json(stroke)}};
}

void world::write_end_of_trace() {
    schedule_.stop();
    std::lock_guard<std::mutex> guard(lock_);
    if (!loaded_ || !trace_.active()) return;
    json filters = json::array();
    json held = json::array();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        filters.push_back(driver_->filter(slot));
        held.push_back(driver_->held_count(slot));
    }
    trace_.write(json{{"op", "end"}, {"open_handles", handles_.size()}, {"filters", filters}, {"held", held}});
    trace_.close();
}

}  // namespace emulated
