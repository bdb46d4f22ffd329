#include "input_schedule.h"

namespace emulated {

input_schedule::input_schedule(deliver_function deliver) : deliver_(std::move(deliver)) {}

input_schedule::~input_schedule() { stop(); }

void input_schedule::add(clock::time_point due, std::uint64_t generation, int slot, const input_record& stroke) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (stopping_) return;
    due_.emplace(due, item{generation, slot, stroke});
    if (!thread_.joinable()) thread_ = std::thread(&input_schedule::run, this);
    changed_.notify_one();
}

void input_schedule::clear() {
    std::lock_guard<std::mutex> guard(mutex_);
    due_.clear();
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
        const item ready = next->second;
        due_.erase(next);
        guard.unlock();
        deliver_(ready.generation, ready.slot, ready.stroke);
        guard.lock();
    }
}

}  // namespace emulated
