#include "kernel_objects.h"

#include <vector>

namespace emulated {

win32::HANDLE kernel_objects::create_event(bool manual_reset, bool initial_state, bool named, int slot) {
    if (!manual_reset || named) return nullptr;
    auto event = std::make_shared<event_state>();
    event->signalled = initial_state;
    event->slot = slot;
    return handles_.add(event);
}

bool kernel_objects::set_event(win32::HANDLE event) {
    handle_object* object = handles_.find(event);
    auto* state = object == nullptr ? nullptr : std::get_if<std::shared_ptr<event_state>>(object);
    if (state == nullptr) return false;
    (*state)->signalled = true;
    events_changed();
    return true;
}

bool kernel_objects::reset_event(win32::HANDLE event) {
    handle_object* object = handles_.find(event);
    auto* state = object == nullptr ? nullptr : std::get_if<std::shared_ptr<event_state>>(object);
    if (state == nullptr) return false;
    (*state)->signalled = false;
    return true;
}

win32::DWORD kernel_objects::wait_for_multiple(std::unique_lock<std::mutex>& guard, win32::DWORD count,
                                               const win32::HANDLE* handles, bool wait_all,
                                               win32::DWORD milliseconds) {
    if (count == 0 || count > win32::MAXIMUM_WAIT_OBJECTS || handles == nullptr) return win32::WAIT_FAILED;
    // Like Windows, the wait holds the objects: closing a handle under it does not end it.
    std::vector<std::shared_ptr<event_state>> events;
    for (win32::DWORD i = 0; i < count; ++i) {
        handle_object* object = handles_.find(handles[i]);
        auto* state = object == nullptr ? nullptr : std::get_if<std::shared_ptr<event_state>>(object);
        if (state == nullptr) return win32::WAIT_FAILED;
        events.push_back(*state);
    }
    const auto outcome = [&]() -> std::optional<win32::DWORD> {
        if (wait_all) {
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
        waiter_came_.notify_all();
        if (timed) {
            events_changed_.wait_until(guard, deadline);
        } else {
            events_changed_.wait(guard);
        }
        --waiting_threads_;
    }
    return *result;
}

bool kernel_objects::wait_for_waiters(std::unique_lock<std::mutex>& guard, int threads,
                                      std::chrono::milliseconds limit) {
    return waiter_came_.wait_for(guard, limit, [&] { return waiting_threads_ >= threads; });
}

}  // namespace emulated
