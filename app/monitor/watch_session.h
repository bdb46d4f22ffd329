#pragma once
// One watch of some slots through the process's driver context: a thread of
// its own has the driver hold every stroke of those slots, sends each straight
// back to its slot, and only then copies its raw record into a ring for a
// reader (the monitor window, or the lines of a watch for scripts). Nothing
// stands between a stroke and its send: no lock, no allocation, no output.
// A stroke the driver refuses to take back ends the watch, as a failed read
// does: it is lost, and must not be counted as passed on. Whichever way the
// watch ends, every filter is cleared and every held stroke passed on before
// its thread ends.

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "interception.h"
#include "stroke_ring.h"

class watch_session {
public:
    static constexpr std::size_t RING_CAPACITY = 8192;

    // Slots outside 0-19 are left out.
    explicit watch_session(std::vector<int> slots, std::size_t ring_capacity = RING_CAPACITY);
    // Stops a watch still running.
    ~watch_session();
    watch_session(const watch_session&) = delete;
    watch_session& operator=(const watch_session&) = delete;

    // Starts the listening thread; once only.
    void start();
    // Wakes the listening thread and joins it: afterwards the filters are
    // clear, nothing is held, and the context's later waits wait again. Any
    // thread but the listening one; at once for a watch that has ended.
    void stop();

    // The listening thread has done all it will: a stop, or a failure.
    bool ended() const { return ended_.load(std::memory_order_acquire); }
    // What failed when a filter, wait, read or send did; nothing otherwise. Read once ended().
    const std::optional<driver_failure>& failure() const { return failure_; }
    // Strokes taken and passed on so far, dropped ones included.
    std::uint64_t seen() const { return seen_.load(std::memory_order_relaxed); }

    const std::vector<int>& watched_slots() const { return slots_; }
    stroke_ring& strokes() { return ring_; }

private:
    std::vector<int> slots_;
    stroke_ring ring_;
    std::thread listener_;
    std::atomic<bool> stopping_{false};  // the wake event alone loses to a slot that never runs dry
    std::atomic<bool> ended_{false};
    std::atomic<std::uint64_t> seen_{0};
    std::optional<driver_failure> failure_;

    void run();
    void listen();
};
