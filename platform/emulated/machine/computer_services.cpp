// The machine's service manager: the scenario's services and their states.
// Its handles are entries of the machine's table but no kernel objects, as
// on Windows: CloseServiceHandle closes them, CloseHandle refuses them.
#include <algorithm>
#include <cstring>

#include "computer.h"
#include "utf.h"

namespace emulated {

namespace {

constexpr win32::LONG ERROR_INVALID_LEVEL = 124;
constexpr win32::DWORD ERROR_SERVICE_NEVER_STARTED = 1077;
constexpr win32::DWORD SERVICE_ACCEPT_STOP_AND_SHUTDOWN = 0x5;

std::string folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return name;
}

}  // namespace

win32::SC_HANDLE computer::open_service_manager(const win32::WCHAR* machine_name, const win32::WCHAR* database_name) {
    std::lock_guard<std::mutex> guard(lock_);
    // The local machine's active database only: all the program asks for.
    if ((machine_name != nullptr && machine_name[0] != u'\0') || (database_name != nullptr && database_name[0] != u'\0')) {
        fail_with(win32::ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<win32::SC_HANDLE>(kernel_.handles().add(service_manager_handle{}));
}

win32::SC_HANDLE computer::open_service(win32::SC_HANDLE manager, const win32::WCHAR* name) {
    std::lock_guard<std::mutex> guard(lock_);
    const handle_object* found = kernel_.handles().find(manager);
    const auto* open = found == nullptr ? nullptr : std::get_if<service_manager_handle>(found);
    if (open == nullptr || open->service) {
        if (found == nullptr) tell_invalid_handle("OpenServiceW", manager);
        fail_with(win32::ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (name == nullptr) {
        fail_with(win32::ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string wanted = folded(utf::utf8_from_utf16(name));
    for (const auto& [service, state] : description_.services) {
        if (folded(service) == wanted && state != service_state::absent) {
            return static_cast<win32::SC_HANDLE>(kernel_.handles().add(service_manager_handle{service}));
        }
    }
    fail_with(win32::ERROR_SERVICE_DOES_NOT_EXIST);
    return nullptr;
}

win32::BOOL computer::query_service_status(win32::SC_HANDLE service, int level, win32::BYTE* buffer,
                                           win32::DWORD size, win32::DWORD* needed) {
    std::lock_guard<std::mutex> guard(lock_);
    const handle_object* found = kernel_.handles().find(service);
    const auto* open = found == nullptr ? nullptr : std::get_if<service_manager_handle>(found);
    if (open == nullptr || !open->service) {
        if (found == nullptr) tell_invalid_handle("QueryServiceStatusEx", service);
        fail_with(win32::ERROR_INVALID_HANDLE);
        return win32::FALSE;
    }
    if (level != win32::SC_STATUS_PROCESS_INFO) {
        fail_with(ERROR_INVALID_LEVEL);
        return win32::FALSE;
    }
    if (needed == nullptr) {
        fail_with(win32::ERROR_INVALID_PARAMETER);
        return win32::FALSE;
    }
    *needed = sizeof(win32::SERVICE_STATUS_PROCESS);
    if (buffer == nullptr || size < sizeof(win32::SERVICE_STATUS_PROCESS)) {
        fail_with(win32::ERROR_INSUFFICIENT_BUFFER);
        return win32::FALSE;
    }
    const auto state = description_.services.find(*open->service);
    win32::SERVICE_STATUS_PROCESS status{};
    status.dwServiceType = win32::SERVICE_KERNEL_DRIVER;
    // As Wine's service manager answers for a kernel driver that runs, and for one that never started.
    const bool running = state != description_.services.end() && state->second == service_state::running;
    status.dwCurrentState = running ? win32::SERVICE_RUNNING : win32::SERVICE_STOPPED;
    status.dwControlsAccepted = running ? SERVICE_ACCEPT_STOP_AND_SHUTDOWN : 0;
    status.dwWin32ExitCode = running ? 0 : ERROR_SERVICE_NEVER_STARTED;
    std::memcpy(buffer, &status, sizeof status);
    return win32::TRUE;
}

win32::BOOL computer::close_service_handle(win32::SC_HANDLE handle) {
    std::lock_guard<std::mutex> guard(lock_);
    const handle_object* found = kernel_.handles().find(handle);
    if (found == nullptr || !std::holds_alternative<service_manager_handle>(*found)) {
        if (found == nullptr) tell_invalid_handle("CloseServiceHandle", handle);
        fail_with(win32::ERROR_INVALID_HANDLE);
        return win32::FALSE;
    }
    kernel_.handles().remove(handle);
    tell([&](machine_observer& observer) { observer.handle_closed({handle_kind::service, -1, {}}); });
    return win32::TRUE;
}

}  // namespace emulated
