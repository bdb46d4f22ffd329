#pragma once
// What stops --watch-devices from outside its event loop, as --watch is
// stopped: a console event (Ctrl+C or Ctrl+Break, its console closed; on the
// emulated machine SIGINT, SIGQUIT, SIGTERM or SIGHUP) or the end of its time.
// Either ends the loop from a thread of its own; the process then ends within
// half a second, with status 0, whatever its output does: a paused terminal
// or a pipe nobody reads must not keep it.

#include <QEventLoop>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class device_watch_stop {
public:
    // One at a time, made before the loop runs; `deadline` may be the clock's last moment.
    device_watch_stop(QEventLoop& loop, std::chrono::steady_clock::time_point deadline);
    // After the watch's last output: its process ends the ordinary way.
    ~device_watch_stop();
    device_watch_stop(const device_watch_stop&) = delete;
    device_watch_stop& operator=(const device_watch_stop&) = delete;

    // A console event has come, or the time is up.
    bool requested();
    // From the console's thread.
    void request();

private:
    QEventLoop& loop_;
    const std::chrono::steady_clock::time_point deadline_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool requested_ = false;
    bool finished_ = false;
    std::thread ender_;

    void end_after_a_stop();
};
