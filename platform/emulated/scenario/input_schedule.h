#pragma once
// The scenario's strokes that happen a while after a slot's filter is set:
// the first time a slot's filter goes from 0 to another word every such
// stroke of that slot is due, later only the repeating ones.

#include <array>
#include <functional>
#include <mutex>
#include <vector>

#include "machine/machine_observer.h"
#include "scenario.h"
#include "timed_calls.h"

namespace emulated {

class input_schedule final : public machine_observer {
public:
    // Called on the schedule's thread, with no lock of the schedule held.
    using deliver_function = std::function<void(int slot, const input_record& stroke)>;

    input_schedule(std::vector<scheduled_input> input, deliver_function deliver, timed_calls& calls);

    void filter_changed(int slot, std::uint16_t before, std::uint16_t after) override;

private:
    const std::vector<scheduled_input> input_;
    const deliver_function deliver_;
    timed_calls& calls_;
    std::mutex mutex_;
    std::array<bool, SLOT_COUNT> filter_seen_set_{};
};

}  // namespace emulated
