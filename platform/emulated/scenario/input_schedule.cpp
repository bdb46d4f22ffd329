#include "input_schedule.h"

namespace emulated {

input_schedule::input_schedule(std::vector<scheduled_input> input, deliver_function deliver)
    : input_(std::move(input)), deliver_(std::move(deliver)) {}

input_schedule::~input_schedule() { stop(); }

void input_schedule::filter_changed(int slot, std::uint16_t before, std::uint16_t after) {
    if (before != 0 || after == 0) return;
    std::lock_guard<std::mutex> guard(mutex_);
    bool& seen = filter_seen_set_[static_cast<std::size_t>(slot)];
    const bool first_time = !seen;
    seen = true;
    if (stopping_) return;
    const auto now = clock::now();
    bool added = false;
    for (const scheduled_input& entry : input_) {
        if (entry.slot != slot || !entry.after_filter_ms || !(first_time || entry.repeat)) continue;
        due_.emplace(now + std::chrono::milliseconds(*entry.after_filter_ms), due_stroke{slot, entry.stroke});
        added = true;
    }
    if (!added) return;
    if (!thread_.joinable()) thread_ = std::thread(&input_schedule::run, this);
    changed_.notify_one();
}

void input_schedule::stop() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
        due_.clear();
        changed_.notify_one();
    }
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void input_schedule::run() {
    std::unique_lock<std::mutex> guard(mutex_);
    while (!stopping_) {
        if (due_.empty()) {
            changed_.wait(guard);
            continue;
        }
        const auto next = due_.begin();
        if (clock::now() < next->first) {
            changed_.wait_until(guard, next->first);
            continue;
        }
        const due_stroke ready = next->second;
        due_.erase(next);
        guard.unlock();
        deliver_(ready.slot, ready.stroke);
        guard.lock();
    }
}

}  // namespace emulated
