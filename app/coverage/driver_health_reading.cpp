#include "driver_health_reading.h"

#include <cstring>
#include <vector>

#include "image_path.h"
#include "inventory/registry_text.h"
#include "win32.h"

namespace {

const std::u16string SERVICES = u"SYSTEM\\CurrentControlSet\\Services\\";
const std::u16string CLASSES = u"SYSTEM\\CurrentControlSet\\Control\\Class\\";
// A version resource is a few kilobytes; anything past this is no version to trust.
constexpr win32::DWORD LARGEST_VERSION_RESOURCE = 1 << 20;

std::optional<std::uint32_t> read_registry_number(const std::u16string& key_path, const char16_t* value_name) {
    win32::HKEY key = nullptr;
    if (win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, key_path.c_str(), 0, win32::KEY_READ, &key) !=
        win32::ERROR_SUCCESS) {
        return std::nullopt;
    }
    win32::DWORD type = 0;
    win32::BYTE bytes[4] = {};
    win32::DWORD size = sizeof bytes;
    const win32::LONG status = win32::RegQueryValueExW(key, value_name, nullptr, &type, bytes, &size);
    win32::RegCloseKey(key);
    if (status != win32::ERROR_SUCCESS || type != win32::REG_DWORD || size != sizeof bytes) return std::nullopt;
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::u16string windows_directory() {
    std::vector<win32::WCHAR> buffer(win32::MAX_PATH);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const win32::UINT length = win32::GetSystemWindowsDirectoryW(buffer.data(), static_cast<win32::UINT>(buffer.size()));
        if (length == 0) break;
        if (length < buffer.size()) return std::u16string(buffer.data(), length);
        buffer.resize(length);
    }
    return u"C:\\Windows";
}

std::optional<file_version> version_of(const std::u16string& file) {
    win32::DWORD handle = 0;
    const win32::DWORD size = win32::GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0 || size > LARGEST_VERSION_RESOURCE) return std::nullopt;
    std::vector<win32::BYTE> block(size);
    if (!win32::GetFileVersionInfoW(file.c_str(), handle, size, block.data())) return std::nullopt;
    void* fixed = nullptr;
    win32::UINT fixed_size = 0;
    if (!win32::VerQueryValueW(block.data(), u"\\", &fixed, &fixed_size) || fixed == nullptr ||
        fixed_size < sizeof(win32::VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    win32::VS_FIXEDFILEINFO info{};
    std::memcpy(&info, fixed, sizeof info);
    if (info.dwSignature != win32::VS_FFI_SIGNATURE) return std::nullopt;
    return file_version{static_cast<std::uint16_t>(info.dwFileVersionMS >> 16),
                        static_cast<std::uint16_t>(info.dwFileVersionMS),
                        static_cast<std::uint16_t>(info.dwFileVersionLS >> 16),
                        static_cast<std::uint16_t>(info.dwFileVersionLS)};
}

service_state state_of(win32::SC_HANDLE manager, const char16_t* name) {
    if (manager == nullptr) return service_state::absent;
    const win32::SC_HANDLE service = win32::OpenServiceW(manager, name, win32::SERVICE_QUERY_STATUS);
    if (service == nullptr) return service_state::absent;
    win32::SERVICE_STATUS_PROCESS status{};
    win32::DWORD needed = 0;
    const bool read = win32::QueryServiceStatusEx(service, win32::SC_STATUS_PROCESS_INFO,
                                                  reinterpret_cast<win32::BYTE*>(&status), sizeof status, &needed);
    win32::CloseServiceHandle(service);
    // Starting, stopping or paused: not running, as far as the next boot is concerned.
    return read && status.dwCurrentState == win32::SERVICE_RUNNING ? service_state::running : service_state::stopped;
}

filter_reading read_filter(filter_kind kind, win32::SC_HANDLE manager, const std::u16string& windows) {
    filter_reading filter = filter_reading::of(kind);
    const std::u16string service_key = SERVICES + filter_name(kind);
    filter.image_path = read_registry_text(service_key, u"ImagePath");
    filter.start = read_registry_number(service_key, u"Start");
    filter.upper_filters = read_registry_strings(CLASSES + class_key_of(kind), u"UpperFilters");
    filter.service = state_of(manager, filter_name(kind));
    if (!filter.image_path) return filter;
    filter.file = resolved_image_path(*filter.image_path, windows);
    win32::WIN32_FILE_ATTRIBUTE_DATA attributes{};
    filter.file_exists = !filter.file.empty() &&
                         win32::GetFileAttributesExW(filter.file.c_str(), win32::GetFileExInfoStandard, &attributes) &&
                         (attributes.dwFileAttributes & win32::FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (!filter.file_exists) return filter;
    filter.file_size = static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32 | attributes.nFileSizeLow;
    try {
        filter.version = version_of(filter.file);
    } catch (const std::bad_alloc&) {
        filter.version.reset();
    }
    return filter;
}

// The service manager's connection, closed however the reading ends.
class service_manager {
public:
    service_manager() : handle_(win32::OpenSCManagerW(nullptr, nullptr, win32::SC_MANAGER_CONNECT)) {}
    ~service_manager() {
        if (handle_ != nullptr) win32::CloseServiceHandle(handle_);
    }
    service_manager(const service_manager&) = delete;
    service_manager& operator=(const service_manager&) = delete;
    win32::SC_HANDLE handle() const { return handle_; }

private:
    win32::SC_HANDLE handle_;
};

}  // namespace

driver_health read_driver_health() {
    driver_health health;
    health.windows_directory = windows_directory();
    health.control_set = read_registry_number(u"SYSTEM\\Select", u"Current");
    const service_manager manager;
    health.keyboard = read_filter(filter_kind::keyboard, manager.handle(), health.windows_directory);
    health.mouse = read_filter(filter_kind::mouse, manager.handle(), health.windows_directory);
    health.installation = installation_of(health.keyboard, health.mouse);
    return health;
}
