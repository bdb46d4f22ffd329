#pragma once
// The program's own client of the Interception driver: one I/O channel per
// device slot (device) and the context that owns all twenty slots (interception).

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "stroke.h"
#include "win32.h"

constexpr int MAX_DEVICES = 20;
constexpr int MAX_KEYBOARD = 10;
constexpr int MAX_MOUSE = 10;

// Why the driver could not be used. Each kind has one fixed text, which the
// user reads: "Can't create device", "Can't communicate with driver" and
// "Can't wait for the driver's events".
enum class driver_failure {
    cannot_create_device,  // a slot's file or event could not be had
    cannot_communicate,    // the driver refused an exchange
    cannot_wait,           // waiting on the slots' events failed
};

// The fixed text of a kind of failure.
const char* driver_failure_text(driver_failure kind);

// Raised when a slot is bound, a filter is given, a wait fails or a stroke cannot be read.
class driver_error : public std::runtime_error {
public:
    explicit driver_error(driver_failure kind, win32::DWORD windows_error = 0, int slot = -1);

    driver_failure kind;
    // GetLastError of the call that failed, 0 when none is known: it tells a
    // driver that is not installed from one that refuses access.
    win32::DWORD windows_error;
    // The slot whose file, event or handshake failed, all below it bound; -1 when no slot's did.
    int slot;
};

// The error as a driver_error that carries a Windows error, or null.
const driver_error* with_windows_error(const std::exception& error);

struct device_io_result {
    win32::BOOL result = 0;                           // DeviceIoControl's return value
    std::optional<std::vector<std::int32_t>> data;    // the output buffer's elements: bytes, a 16- or a 32-bit word
    std::optional<byte_string> data_bytes;            // the whole output buffer
};

// A hardware-ID read: the reply whole, or why there is none.
struct hardware_id_read {
    enum class outcome {
        given,     // the driver's reply, whole; empty when the slot has no device
        too_long,  // the driver refused it for the buffer's size: a device is there, unread
        failed,    // the exchange failed for another reason
    };
    outcome how = outcome::failed;
    byte_string reply;  // empty unless given
};

// One exchange buffer: where it is, how big, and how its elements read back.
struct io_buffer {
    enum class element { int8, uint16, int32 };
    void* address = nullptr;
    win32::DWORD size = 0;
    element kind = element::int8;

    static io_buffer none() { return {}; }
    bool present() const { return address != nullptr; }
};

// The stroke record kind of a slot: what it receives and the only kind it sends.
struct stroke_kind {
    std::size_t raw_size;
    std::unique_ptr<stroke> (*parse_raw)(const byte_string& bytes);
    bool (*is_exactly)(const stroke& candidate);
};

class device {
public:
    // Exchange buffers shared by every slot of the process; nothing clears them.
    static std::int32_t _bytes_returned;
    static std::array<std::uint8_t, 500> _c_byte_500;
    static std::array<std::uint8_t, 1024> _c_byte_1024;
    static std::array<std::uint8_t, 8192> _c_byte_8192;
    static std::array<std::int32_t, 2> _c_int_2;
    static std::array<std::uint16_t, 1> _c_ushort_1;
    static std::array<std::int32_t, 1> _c_int_1;

    win32::HANDLE handle = nullptr;
    win32::HANDLE event = nullptr;
    bool is_keyboard;

    // Binds the slot: hands the event to the driver. Throws driver_error; on
    // failure the caller keeps both handles.
    device(win32::HANDLE handle, win32::HANDLE event, bool is_keyboard);

    void destroy();

    device_io_result set_filter(std::uint32_t filter);  // only the low 16 bits reach the driver
    device_io_result get_filter();
    device_io_result set_precedence(std::int64_t precedence);  // only the low 32 bits reach the driver
    device_io_result get_precedence();

    byte_string get_HWID();
    device_io_result _get_HWID();
    // The reply in a buffer of 1,024 bytes (the one kanata reads with) or of
    // 8 KiB: whole, or not at all. A driver fails a reply that does not fit
    // (with nothing, or with the part that fits): that is too_long, told apart
    // from any other failure, and no part is ever taken.
    hardware_id_read get_HWID_1024();
    hardware_id_read get_HWID_8192();

    // Throws driver_error when the driver fails the read; one that finds
    // nothing held succeeds and leaves the buffer as it stands.
    std::unique_ptr<stroke> receive();
    device_io_result _receive();

    // Does nothing for a stroke of the other kind, or for none.
    void send(const stroke* record);
    device_io_result _send(const stroke& record);

    // The listening path of a watch, which allocates nothing: one held
    // stroke's raw record read into `record` (raw_size() bytes), and a raw
    // record of this slot's kind sent. receive_raw returns the bytes read, 0
    // when nothing was held, and throws driver_error when the read fails;
    // send_raw returns false when the driver refused the record.
    std::size_t raw_size() const { return _parser->raw_size; }
    std::size_t receive_raw(std::uint8_t* record);
    bool send_raw(const std::uint8_t* record);

    // Passes on what the slot holds, clears its filter and passes on again,
    // through the slot's handle alone: nothing allocated, no lock, no throw,
    // so that it may run on a thread that crashed while others use the slot.
    // A failing call ends that step and the next one is tried.
    void release_input() noexcept;

    device_io_result _device_set_event();
    device_io_result _device_io_control(win32::DWORD command, io_buffer inbuffer, io_buffer outbuffer);

private:
    const stroke_kind* _parser;
    byte_string _c_recv_buffer;

    device_io_result device_io_call(win32::DWORD command, io_buffer inbuffer, io_buffer outbuffer);
    hardware_id_read read_HWID(std::uint8_t* buffer, std::size_t room);
};

using device_predicate = bool (*)(int device_number);

class interception {
public:
    // Opens and binds all twenty slots, or throws driver_error having closed
    // everything it opened.
    interception();
    // Releases the slots if _destroy_context was never called.
    ~interception();
    interception(const interception&) = delete;
    interception& operator=(const interception&) = delete;

    // The lowest slot with a held stroke, or -1 on time-out or interrupt_wait.
    // A wait that fails throws driver_error (CANT_WAIT): a listener must not
    // take a broken wait for the window's wake-up.
    int wait(std::int32_t milliseconds = -1);
    // Ends the current and every later wait with -1. Safe from any thread.
    void interrupt_wait();
    // Later waits wait again; call only once no wait runs.
    void resume_waits();

    // Gives filter to every slot the predicate names; throws driver_error when the
    // driver refused one, after trying all of them.
    void set_filter(device_predicate predicate, std::uint32_t filter);
    // One slot's filter; throws driver_error when the driver refused it. Does
    // nothing for an invalid number.
    void set_slot_filter(int device_number, std::uint32_t filter);

    // The whole reply (hardware_id_reply) decoded strictly as UTF-16
    // (utf::decode_utf16_strict), NUL characters kept; empty for an invalid
    // number or any failure.
    std::u16string get_HWID(int device_number);
    // The reply read whole: with 1,024 bytes of room, and again with 8 KiB
    // when it does not fit. A failed read for an invalid number.
    hardware_id_read hardware_id_reply(int device_number);

    // No stroke for an invalid number; throws driver_error when the read fails.
    std::unique_ptr<stroke> receive(int device_number);
    void send(int device_number, const stroke* record);

    // A slot's raw records, as device::receive_raw and send_raw; nothing is
    // read or sent for an invalid number. `record` holds 24 bytes, the larger
    // record; a keyboard slot uses 12 of them.
    static constexpr std::size_t LARGEST_RAW_RECORD = 24;
    std::size_t receive_raw(int device_number, std::uint8_t* record);
    bool send_raw(int device_number, const std::uint8_t* record, std::size_t size);

    // Whether any slot's file opens now; each one opened is closed at once.
    // Tells a driver that is not there from one that is there but fails.
    static bool any_slot_opens();

    static bool is_keyboard(int device_number);
    static bool is_mouse(int device_number);
    static bool is_invalid(int device_number);

    // device::release_input on every slot, for a crash guard: safe from any
    // thread while others use the context; once it is destroyed, nothing.
    void release_input() noexcept;

    void _destroy_context();

private:
    std::vector<device> _context;
    // Slot i's event at entry i; the last entry is the context's own wake event.
    std::array<win32::HANDLE, MAX_DEVICES + 1> _c_events{};
    std::atomic<bool> _destroyed{false};

    void open_slot(int device_number);
    void release_after_failure();
};
