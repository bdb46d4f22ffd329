#include "watch_stop.h"

#include "console/console_events.h"
#include "console/exit_status.h"
#include "context/context.h"
#include "monitor/watch_session.h"
#include "win32.h"

namespace {

using clock_type = std::chrono::steady_clock;

// How long the main thread has, once the driver is released, to finish the
// watch itself: it looks every few milliseconds, unless a write holds it.
constexpr std::chrono::milliseconds OWN_END_GRACE{500};
constexpr std::chrono::milliseconds RELEASE_POLL{5};

std::mutex running_lock;
watch_stop* running = nullptr;

// Kept for the rest of the process: an event after the watch changes nothing.
void on_console_event(win32::DWORD /*ctrl_type*/) {
    const std::lock_guard<std::mutex> guard(running_lock);
    if (running != nullptr) running->request();
}

}  // namespace

watch_stop::watch_stop(watch_session& session, clock_type::time_point deadline)
    : session_(session), deadline_(deadline) {
    {
        const std::lock_guard<std::mutex> guard(running_lock);
        running = this;
    }
    take_console_events(on_console_event);
    ender_ = std::thread([this] { end_after_a_stop(); });
}

watch_stop::~watch_stop() {
    {
        const std::lock_guard<std::mutex> guard(running_lock);
        running = nullptr;
    }
    {
        const std::lock_guard<std::mutex> guard(lock_);
        finished_ = true;
    }
    changed_.notify_all();
    ender_.join();
}

bool watch_stop::requested() {
    const std::lock_guard<std::mutex> guard(lock_);
    return requested_;
}

void watch_stop::request() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        requested_ = true;
    }
    changed_.notify_all();
}

void watch_stop::end_after_a_stop() {
    std::unique_lock<std::mutex> guard(lock_);
    const auto stop_or_finish = [this] { return requested_ || finished_; };
    if (deadline_ == clock_type::time_point::max()) {
        changed_.wait(guard, stop_or_finish);
    } else if (!changed_.wait_until(guard, deadline_, stop_or_finish)) {
        requested_ = true;
    }
    if (finished_) return;
    context->interrupt_wait();
    // The listener clears the filters and passes on what is held, then ends.
    while (!finished_ && !session_.ended()) changed_.wait_for(guard, RELEASE_POLL);
    if (changed_.wait_for(guard, OWN_END_GRACE, [this] { return finished_; })) return;
    // Still held up by its output: end it as the stop asked, with what it has written.
    win32::TerminateProcess(win32::GetCurrentProcess(), status_code(exit_status::done));
}
