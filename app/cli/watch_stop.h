#pragma once
// What stops a watch for scripts from outside its loop: a console event
// (Ctrl+C or Ctrl+Break, its console closed; on the emulated machine SIGINT,
// SIGQUIT, SIGTERM or SIGHUP) or the end of its time. Either wakes the
// watch's listener at once, which clears the filters and passes on what is
// held, even while the output waits for a slow reader. Once it has, the
// process ends within half a second, with status 0, whatever its output
// does: a paused terminal or a pipe nobody reads must not keep it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class watch_session;

class watch_stop {
public:
    // One at a time, made once the session exists; `deadline` may be the clock's last moment.
    watch_stop(watch_session& session, std::chrono::steady_clock::time_point deadline);
    // After the watch's last output: its process ends the ordinary way.
    ~watch_stop();
    watch_stop(const watch_stop&) = delete;
    watch_stop& operator=(const watch_stop&) = delete;

    // A console event has come, or the time is up.
    bool requested();
    // From the console's thread.
    void request();

private:
    watch_session& session_;
    const std::chrono::steady_clock::time_point deadline_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool requested_ = false;
    bool finished_ = false;
    std::thread ender_;

    void end_after_a_stop();
};
