#include "interception.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "utf.h"

namespace {

// CTL_CODE(FILE_DEVICE_UNKNOWN, function, METHOD_BUFFERED, FILE_ANY_ACCESS)
constexpr win32::DWORD control_code(win32::DWORD function) { return (0x22u << 16) | (function << 2); }

constexpr win32::DWORD SET_PRECEDENCE_CODE = control_code(0x801);
constexpr win32::DWORD GET_PRECEDENCE_CODE = control_code(0x802);
constexpr win32::DWORD SET_FILTER_CODE = control_code(0x804);
constexpr win32::DWORD GET_FILTER_CODE = control_code(0x808);
constexpr win32::DWORD DEVICE_SET_EVENT_CODE = control_code(0x810);
constexpr win32::DWORD SEND_CODE = control_code(0x820);
constexpr win32::DWORD RECEIVE_CODE = control_code(0x840);
constexpr win32::DWORD GET_HWID_CODE = control_code(0x880);

static_assert(DEVICE_SET_EVENT_CODE == 0x222040 && GET_HWID_CODE == 0x222200);

template <typename Element, std::size_t N>
io_buffer buffer_of(std::array<Element, N>& storage, io_buffer::element kind) {
    return {storage.data(), static_cast<win32::DWORD>(sizeof(Element) * N), kind};
}

io_buffer buffer_of(byte_string& storage) {
    return {storage.data(), static_cast<win32::DWORD>(storage.size()), io_buffer::element::int8};
}

template <typename Element>
std::vector<std::int32_t> elements_as(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::int32_t> elements;
    elements.reserve(size / sizeof(Element));
    for (std::size_t i = 0; i < size / sizeof(Element); ++i) {
        Element value;
        std::memcpy(&value, bytes + i * sizeof(Element), sizeof(Element));
        elements.push_back(value);
    }
    return elements;
}

// A hardware-ID reply's kilobytes, sign-extended in one pass: no zeroing first.
template <>
std::vector<std::int32_t> elements_as<std::int8_t>(const std::uint8_t* bytes, std::size_t size) {
    const auto* values = reinterpret_cast<const std::int8_t*>(bytes);
    return std::vector<std::int32_t>(values, values + size);
}

std::vector<std::int32_t> elements_of(const io_buffer& buffer) {
    const auto* bytes = static_cast<const std::uint8_t*>(buffer.address);
    switch (buffer.kind) {
        case io_buffer::element::uint16:
            return elements_as<std::uint16_t>(bytes, buffer.size);
        case io_buffer::element::int32:
            return elements_as<std::int32_t>(bytes, buffer.size);
        case io_buffer::element::int8:
            break;
    }
    return elements_as<std::int8_t>(bytes, buffer.size);
}

template <typename Record>
std::unique_ptr<stroke> parse_raw_as(const byte_string& bytes) {
    return std::make_unique<Record>(Record::parse_raw(bytes));
}

template <typename Record>
bool is_exactly(const stroke& candidate) {
    return typeid(candidate) == typeid(Record);
}

const stroke_kind key_stroke_kind{key_stroke::fmt_raw.size, parse_raw_as<key_stroke>, is_exactly<key_stroke>};
const stroke_kind mouse_stroke_kind{mouse_stroke::fmt_raw.size, parse_raw_as<mouse_stroke>,
                                    is_exactly<mouse_stroke>};

std::string slot_file_name(int device_number) {
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\interception%02d", device_number);
    return name;
}

win32::HANDLE open_slot_file(int device_number) {
    const std::string name = slot_file_name(device_number);
    return win32::CreateFileA(name.c_str(), win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
}

win32::HANDLE create_manual_reset_event() { return win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr); }

void close_event(win32::HANDLE event) {
    if (event != nullptr) win32::CloseHandle(event);
}

// The read's outcome from its exchange; `room` is the buffer's size.
hardware_id_read read_of(win32::BOOL result, win32::DWORD error, std::int32_t returned, const std::uint8_t* buffer,
                         std::size_t room) {
    hardware_id_read read;
    if (result == 0) {
        const bool does_not_fit = error == static_cast<win32::DWORD>(win32::ERROR_INSUFFICIENT_BUFFER) ||
                                  error == static_cast<win32::DWORD>(win32::ERROR_MORE_DATA);
        read.how = does_not_fit ? hardware_id_read::outcome::too_long : hardware_id_read::outcome::failed;
        return read;
    }
    // The counter is the driver's word; never read past the buffer whatever it says.
    if (returned < 0 || static_cast<std::size_t>(returned) > room) return read;
    read.how = hardware_id_read::outcome::given;
    read.reply.assign(buffer, buffer + returned);
    return read;
}

void close_slot_handles(win32::HANDLE handle, win32::HANDLE event) {
    if (handle != win32::INVALID_HANDLE_VALUE) win32::CloseHandle(handle);
    close_event(event);
}

}  // namespace

const char* driver_failure_text(driver_failure kind) {
    switch (kind) {
        case driver_failure::cannot_create_device:
            return "Can't create device";
        case driver_failure::cannot_communicate:
            return "Can't communicate with driver";
        case driver_failure::cannot_wait:
            break;
    }
    return "Can't wait for the driver's events";
}

driver_error::driver_error(driver_failure kind, win32::DWORD windows_error, int slot)
    : std::runtime_error(driver_failure_text(kind)), kind(kind), windows_error(windows_error), slot(slot) {}

const driver_error* with_windows_error(const std::exception& error) {
    const auto* from_driver = dynamic_cast<const driver_error*>(&error);
    return from_driver == nullptr || from_driver->windows_error == 0 ? nullptr : from_driver;
}

// ---- device ----

std::int32_t device::_bytes_returned = 0;
std::array<std::uint8_t, 500> device::_c_byte_500{};
std::array<std::uint8_t, 1024> device::_c_byte_1024{};
std::array<std::uint8_t, 8192> device::_c_byte_8192{};
std::array<std::int32_t, 2> device::_c_int_2{};
std::array<std::uint16_t, 1> device::_c_ushort_1{};
std::array<std::int32_t, 1> device::_c_int_1{};

device::device(win32::HANDLE handle, win32::HANDLE event, bool is_keyboard)
    : is_keyboard(is_keyboard),
      _parser(is_keyboard ? &key_stroke_kind : &mouse_stroke_kind),
      _c_recv_buffer(_parser->raw_size, 0) {
    if (handle == win32::INVALID_HANDLE_VALUE || event == nullptr) {
        throw driver_error(driver_failure::cannot_create_device);
    }
    this->handle = handle;
    this->event = event;
    if (_device_set_event().result == 0) throw driver_error(driver_failure::cannot_communicate, win32::GetLastError());
}

void device::destroy() {
    if (handle != win32::INVALID_HANDLE_VALUE) win32::CloseHandle(handle);
    close_event(event);
}

device_io_result device::set_filter(std::uint32_t filter) {
    _c_ushort_1[0] = static_cast<std::uint16_t>(filter);
    return device_io_call(SET_FILTER_CODE, buffer_of(_c_ushort_1, io_buffer::element::uint16), io_buffer::none());
}

device_io_result device::get_filter() {
    return device_io_call(GET_FILTER_CODE, io_buffer::none(), buffer_of(_c_ushort_1, io_buffer::element::uint16));
}

device_io_result device::set_precedence(std::int64_t precedence) {
    _c_int_1[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(precedence));
    return device_io_call(SET_PRECEDENCE_CODE, buffer_of(_c_int_1, io_buffer::element::int32), io_buffer::none());
}

device_io_result device::get_precedence() {
    return device_io_call(GET_PRECEDENCE_CODE, io_buffer::none(), buffer_of(_c_int_1, io_buffer::element::int32));
}

byte_string device::get_HWID() {
    // A failed exchange need not write the counter (Wine leaves it as it was);
    // zeroed first, it can never pass off another slot's reply as this one's.
    _bytes_returned = 0;
    byte_string reply = std::move(*_get_HWID().data_bytes);
    // The counter is the driver's word; never read past the buffer whatever it says.
    reply.resize(static_cast<std::size_t>(std::clamp<std::int32_t>(_bytes_returned, 0, 500)));
    return reply;
}

device_io_result device::_get_HWID() {
    return device_io_call(GET_HWID_CODE, io_buffer::none(), buffer_of(_c_byte_500, io_buffer::element::int8));
}

hardware_id_read device::get_HWID_1024() { return read_HWID(_c_byte_1024.data(), _c_byte_1024.size()); }

hardware_id_read device::get_HWID_8192() { return read_HWID(_c_byte_8192.data(), _c_byte_8192.size()); }

// Straight into the shared buffer, as the raw stroke paths go: a refresh reads
// every slot twice, and an exchange's elements and whole-buffer copy would be
// kilobytes filled for a reply of a few hundred bytes.
hardware_id_read device::read_HWID(std::uint8_t* buffer, std::size_t room) {
    _bytes_returned = 0;
    auto* returned = reinterpret_cast<win32::DWORD*>(&_bytes_returned);
    const win32::BOOL result = win32::DeviceIoControl(handle, GET_HWID_CODE, nullptr, 0, buffer,
                                                      static_cast<win32::DWORD>(room), returned, nullptr);
    const win32::DWORD error = result == 0 ? win32::GetLastError() : 0;
    return read_of(result, error, _bytes_returned, buffer, room);
}

std::unique_ptr<stroke> device::receive() {
    const device_io_result read = _receive();
    if (read.result == 0) throw driver_error(driver_failure::cannot_communicate, win32::GetLastError());
    return _parser->parse_raw(*read.data_bytes);
}

device_io_result device::_receive() {
    return device_io_call(RECEIVE_CODE, io_buffer::none(), buffer_of(_c_recv_buffer));
}

void device::send(const stroke* record) {
    if (record == nullptr || !_parser->is_exactly(*record)) return;
    _send(*record);
}

device_io_result device::_send(const stroke& record) {
    const byte_string raw = record.data_raw();
    std::copy_n(raw.begin(), _c_recv_buffer.size(), _c_recv_buffer.begin());
    return device_io_call(SEND_CODE, buffer_of(_c_recv_buffer), io_buffer::none());
}

std::size_t device::receive_raw(std::uint8_t* record) {
    win32::DWORD returned = 0;
    if (win32::DeviceIoControl(handle, RECEIVE_CODE, nullptr, 0, record, static_cast<win32::DWORD>(raw_size()),
                               &returned, nullptr) == win32::FALSE) {
        throw driver_error(driver_failure::cannot_communicate, win32::GetLastError());
    }
    // Anything but a whole record is no stroke: never pass on part of one.
    return returned == raw_size() ? raw_size() : 0;
}

bool device::send_raw(const std::uint8_t* record) {
    win32::DWORD returned = 0;
    // The driver only reads the buffer it is given.
    return win32::DeviceIoControl(handle, SEND_CODE, const_cast<std::uint8_t*>(record),
                                  static_cast<win32::DWORD>(raw_size()), nullptr, 0, &returned,
                                  nullptr) != win32::FALSE;
}

namespace {

// release_input's own: the crash guard calls it once, so no two calls share them.
std::uint8_t released_record[interception::LARGEST_RAW_RECORD];
std::uint16_t no_filter = 0;
// A slot holds far fewer; the bound only ends a driver that never runs dry.
constexpr int MOST_STROKES_RELEASED = 65536;

// Only while the slot's event says it holds one: a read is never left waiting.
void pass_on_held(win32::HANDLE handle, win32::HANDLE event, win32::DWORD record_size) {
    for (int passed = 0; passed < MOST_STROKES_RELEASED; ++passed) {
        win32::DWORD returned = 0;
        if (win32::WaitForMultipleObjects(1, &event, win32::FALSE, 0) != win32::WAIT_OBJECT_0 ||
            win32::DeviceIoControl(handle, RECEIVE_CODE, nullptr, 0, released_record, record_size, &returned,
                                   nullptr) == win32::FALSE ||
            returned != record_size) {
            return;
        }
        win32::DeviceIoControl(handle, SEND_CODE, released_record, record_size, nullptr, 0, &returned, nullptr);
    }
}

}  // namespace

void device::release_input() noexcept {
    const auto record_size = static_cast<win32::DWORD>(raw_size());
    pass_on_held(handle, event, record_size);
    win32::DWORD returned = 0;
    win32::DeviceIoControl(handle, SET_FILTER_CODE, &no_filter, sizeof no_filter, nullptr, 0, &returned, nullptr);
    pass_on_held(handle, event, record_size);
}

device_io_result device::_device_set_event() {
    _c_int_2[0] = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(event));
    return device_io_call(DEVICE_SET_EVENT_CODE, buffer_of(_c_int_2, io_buffer::element::int32), io_buffer::none());
}

device_io_result device::device_io_call(win32::DWORD command, io_buffer inbuffer, io_buffer outbuffer) {
    return _device_io_control(command, inbuffer, outbuffer);
}

device_io_result device::_device_io_control(win32::DWORD command, io_buffer inbuffer, io_buffer outbuffer) {
    // The shared counter is a signed 32-bit integer; DWORD is its unsigned twin.
    auto* returned = reinterpret_cast<win32::DWORD*>(&_bytes_returned);
    device_io_result outcome;
    outcome.result = win32::DeviceIoControl(handle, command, inbuffer.address, inbuffer.size, outbuffer.address,
                                            outbuffer.size, returned, nullptr);
    if (outbuffer.present()) {
        const auto* bytes = static_cast<const std::uint8_t*>(outbuffer.address);
        outcome.data = elements_of(outbuffer);
        outcome.data_bytes = byte_string(bytes, bytes + outbuffer.size);
    }
    return outcome;
}

// ---- interception ----

interception::interception() {
    _c_events[MAX_DEVICES] = create_manual_reset_event();
    if (_c_events[MAX_DEVICES] == nullptr) {
        throw driver_error(driver_failure::cannot_create_device, win32::GetLastError());
    }
    try {
        for (int i = 0; i < MAX_DEVICES; ++i) open_slot(i);
    } catch (...) {
        release_after_failure();
        throw;
    }
}

interception::~interception() {
    if (!_destroyed) _destroy_context();
}

void interception::open_slot(int device_number) {
    const win32::HANDLE handle = open_slot_file(device_number);
    // Taken before the next call can overwrite it.
    const win32::DWORD open_error = handle == win32::INVALID_HANDLE_VALUE ? win32::GetLastError() : 0;
    const win32::HANDLE event = create_manual_reset_event();
    const win32::DWORD event_error = event == nullptr ? win32::GetLastError() : 0;
    try {
        _context.emplace_back(handle, event, is_keyboard(device_number));
    } catch (const driver_error& error) {
        close_slot_handles(handle, event);
        // The device only sees that the open or the event failed; why was taken here.
        const win32::DWORD cause = error.windows_error != 0 ? error.windows_error
                                   : open_error != 0      ? open_error
                                                          : event_error;
        throw driver_error(error.kind, cause, device_number);
    } catch (...) {
        close_slot_handles(handle, event);
        throw;
    }
    _c_events[static_cast<std::size_t>(device_number)] = event;
}

void interception::release_after_failure() {
    for (device& slot : _context) slot.destroy();
    close_event(_c_events[MAX_DEVICES]);
}

int interception::wait(std::int32_t milliseconds) {
    const win32::DWORD result = win32::WaitForMultipleObjects(static_cast<win32::DWORD>(_c_events.size()),
                                                              _c_events.data(), win32::FALSE,
                                                              static_cast<win32::DWORD>(milliseconds));
    if (result < win32::WAIT_OBJECT_0 + MAX_DEVICES) return static_cast<int>(result - win32::WAIT_OBJECT_0);
    if (result == win32::WAIT_OBJECT_0 + MAX_DEVICES || result == win32::WAIT_TIMEOUT) return -1;
    throw driver_error(driver_failure::cannot_wait, win32::GetLastError());
}

void interception::interrupt_wait() { win32::SetEvent(_c_events[MAX_DEVICES]); }

void interception::resume_waits() { win32::ResetEvent(_c_events[MAX_DEVICES]); }

void interception::set_filter(device_predicate predicate, std::uint32_t filter) {
    bool refused = false;
    for (int i = 0; i < MAX_DEVICES; ++i) {
        if (predicate(i) && _context[static_cast<std::size_t>(i)].set_filter(filter).result == 0) refused = true;
    }
    if (refused) throw driver_error(driver_failure::cannot_communicate);
}

void interception::set_slot_filter(int device_number, std::uint32_t filter) {
    if (is_invalid(device_number)) return;
    if (_context[static_cast<std::size_t>(device_number)].set_filter(filter).result == 0) {
        throw driver_error(driver_failure::cannot_communicate, win32::GetLastError());
    }
}

std::u16string interception::get_HWID(int device_number) {
    const byte_string reply = hardware_id_reply(device_number).reply;
    return utf::decode_utf16_strict(reply.data(), reply.size()).value_or(std::u16string());
}

hardware_id_read interception::hardware_id_reply(int device_number) {
    if (is_invalid(device_number)) return {};
    device& slot = _context[static_cast<std::size_t>(device_number)];
    hardware_id_read read = slot.get_HWID_1024();
    if (read.how == hardware_id_read::outcome::too_long) read = slot.get_HWID_8192();
    return read;
}

std::unique_ptr<stroke> interception::receive(int device_number) {
    if (is_invalid(device_number)) return nullptr;
    return _context[static_cast<std::size_t>(device_number)].receive();
}

void interception::send(int device_number, const stroke* record) {
    if (is_invalid(device_number)) return;
    _context[static_cast<std::size_t>(device_number)].send(record);
}

std::size_t interception::receive_raw(int device_number, std::uint8_t* record) {
    if (is_invalid(device_number)) return 0;
    return _context[static_cast<std::size_t>(device_number)].receive_raw(record);
}

bool interception::send_raw(int device_number, const std::uint8_t* record, std::size_t size) {
    if (is_invalid(device_number)) return false;
    device& slot = _context[static_cast<std::size_t>(device_number)];
    return size == slot.raw_size() && slot.send_raw(record);
}

bool interception::any_slot_opens() {
    for (int i = 0; i < MAX_DEVICES; ++i) {
        const win32::HANDLE file = open_slot_file(i);
        if (file == win32::INVALID_HANDLE_VALUE) continue;
        win32::CloseHandle(file);
        return true;
    }
    return false;
}

bool interception::is_keyboard(int device_number) {
    const long long next = static_cast<long long>(device_number) + 1;
    return next > 0 && next <= MAX_KEYBOARD;
}

bool interception::is_mouse(int device_number) {
    const long long next = static_cast<long long>(device_number) + 1;
    return next > MAX_KEYBOARD && next <= MAX_KEYBOARD + MAX_MOUSE;
}

bool interception::is_invalid(int device_number) {
    const long long next = static_cast<long long>(device_number) + 1;
    return next <= 0 || next > MAX_KEYBOARD + MAX_MOUSE;
}

void interception::release_input() noexcept {
    if (_destroyed.load()) return;
    for (device& slot : _context) slot.release_input();
}

void interception::_destroy_context() {
    _destroyed = true;
    for (device& slot : _context) slot.destroy();
    close_event(_c_events[MAX_DEVICES]);
}
