#include "latency_samples.h"

#include <algorithm>

namespace {

double nanoseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

}  // namespace

void latency_samples::report(benchmark::State& state, const std::string& prefix) {
    if (samples_.empty()) return;
    std::sort(samples_.begin(), samples_.end());
    const std::size_t count = samples_.size();
    const std::size_t p99_rank = (count * 99 + 99) / 100;  // the smallest rank with 99 % at or below it
    state.counters[prefix + "median_ns"] = nanoseconds(samples_[count / 2]);
    state.counters[prefix + "p99_ns"] = nanoseconds(samples_[p99_rank - 1]);
}
