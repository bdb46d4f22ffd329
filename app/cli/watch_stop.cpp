#include "watch_stop.h"

#include "console/console_events.h"
#include "console/exit_status.h"
#include "win32.h"

namespace {

using clock_type = watch_stop::clock_type;

// How long the main thread has, once the input is given back, to finish the
// watch itself: it looks every few milliseconds, unless a write holds it.
constexpr std::chrono::milliseconds OWN_END_GRACE{500};
constexpr std::chrono::milliseconds GIVEN_BACK_POLL{5};

std::mutex running_lock;
watch_stop* running = nullptr;

// Kept for the rest of the process: an event after the watch changes nothing.
void on_console_event(win32::DWORD /*ctrl_type*/) {
    const std::lock_guard<std::mutex> guard(running_lock);
    if (running != nullptr) running->request();
}

}  // namespace

watch_stop::watch_stop(std::function<void()> end, std::function<bool()> input_given_back,
                       clock_type::time_point deadline)
    : end_(std::move(end)), input_given_back_(std::move(input_given_back)), deadline_(deadline) {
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

clock_type::time_point watch_stop::deadline_after(const std::optional<double>& seconds) {
    return seconds ? clock_type::now() +
                         std::chrono::duration_cast<clock_type::duration>(std::chrono::duration<double>(*seconds))
                   : clock_type::time_point::max();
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

// Asleep until a stop or the deadline: one wait, no wake-up before.
void watch_stop::end_after_a_stop() {
    std::unique_lock<std::mutex> guard(lock_);
    const auto stop_or_finish = [this] { return requested_ || finished_; };
    if (deadline_ == clock_type::time_point::max()) {
        changed_.wait(guard, stop_or_finish);
    } else if (!changed_.wait_until(guard, deadline_, stop_or_finish)) {
        requested_ = true;
    }
    if (finished_) return;
    end_();
    while (!finished_ && !input_given_back_()) changed_.wait_for(guard, GIVEN_BACK_POLL);
    if (changed_.wait_for(guard, OWN_END_GRACE, [this] { return finished_; })) return;
    // Still held up by its output: end it as the stop asked, with what it has written.
    win32::TerminateProcess(win32::GetCurrentProcess(), status_code(exit_status::done));
}
