#pragma once
// Durations of one kind, summed up as median and 99th percentile.

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

class latency_samples {
public:
    using duration = std::chrono::steady_clock::duration;

    void add(duration sample) { samples_.push_back(sample); }
    // Sets the counters <prefix>median_ns and <prefix>p99_ns.
    void report(benchmark::State& state, const std::string& prefix = "");

private:
    std::vector<duration> samples_;
};

// Times one call.
template <typename Call>
latency_samples::duration time_of(Call&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::steady_clock::now() - start;
}
