#include "recorder.h"

#include <algorithm>

#include "machine/computer.h"

namespace emulated {

recorder::recorder() { computer::instance().watch(*this); }

recorder::~recorder() { computer::instance().unwatch(*this); }

std::vector<file_open> recorder::opens() const {
    std::lock_guard<std::mutex> guard(lock_);
    return opens_;
}

std::vector<exchange> recorder::exchanges() const {
    std::lock_guard<std::mutex> guard(lock_);
    return exchanges_;
}

std::vector<key_open> recorder::key_opens() const {
    std::lock_guard<std::mutex> guard(lock_);
    return key_opens_;
}

std::vector<delivered_input> recorder::system_input() const {
    std::lock_guard<std::mutex> guard(lock_);
    return system_input_;
}

std::vector<invalid_handle_use> recorder::invalid_handle_uses() const {
    std::lock_guard<std::mutex> guard(lock_);
    return invalid_handle_uses_;
}

std::size_t recorder::device_listings() const {
    std::lock_guard<std::mutex> guard(lock_);
    return device_listings_;
}

void recorder::forget() {
    std::lock_guard<std::mutex> guard(lock_);
    opens_.clear();
    exchanges_.clear();
    key_opens_.clear();
    system_input_.clear();
    held_ = 0;
    device_listings_ = 0;
    plugs_ = 0;
}

std::optional<std::chrono::steady_clock::time_point> recorder::wait_for_system_input(
    std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> guard(lock_);
    if (count == 0 || !something_came_.wait_for(guard, limit, [&] { return system_input_.size() >= count; })) {
        return std::nullopt;
    }
    return system_input_[count - 1].at;
}

bool recorder::wait_for_held(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> guard(lock_);
    return something_came_.wait_for(guard, limit, [&] { return held_ >= count; });
}

void recorder::file_opened(const file_open& open) {
    std::lock_guard<std::mutex> guard(lock_);
    opens_.push_back(open);
}

void recorder::exchanged(const exchange& call) {
    std::lock_guard<std::mutex> guard(lock_);
    exchanges_.push_back(call);
}

void recorder::key_opened(const key_open& open) {
    std::lock_guard<std::mutex> guard(lock_);
    key_opens_.push_back(open);
}

bool recorder::wait_for_plugs(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> guard(lock_);
    return something_came_.wait_for(guard, limit, [&] { return plugs_ >= count; });
}

void recorder::device_plugged(int /*slot*/, bool /*present*/) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        ++plugs_;
    }
    something_came_.notify_all();
}

void recorder::invalid_handle_used(const invalid_handle_use& use) {
    std::lock_guard<std::mutex> guard(lock_);
    invalid_handle_uses_.push_back(use);
}

void recorder::devices_listed(bool /*present_only*/, std::size_t /*count*/) {
    std::lock_guard<std::mutex> guard(lock_);
    ++device_listings_;
}

void recorder::stroke_moved(stroke_step step, int slot, const input_record& stroke) {
    if (step == stroke_step::sent) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        std::deque<held_stroke>& held_now = held_now_[static_cast<std::size_t>(slot)];
        std::vector<input_record>& taken = taken_as_filter_cleared_[static_cast<std::size_t>(slot)];
        switch (step) {
            case stroke_step::held:
                ++held_;
                held_now.push_back({stroke, false});
                break;
            case stroke_step::received: {
                // The oldest, unless the recorder saw strokes of a machine replaced since.
                const auto it = std::find_if(held_now.begin(), held_now.end(),
                                             [&](const held_stroke& held) { return held.stroke == stroke; });
                if (it == held_now.end()) return;
                if (it->as_filter_cleared) taken.push_back(stroke);
                held_now.erase(it);
                return;
            }
            case stroke_step::sent:
            case stroke_step::reached_system: {
                const auto it = std::find(taken.begin(), taken.end(), stroke);
                const bool late = it != taken.end();
                if (late) taken.erase(it);
                system_input_.push_back({slot, stroke, std::chrono::steady_clock::now(), late});
                break;
            }
        }
    }
    something_came_.notify_all();
}

void recorder::filter_changed(int slot, std::uint16_t before, std::uint16_t after) {
    if (before == 0 || after != 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    for (held_stroke& held : held_now_[static_cast<std::size_t>(slot)]) held.as_filter_cleared = true;
}

}  // namespace emulated
