#pragma once
// Calls made at their times on a thread of their own: the scenario's strokes
// and device changes that happen a while after something.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace emulated {

class timed_calls {
public:
    using clock = std::chrono::steady_clock;

    timed_calls() = default;
    ~timed_calls();
    timed_calls(const timed_calls&) = delete;
    timed_calls& operator=(const timed_calls&) = delete;

    // Made on the thread, with no lock of this object held.
    void add(clock::time_point due, std::function<void()> call);
    // Ends the thread, waiting for a call under way; later calls are dropped.
    void stop();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<clock::time_point, std::function<void()>> due_;
    bool stopping_ = false;
    std::thread thread_;

    void run();
};

}  // namespace emulated
