#include "emulated_driver.h"

#include <cctype>
#include <cstring>
#include <string>

#include "filter_match.h"
#include "win32.h"

namespace emulated {

namespace {

// Windows' code for an unknown control code, which the program never sends.
constexpr std::int32_t ERROR_INVALID_FUNCTION = 1;
using win32::ERROR_GEN_FAILURE;
using win32::ERROR_INSUFFICIENT_BUFFER;
using win32::ERROR_INVALID_HANDLE;
using win32::ERROR_INVALID_PARAMETER;

control_outcome success(std::uint32_t bytes_returned = 0) { return {true, bytes_returned, 0}; }
control_outcome failure(std::int32_t error) { return {false, 0, error}; }

template <typename T>
T read_le(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(word));
}

template <typename T>
void write_le(std::uint8_t* bytes, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    }
}

}  // namespace

emulated_driver::emulated_driver(const machine_description& machine, driver_listener& listener)
    : faults_(machine.faults), listener_(listener) {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) slots_[index(slot)].hardware_id = machine.hardware_ids[index(slot)];
}

int emulated_driver::slot_of_device_name(const char* name) {
    static const std::string prefix = "\\\\.\\interception";
    if (name == nullptr) return -1;
    const std::string text(name);
    if (text.size() != prefix.size() + 2) return -1;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return -1;
    }
    const char tens = text[prefix.size()];
    const char ones = text[prefix.size() + 1];
    if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(ones))) return -1;
    const int slot = (tens - '0') * 10 + (ones - '0');
    return slot < SLOT_COUNT ? slot : -1;
}

std::size_t emulated_driver::stroke_size(int slot) {
    return is_keyboard_slot(slot) ? KEYBOARD_INPUT_SIZE : MOUSE_INPUT_SIZE;
}

control_outcome emulated_driver::control(const control_call& call, handle_table& handles) {
    // METHOD_BUFFERED: a buffer named with a size must exist.
    if ((call.in == nullptr && call.in_size != 0) || (call.out == nullptr && call.out_size != 0)) {
        return failure(ERROR_INVALID_PARAMETER);
    }
    slot_state& slot = slots_[index(call.slot)];
    switch (call.code) {
        case IOCTL_SET_PRECEDENCE:
            if (call.in_size < 4) return failure(ERROR_INVALID_PARAMETER);
            slot.precedence = read_le<std::int32_t>(call.in);
            return success();
        case IOCTL_GET_PRECEDENCE:
            if (call.out_size < 4) return failure(ERROR_INSUFFICIENT_BUFFER);
            write_le(call.out, slot.precedence);
            return success(4);
        case IOCTL_SET_FILTER:
            return set_filter(call);
        case IOCTL_GET_FILTER:
            if (call.out_size < 2) return failure(ERROR_INSUFFICIENT_BUFFER);
            write_le(call.out, slot.filter);
            return success(2);
        case IOCTL_SET_EVENT:
            return set_event(call, handles);
        case IOCTL_WRITE:
            return write(call);
        case IOCTL_READ:
            return read(call);
        case IOCTL_GET_HARDWARE_ID:
            return hardware_id(call);
        default:
            return failure(ERROR_INVALID_FUNCTION);
    }
}

control_outcome emulated_driver::set_event(const control_call& call, handle_table& handles) {
    if (faults_.handshake.count(call.slot) != 0) return failure(ERROR_GEN_FAILURE);
    if (call.in_size < 8) return failure(ERROR_INVALID_PARAMETER);
    // The handle travels as a 64-bit value, the way a 64-bit driver reads it.
    const auto value = static_cast<std::uintptr_t>(read_le<std::uint64_t>(call.in));
    handle_object* object = handles.find(reinterpret_cast<const void*>(value));
    auto* event = object == nullptr ? nullptr : std::get_if<std::shared_ptr<event_state>>(object);
    if (event == nullptr) return failure(ERROR_INVALID_HANDLE);
    slot_state& slot = slots_[index(call.slot)];
    slot.event = *event;
    update_event(slot);
    return success();
}

control_outcome emulated_driver::set_filter(const control_call& call) {
    if (faults_.filter.count(call.slot) != 0) return failure(ERROR_GEN_FAILURE);
    if (call.in_size < 2) return failure(ERROR_INVALID_PARAMETER);
    slot_state& slot = slots_[index(call.slot)];
    const std::uint16_t before = slot.filter;
    slot.filter = read_le<std::uint16_t>(call.in);
    listener_.filter_changed(call.slot, before, slot.filter);
    return success();
}

control_outcome emulated_driver::write(const control_call& call) {
    if (faults_.send.count(call.slot) != 0) return failure(ERROR_GEN_FAILURE);
    const std::size_t size = stroke_size(call.slot);
    if (call.in_size == 0 || call.in_size % size != 0) return failure(ERROR_INVALID_PARAMETER);
    for (std::size_t at = 0; at < call.in_size; at += size) {
        const input_record stroke =
            is_keyboard_slot(call.slot) ? keyboard_input_from(call.in + at) : mouse_input_from(call.in + at);
        listener_.sent(call.slot, stroke);
        listener_.reached_system(call.slot, stroke);
    }
    return success();
}

control_outcome emulated_driver::read(const control_call& call) {
    if (faults_.read.count(call.slot) != 0) return failure(ERROR_GEN_FAILURE);
    const std::size_t size = stroke_size(call.slot);
    if (call.out_size < size) return failure(ERROR_INSUFFICIENT_BUFFER);
    slot_state& slot = slots_[index(call.slot)];
    if (slot.held.empty()) return success(0);  // nothing held: nothing written
    const input_record stroke = slot.held.front();
    slot.held.pop_front();
    const std::vector<std::uint8_t> bytes = to_bytes(stroke);
    std::memcpy(call.out, bytes.data(), bytes.size());
    update_event(slot);
    listener_.received(call.slot, stroke);
    return success(static_cast<std::uint32_t>(bytes.size()));
}

control_outcome emulated_driver::hardware_id(const control_call& call) {
    if (faults_.hardware_id.count(call.slot) != 0) return failure(ERROR_GEN_FAILURE);
    const std::vector<std::uint8_t>& reply = slots_[index(call.slot)].hardware_id;
    if (reply.size() > call.out_size) return failure(ERROR_INSUFFICIENT_BUFFER);
    if (!reply.empty()) std::memcpy(call.out, reply.data(), reply.size());
    return success(static_cast<std::uint32_t>(reply.size()));
}

void emulated_driver::arrive(int slot_number, const input_record& stroke) {
    slot_state& slot = slots_[index(slot_number)];
    if (!filter_holds(slot.filter, is_keyboard_slot(slot_number) ? 1 : 0, to_bytes(stroke).data())) {
        listener_.reached_system(slot_number, stroke);
        return;
    }
    slot.held.push_back(stroke);
    listener_.held(slot_number, stroke);
    update_event(slot);
}

void emulated_driver::update_event(slot_state& slot) {
    if (!slot.event) return;
    const bool signalled = !slot.held.empty();
    if (slot.event->signalled == signalled) return;
    slot.event->signalled = signalled;
    listener_.events_changed();
}

}  // namespace emulated
