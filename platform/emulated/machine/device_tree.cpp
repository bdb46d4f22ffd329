#include "device_tree.h"

#include <cstring>

#include "utf.h"

namespace emulated {

namespace {

std::u16string folded(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

const char16_t* value_name_of(win32::DWORD property) {
    switch (property) {
        case win32::SPDRP_HARDWAREID:
            return u"HardwareID";
        case win32::SPDRP_FRIENDLYNAME:
            return u"FriendlyName";
        case win32::SPDRP_DEVICEDESC:
            return u"DeviceDesc";
        case win32::SPDRP_MFG:
            return u"Mfg";
        default:
            return nullptr;
    }
}

device_info_set* set_of(handle_table& handles, win32::HDEVINFO set) {
    handle_object* object = handles.find(set);
    return object == nullptr ? nullptr : std::get_if<device_info_set>(object);
}

}  // namespace

device_tree::device_tree(const emulated_registry& registry, const machine_description& machine)
    : registry_(registry) {
    for (const std::string& instance : machine.absent_devices) absent_.insert(folded(utf::utf16_from_utf8(instance)));
}

win32::LONG device_tree::get_class_devs(handle_table& handles, const win32::GUID* /*class_guid*/,
                                        const win32::WCHAR* enumerator, win32::DWORD flags,
                                        win32::HDEVINFO* set) const {
    // Without DIGCF_ALLCLASSES Windows would look for one class: not modelled.
    if ((flags & win32::DIGCF_ALLCLASSES) == 0) return win32::ERROR_INVALID_PARAMETER;
    const std::u16string wanted = enumerator == nullptr ? std::u16string() : folded(enumerator) + u'\\';
    device_info_set found;
    for (std::u16string& instance : registry_.device_instances()) {
        if (!wanted.empty() && instance.compare(0, wanted.size(), wanted) != 0) continue;
        if ((flags & win32::DIGCF_PRESENT) != 0 && absent_.count(instance) != 0) continue;
        found.instances.push_back(std::move(instance));
    }
    *set = handles.add(std::move(found));
    return win32::ERROR_SUCCESS;
}

win32::LONG device_tree::enum_device_info(handle_table& handles, win32::HDEVINFO set, win32::DWORD index,
                                          win32::SP_DEVINFO_DATA* device) const {
    const device_info_set* devices = set_of(handles, set);
    if (devices == nullptr) return win32::ERROR_INVALID_HANDLE;
    if (device == nullptr || device->cbSize != sizeof(win32::SP_DEVINFO_DATA)) return win32::ERROR_INVALID_USER_BUFFER;
    if (index >= devices->instances.size()) return win32::ERROR_NO_MORE_ITEMS;
    device->ClassGuid = {};
    device->DevInst = index + 1;
    device->Reserved = reinterpret_cast<win32::ULONG_PTR>(set);
    return win32::ERROR_SUCCESS;
}

const std::u16string* device_tree::instance_of(handle_table& handles, win32::HDEVINFO set,
                                               const win32::SP_DEVINFO_DATA* device) const {
    const device_info_set* devices = set_of(handles, set);
    if (devices == nullptr || device == nullptr || device->cbSize != sizeof(win32::SP_DEVINFO_DATA) ||
        device->Reserved != reinterpret_cast<win32::ULONG_PTR>(set) || device->DevInst == 0 ||
        device->DevInst > devices->instances.size()) {
        return nullptr;
    }
    return &devices->instances[device->DevInst - 1];
}

win32::LONG device_tree::registry_property(handle_table& handles, win32::HDEVINFO set,
                                           const win32::SP_DEVINFO_DATA* device, win32::DWORD property,
                                           win32::DWORD* type, win32::BYTE* buffer, win32::DWORD buffer_size,
                                           win32::DWORD* required_size) const {
    if (set_of(handles, set) == nullptr) return win32::ERROR_INVALID_HANDLE;
    const std::u16string* instance = instance_of(handles, set, device);
    if (instance == nullptr) return win32::ERROR_INVALID_PARAMETER;
    const char16_t* name = value_name_of(property);
    if (name == nullptr) return win32::ERROR_INVALID_DATA;
    const std::u16string key = emulated_registry::enum_key() + *instance;
    win32::DWORD value_type = 0;
    win32::DWORD size = 0;
    // A property the instance does not have is invalid data, as Windows says.
    if (registry_.read(key, {name, &value_type, nullptr, &size}) != win32::ERROR_SUCCESS) {
        return win32::ERROR_INVALID_DATA;
    }
    if (required_size != nullptr) *required_size = size;
    if (type != nullptr) *type = value_type;
    if (buffer == nullptr || buffer_size < size) return win32::ERROR_INSUFFICIENT_BUFFER;
    win32::DWORD room = buffer_size;
    return registry_.read(key, {name, &value_type, buffer, &room});
}

win32::LONG device_tree::instance_id(handle_table& handles, win32::HDEVINFO set,
                                     const win32::SP_DEVINFO_DATA* device, win32::WCHAR* id,
                                     win32::DWORD size_in_chars, win32::DWORD* required_size) const {
    if (set_of(handles, set) == nullptr) return win32::ERROR_INVALID_HANDLE;
    const std::u16string* instance = instance_of(handles, set, device);
    if (instance == nullptr) return win32::ERROR_INVALID_PARAMETER;
    const auto needed = static_cast<win32::DWORD>(instance->size() + 1);
    if (required_size != nullptr) *required_size = needed;
    if (id == nullptr || size_in_chars < needed) return win32::ERROR_INSUFFICIENT_BUFFER;
    std::memcpy(id, instance->c_str(), needed * sizeof(win32::WCHAR));
    return win32::ERROR_SUCCESS;
}

win32::LONG device_tree::destroy(handle_table& handles, win32::HDEVINFO set) const {
    if (set_of(handles, set) == nullptr) return win32::ERROR_INVALID_HANDLE;
    handles.remove(set);
    return win32::ERROR_SUCCESS;
}

}  // namespace emulated
