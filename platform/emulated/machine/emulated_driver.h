#pragma once
// The Interception driver as the program meets it: twenty slots, each with a
// filter word, a precedence, the event the program handed over, a queue of
// held strokes and a hardware-ID reply. Every exchange is one synchronous
// METHOD_BUFFERED control call. The caller serialises all calls.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "handle_table.h"
#include "input_record.h"
#include "machine_description.h"

namespace emulated {

// What the driver makes happen at the machine's edge.
class driver_listener {
public:
    virtual void held(int slot, const input_record& stroke) = 0;
    virtual void received(int slot, const input_record& stroke) = 0;
    virtual void sent(int slot, const input_record& stroke) = 0;
    virtual void reached_system(int slot, const input_record& stroke) = 0;
    virtual void filter_changed(int slot, std::uint16_t before, std::uint16_t after) = 0;
    virtual void events_changed() = 0;

protected:
    ~driver_listener() = default;
};

struct control_call {
    int slot;
    std::uint32_t code;
    const std::uint8_t* in;
    std::uint32_t in_size;
    std::uint8_t* out;
    std::uint32_t out_size;
};

struct control_outcome {
    bool ok;
    std::uint32_t bytes_returned;
    std::int32_t error;  // Windows error code when not ok
};

class emulated_driver {
public:
    static constexpr std::uint32_t IOCTL_SET_PRECEDENCE = 0x222004;
    static constexpr std::uint32_t IOCTL_GET_PRECEDENCE = 0x222008;
    static constexpr std::uint32_t IOCTL_SET_FILTER = 0x222010;
    static constexpr std::uint32_t IOCTL_GET_FILTER = 0x222020;
    static constexpr std::uint32_t IOCTL_SET_EVENT = 0x222040;
    static constexpr std::uint32_t IOCTL_WRITE = 0x222080;
    static constexpr std::uint32_t IOCTL_READ = 0x222100;
    static constexpr std::uint32_t IOCTL_GET_HARDWARE_ID = 0x222200;

    emulated_driver(const machine_description& machine, driver_listener& listener);

    // The slot named by \\.\interceptionNN, NN 00 to 19 in any case, or -1.
    static int slot_of_device_name(const char* name);

    // The event to signal comes from the caller's handle table.
    control_outcome control(const control_call& call, handle_table& handles);

    // A stroke the user makes on the slot: held if the filter matches, else passed on.
    void arrive(int slot, const input_record& stroke);

    std::uint16_t filter(int slot) const { return slots_[index(slot)].filter; }
    std::size_t held_count(int slot) const { return slots_[index(slot)].held.size(); }
    void set_hardware_id(int slot, std::vector<std::uint8_t> reply) { slots_[index(slot)].hardware_id = std::move(reply); }

    fault_set& faults() { return faults_; }

private:
    struct slot_state {
        std::uint16_t filter = 0;
        std::int32_t precedence = 0;
        std::shared_ptr<event_state> event;
        std::deque<input_record> held;
        std::vector<std::uint8_t> hardware_id;
    };

    std::array<slot_state, SLOT_COUNT> slots_;
    fault_set faults_;
    driver_listener& listener_;

    static std::size_t index(int slot) { return static_cast<std::size_t>(slot); }
    static bool is_keyboard_slot(int slot) { return slot < KEYBOARD_SLOTS; }
    static std::size_t stroke_size(int slot);

    control_outcome set_event(const control_call& call, handle_table& handles);
    control_outcome set_filter(const control_call& call);
    control_outcome write(const control_call& call);
    control_outcome read(const control_call& call);
    control_outcome hardware_id(const control_call& call);
    void update_event(slot_state& slot);
};

}  // namespace emulated
