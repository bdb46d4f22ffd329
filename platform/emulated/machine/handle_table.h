#pragma once
// The emulated process's handle table. Values count up in steps of four as on
// Windows and are never reused, so a handle used after its close is always caught.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "win32.h"

namespace emulated {

// Manual-reset event; slot is the driver slot it was made for, or -1.
struct event_state {
    bool signalled = false;
    int slot = -1;
};

struct device_file {
    int slot;
};

struct open_key {
    std::string path;  // below HKEY_LOCAL_MACHINE, as opened
};

// A snapshot of the device instances SetupDiGetClassDevsW found: their paths
// below Enum, each with its class and the machine's number for it (DevInst).
struct device_info_set {
    struct member {
        std::u16string instance;
        win32::GUID class_guid;
        win32::DWORD devnode;
    };
    std::vector<member> members;
    std::vector<std::pair<win32::DWORD, std::size_t>> by_devnode;  // sorted: devnode, place in members
};

// A window of the program's own; the machine calls its procedure to report device changes.
struct program_window {
    win32::WNDPROC procedure;
};

// A handle of the service manager: the manager itself (no name) or one of its services.
struct service_manager_handle {
    std::optional<std::string> service;  // UTF-8, as the service manager names it
};

using handle_object = std::variant<device_file, std::shared_ptr<event_state>, open_key, device_info_set,
                                   program_window, service_manager_handle>;

class handle_table {
public:
    void* add(handle_object object);
    handle_object* find(const void* handle);
    // The object the handle named, or nothing if it was not open.
    std::optional<handle_object> remove(const void* handle);
    std::size_t size() const { return objects_.size(); }
    template <typename Visit>
    void for_each(Visit&& visit) const {
        for (const auto& [value, object] : objects_) visit(reinterpret_cast<void*>(value), object);
    }
    void clear() { objects_.clear(); }

private:
    std::map<std::uintptr_t, handle_object> objects_;
    std::uintptr_t next_ = 0x100;
};

}  // namespace emulated
