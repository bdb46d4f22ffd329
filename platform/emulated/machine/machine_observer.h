#pragma once
// What happens at the emulated machine's edge, told to whoever watches: the
// trace, the scenario's timed input, a test's records. Observers are called
// with the machine's lock held and must not call back into it.

#include <cstdint>
#include <string>
#include <vector>

#include "input_record.h"

namespace emulated {

struct file_open {
    std::string name;
    int slot;  // -1: the name is no slot's
    std::uint32_t desired_access;
    std::uint32_t share_mode;
    std::uint32_t creation_disposition;
    std::uint32_t flags_and_attributes;
    bool ok;
};

struct exchange {
    int slot;
    std::uint32_t code;
    std::vector<std::uint8_t> input;
    std::uint32_t output_size;
    bool ok;
};

struct key_open {
    std::string path;  // UTF-8, below HKEY_LOCAL_MACHINE
    std::uint32_t desired_access;
    std::int32_t status;
};

enum class stroke_step { held, received, sent, reached_system };

enum class handle_kind { device, event, key, device_set, window, service };

struct closed_handle {
    handle_kind kind;
    int slot;          // of a device or an event; -1 for none
    std::string path;  // of a key
};

// A call given a handle that is closed or was never given: on Windows its
// value may already name another object, so no run may let one pass unseen.
struct invalid_handle_use {
    std::string call;  // the Win32 name, e.g. "DeviceIoControl"
    std::uintptr_t handle;
};

class machine_observer {
public:
    virtual void file_opened(const file_open& /*open*/) {}
    virtual void event_made(int /*slot*/, bool /*ok*/) {}
    virtual void exchanged(const exchange& /*call*/) {}
    virtual void stroke_moved(stroke_step /*step*/, int /*slot*/, const input_record& /*stroke*/) {}
    virtual void filter_changed(int /*slot*/, std::uint16_t /*before*/, std::uint16_t /*after*/) {}
    virtual void key_opened(const key_open& /*open*/) {}
    virtual void handle_closed(const closed_handle& /*closed*/) {}
    virtual void message_box_shown(const std::u16string& /*caption*/, const std::u16string& /*text*/) {}
    // SetupDiGetClassDevsW made a set of `count` device instances.
    virtual void devices_listed(bool /*present_only*/, std::size_t /*count*/) {}
    // A device came to the slot or left it; the program's windows are told next.
    virtual void device_plugged(int /*slot*/, bool /*present*/) {}
    // The computer woke from sleep; the program's windows are told next.
    virtual void resumed() {}
    virtual void invalid_handle_used(const invalid_handle_use& /*use*/) {}

protected:
    ~machine_observer() = default;
};

}  // namespace emulated
