#pragma once
// The kernel's side of the emulated machine: the handle table, manual-reset
// events and the waits on them. The machine's one lock guards it; a wait
// sleeps on that lock's condition.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "handle_table.h"
#include "win32.h"

namespace emulated {

class kernel_objects {
public:
    handle_table& handles() { return handles_; }
    void clear() { handles_.clear(); }

    // Unnamed manual-reset events only: all the program asks for. Null when refused.
    win32::HANDLE create_event(bool manual_reset, bool initial_state, bool named, int slot);
    bool set_event(win32::HANDLE event);
    bool reset_event(win32::HANDLE event);
    // Releases and retakes the machine's lock while it sleeps.
    win32::DWORD wait_for_multiple(std::unique_lock<std::mutex>& guard, win32::DWORD count,
                                   const win32::HANDLE* handles, bool wait_all, win32::DWORD milliseconds);
    // Wakes the waits to look at their events again.
    void events_changed() { events_changed_.notify_all(); }

    // Returns once `threads` threads sleep in a wait; false if they never did within `limit`.
    bool wait_for_waiters(std::unique_lock<std::mutex>& guard, int threads, std::chrono::milliseconds limit);

private:
    handle_table handles_;
    std::condition_variable events_changed_;
    std::condition_variable waiter_came_;
    int waiting_threads_ = 0;
};

}  // namespace emulated
