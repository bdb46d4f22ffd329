#pragma once
// What stops a watch for scripts (--watch, --watch-devices) from outside its
// loop: a console event (Ctrl+C or Ctrl+Break, its console closed; on the
// emulated machine SIGINT, SIGQUIT, SIGTERM or SIGHUP) or the end of its time.
// Either asks the watch to end at once, from a thread of its own, even while
// its output waits for a slow reader; a watch of the driver's input then
// clears the filters and passes on what is held. Once that is done the
// process ends within half a second, with status 0, whatever its output
// does: a paused terminal or a pipe nobody reads must not keep it.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class watch_stop {
public:
    using clock_type = std::chrono::steady_clock;

    // One at a time, made before the watch starts. `end` asks the watch to
    // end; `input_given_back` says when nothing of the user's input is held
    // any more (always, for a watch that holds none), and the half second
    // starts then. `deadline` may be the clock's last moment.
    watch_stop(std::function<void()> end, std::function<bool()> input_given_back, clock_type::time_point deadline);
    // After the watch's last output: its process ends the ordinary way.
    ~watch_stop();
    watch_stop(const watch_stop&) = delete;
    watch_stop& operator=(const watch_stop&) = delete;

    // `seconds` from now, or without them the clock's last moment.
    static clock_type::time_point deadline_after(const std::optional<double>& seconds);

    // A console event has come, or the time is up.
    bool requested();
    // From the console's thread.
    void request();

private:
    const std::function<void()> end_;
    const std::function<bool()> input_given_back_;
    const clock_type::time_point deadline_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool requested_ = false;
    bool finished_ = false;
    std::thread ender_;

    void end_after_a_stop();
};
