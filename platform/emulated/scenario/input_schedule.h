#pragma once
// The scenario's strokes that happen a while after a slot's filter is set:
// the first time a slot's filter goes from 0 to another word every such
// stroke of that slot is due, later only the repeating ones. One thread
// sleeps until the next is due and hands it to the machine.

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "machine/machine_observer.h"
#include "scenario.h"

namespace emulated {

class input_schedule final : public machine_observer {
public:
    using clock = std::chrono::steady_clock;
    // Called on the schedule's thread, with no lock of the schedule held.
    using deliver_function = std::function<void(int slot, const input_record& stroke)>;

    input_schedule(std::vector<scheduled_input> input, deliver_function deliver);
    ~input_schedule();
    input_schedule(const input_schedule&) = delete;
    input_schedule& operator=(const input_schedule&) = delete;

    void filter_changed(int slot, std::uint16_t before, std::uint16_t after) override;
    // Ends the thread, waiting for a delivery under way; later strokes are dropped.
    void stop();

private:
    struct due_stroke {
        int slot;
        input_record stroke;
    };

    const std::vector<scheduled_input> input_;
    const deliver_function deliver_;
    std::array<bool, SLOT_COUNT> filter_seen_set_{};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<clock::time_point, due_stroke> due_;
    bool stopping_ = false;
    std::thread thread_;

    void run();
};

}  // namespace emulated
