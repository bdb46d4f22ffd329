#include "timed_calls.h"

namespace emulated {

timed_calls::~timed_calls() { stop(); }

void timed_calls::add(clock::time_point due, std::function<void()> call) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (stopping_) return;
    due_.emplace(due, std::move(call));
    if (!thread_.joinable()) thread_ = std::thread(&timed_calls::run, this);
    changed_.notify_one();
}

void timed_calls::stop() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
        due_.clear();
        changed_.notify_one();
    }
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void timed_calls::run() {
    std::unique_lock<std::mutex> guard(mutex_);
    while (!stopping_) {
        if (due_.empty()) {
            changed_.wait(guard);
            continue;
        }
        const auto next = due_.begin();
        // A copy: the wait reads its time again on waking, when stop may have cleared the call.
        const clock::time_point due = next->first;
        if (clock::now() < due) {
            changed_.wait_until(guard, due);
            continue;
        }
        const std::function<void()> call = std::move(next->second);
        due_.erase(next);
        guard.unlock();
        call();
        guard.lock();
    }
}

}  // namespace emulated
