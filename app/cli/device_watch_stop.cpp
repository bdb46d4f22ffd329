#include "device_watch_stop.h"

#include "console/console_events.h"
#include "console/exit_status.h"
#include "win32.h"

namespace {

using clock_type = std::chrono::steady_clock;

// How long the main thread has, once asked, to end the watch itself.
constexpr std::chrono::milliseconds OWN_END_GRACE{500};

std::mutex running_lock;
device_watch_stop* running = nullptr;

// Kept for the rest of the process: an event after the watch changes nothing.
void on_console_event(win32::DWORD /*ctrl_type*/) {
    const std::lock_guard<std::mutex> guard(running_lock);
    if (running != nullptr) running->request();
}

}  // namespace

device_watch_stop::device_watch_stop(QEventLoop& loop, clock_type::time_point deadline)
    : loop_(loop), deadline_(deadline) {
    {
        const std::lock_guard<std::mutex> guard(running_lock);
        running = this;
    }
    take_console_events(on_console_event);
    ender_ = std::thread([this] { end_after_a_stop(); });
}

device_watch_stop::~device_watch_stop() {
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

bool device_watch_stop::requested() {
    const std::lock_guard<std::mutex> guard(lock_);
    return requested_;
}

void device_watch_stop::request() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        requested_ = true;
    }
    changed_.notify_all();
}

// Asleep until a stop or the deadline: one wait, no wake-up before.
void device_watch_stop::end_after_a_stop() {
    std::unique_lock<std::mutex> guard(lock_);
    const auto stop_or_finish = [this] { return requested_ || finished_; };
    if (deadline_ == clock_type::time_point::max()) {
        changed_.wait(guard, stop_or_finish);
    } else if (!changed_.wait_until(guard, deadline_, stop_or_finish)) {
        requested_ = true;
    }
    if (finished_) return;
    // Queued: the loop ends once it next runs, even if it is yet to start.
    QMetaObject::invokeMethod(&loop_, [this] { loop_.quit(); }, Qt::QueuedConnection);
    if (changed_.wait_for(guard, OWN_END_GRACE, [this] { return finished_; })) return;
    // Still held up by its output: end it as the stop asked, with what it has written.
    win32::TerminateProcess(win32::GetCurrentProcess(), status_code(exit_status::done));
}
