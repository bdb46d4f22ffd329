#pragma once
// One duration per iteration, reported as median and 99th percentile.

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

class latency_samples {
public:
    using duration = std::chrono::steady_clock::duration;

    // Also hands the duration to the benchmark as the iteration's manual time.
    void add(benchmark::State& state, duration sample);
    // Sets the counters median_ns and p99_ns.
    void report(benchmark::State& state);

private:
    std::vector<duration> samples_;
};
