#pragma once
// The scenario's strokes that happen a while after a slot's filter is set: one
// thread sleeps until the next is due and hands it to the machine.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "input_record.h"

namespace emulated {

class input_schedule {
public:
    using clock = std::chrono::steady_clock;
    // Called on the schedule's thread, with no lock of the schedule held.
    using deliver_function = std::function<void(std::uint64_t generation, int slot, const input_record& stroke)>;

    explicit input_schedule(deliver_function deliver);
    ~input_schedule();
    input_schedule(const input_schedule&) = delete;
    input_schedule& operator=(const input_schedule&) = delete;

    void add(clock::time_point due, std::uint64_t generation, int slot, const input_record& stroke);
    void clear();
    // Ends the thread; later additions are dropped.
    void stop();

private:
    struct item {
        std::uint64_t generation;
        int slot;
        input_record stroke;
    };

    deliver_function deliver_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<clock::time_point, item> due_;
    bool stopping_ = false;
    std::thread thread_;

    void run();
};

}  // namespace emulated
