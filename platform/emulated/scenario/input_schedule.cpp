#include "input_schedule.h"

namespace emulated {

input_schedule::input_schedule(std::vector<scheduled_input> input, deliver_function deliver, timed_calls& calls)
    : input_(std::move(input)), deliver_(std::move(deliver)), calls_(calls) {}

void input_schedule::filter_changed(int slot, std::uint16_t before, std::uint16_t after) {
    if (before != 0 || after == 0) return;
    std::lock_guard<std::mutex> guard(mutex_);
    bool& seen = filter_seen_set_[static_cast<std::size_t>(slot)];
    const bool first_time = !seen;
    seen = true;
    const auto now = timed_calls::clock::now();
    for (const scheduled_input& entry : input_) {
        if (entry.slot != slot || !entry.after_filter_ms || !(first_time || entry.repeat)) continue;
        calls_.add(now + std::chrono::milliseconds(*entry.after_filter_ms),
                   [this, slot, stroke = entry.stroke] { deliver_(slot, stroke); });
    }
}

}  // namespace emulated
