#pragma once
// Two fixed CPUs for a measured wake-up: one for the thread that sleeps in its
// wait, one for the thread that wakes it. A wake-up costs a few microseconds
// when the sleeper's CPU is still polling and tens when it must be woken from
// idle, and where a new thread lands is up to the scheduler: left to it, whole
// blocks of samples came out ten times faster or slower than others.

#include <sched.h>

class cpu_placement {
public:
    // The first two CPUs the process may use; one CPU serves both when it has only one.
    cpu_placement();
    // The calling thread may use all of them again.
    ~cpu_placement();
    cpu_placement(const cpu_placement&) = delete;
    cpu_placement& operator=(const cpu_placement&) = delete;

    // Runs start on the listener's CPU, so that the thread it starts stays
    // there, then moves the calling thread to the other CPU.
    template <typename Start>
    void start_listener(Start start) {
        run_on(listener_);
        start();
        run_on(user_);
    }

    // Moves the calling thread to a third CPU, away from both; to the user's when there is none.
    void run_on_spare() const { run_on(spare_); }

private:
    cpu_set_t allowed_{};
    int listener_ = 0;
    int user_ = 0;
    int spare_ = 0;

    int nth_allowed(int n) const;
    static void run_on(int cpu);
};
