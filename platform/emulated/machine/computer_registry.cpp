// The machine's advapi32, setupapi and cfgmgr32: the registry, and the device tree read from it.
#include "computer.h"

#include "utf.h"

namespace emulated {

std::optional<std::u16string> computer::key_path(win32::HKEY key) {
    if (key == win32::HKEY_LOCAL_MACHINE) return std::u16string();
    handle_object* object = kernel_.handles().find(key);
    auto* open = object == nullptr ? nullptr : std::get_if<open_key>(object);
    if (open == nullptr) return std::nullopt;
    return utf::utf16_from_utf8(open->path);
}

win32::LONG computer::reg_open_key(win32::HKEY key, const win32::WCHAR* sub_key, win32::REGSAM desired,
                                   win32::HKEY* result) {
    std::lock_guard<std::mutex> guard(lock_);
    if (result == nullptr) return win32::ERROR_INVALID_PARAMETER;
    std::optional<std::u16string> path = key_path(key);
    if (!path) {
        tell_invalid_handle("RegOpenKeyExW", key);
        return win32::ERROR_INVALID_HANDLE;
    }
    const std::u16string below = sub_key == nullptr ? std::u16string() : sub_key;
    if (!path->empty() && !below.empty()) *path += u'\\';
    *path += below;
    const std::string utf8_path = utf::utf8_from_utf16(*path);
    const std::int32_t status = registry_->open(*path);
    tell([&](machine_observer& observer) { observer.key_opened({utf8_path, desired, status}); });
    if (status != win32::ERROR_SUCCESS) return status;
    *result = static_cast<win32::HKEY>(kernel_.handles().add(open_key{utf8_path}));
    return win32::ERROR_SUCCESS;
}

win32::LONG computer::reg_query_value(win32::HKEY key, const win32::WCHAR* name, win32::DWORD* reserved,
                                      win32::DWORD* type, win32::BYTE* data, win32::DWORD* data_size) {
    std::lock_guard<std::mutex> guard(lock_);
    if (reserved != nullptr) return win32::ERROR_INVALID_PARAMETER;
    const std::optional<std::u16string> path = key_path(key);
    if (!path) {
        tell_invalid_handle("RegQueryValueExW", key);
        return win32::ERROR_INVALID_HANDLE;
    }
    return registry_->read(*path, {name, type, data, data_size});
}

win32::LONG computer::reg_close_key(win32::HKEY key) {
    std::lock_guard<std::mutex> guard(lock_);
    if (key == win32::HKEY_LOCAL_MACHINE) return win32::ERROR_SUCCESS;
    const handle_object* found = kernel_.handles().find(key);
    if (found == nullptr) tell_invalid_handle("RegCloseKey", key);
    if (found == nullptr || !std::holds_alternative<open_key>(*found)) return win32::ERROR_INVALID_HANDLE;
    const closed_handle closed{handle_kind::key, -1, std::get<open_key>(*found).path};
    kernel_.handles().remove(key);
    tell([&](machine_observer& observer) { observer.handle_closed(closed); });
    return win32::ERROR_SUCCESS;
}

namespace {

win32::BOOL succeeded_or_failed_with(win32::LONG error) {
    if (error == win32::ERROR_SUCCESS) return win32::TRUE;
    computer::set_last_error(static_cast<win32::DWORD>(error));
    return win32::FALSE;
}

}  // namespace

win32::HDEVINFO computer::setup_get_class_devs(const win32::GUID* class_guid, const win32::WCHAR* enumerator,
                                               win32::DWORD flags) {
    std::lock_guard<std::mutex> guard(lock_);
    win32::HDEVINFO set = nullptr;
    const win32::LONG error = devices_->get_class_devs(kernel_.handles(), class_guid, enumerator, flags, &set);
    if (error != win32::ERROR_SUCCESS) {
        fail_with(error);
        return win32::INVALID_HANDLE_VALUE;
    }
    const std::size_t count = std::get<device_info_set>(*kernel_.handles().find(set)).members.size();
    tell([&](machine_observer& observer) { observer.devices_listed((flags & win32::DIGCF_PRESENT) != 0, count); });
    return set;
}

win32::BOOL computer::setup_enum_device_info(win32::HDEVINFO set, win32::DWORD index,
                                             win32::SP_DEVINFO_DATA* device) {
    std::lock_guard<std::mutex> guard(lock_);
    if (kernel_.handles().find(set) == nullptr) tell_invalid_handle("SetupDiEnumDeviceInfo", set);
    return succeeded_or_failed_with(devices_->enum_device_info(kernel_.handles(), set, index, device));
}

win32::BOOL computer::setup_registry_property(win32::HDEVINFO set, win32::SP_DEVINFO_DATA* device,
                                              win32::DWORD property, win32::DWORD* type, win32::BYTE* buffer,
                                              win32::DWORD buffer_size, win32::DWORD* required_size) {
    std::lock_guard<std::mutex> guard(lock_);
    if (kernel_.handles().find(set) == nullptr) tell_invalid_handle("SetupDiGetDeviceRegistryPropertyW", set);
    return succeeded_or_failed_with(devices_->registry_property(kernel_.handles(), set, device, property, type,
                                                                buffer, buffer_size, required_size));
}

win32::BOOL computer::setup_instance_id(win32::HDEVINFO set, win32::SP_DEVINFO_DATA* device, win32::WCHAR* id,
                                        win32::DWORD size_in_chars, win32::DWORD* required_size) {
    std::lock_guard<std::mutex> guard(lock_);
    if (kernel_.handles().find(set) == nullptr) tell_invalid_handle("SetupDiGetDeviceInstanceIdW", set);
    return succeeded_or_failed_with(
        devices_->instance_id(kernel_.handles(), set, device, id, size_in_chars, required_size));
}

win32::CONFIGRET computer::devnode_status(win32::ULONG* status, win32::ULONG* problem, win32::DEVINST devnode,
                                          win32::ULONG flags) {
    std::lock_guard<std::mutex> guard(lock_);
    return devices_->devnode_status(status, problem, devnode, flags);
}

win32::BOOL computer::setup_destroy(win32::HDEVINFO set) {
    std::lock_guard<std::mutex> guard(lock_);
    if (kernel_.handles().find(set) == nullptr) tell_invalid_handle("SetupDiDestroyDeviceInfoList", set);
    const win32::LONG error = devices_->destroy(kernel_.handles(), set);
    if (error == win32::ERROR_SUCCESS) {
        tell([&](machine_observer& observer) { observer.handle_closed({handle_kind::device_set, -1, {}}); });
    }
    return succeeded_or_failed_with(error);
}

}  // namespace emulated
