#include "device_tree.h"

#include <algorithm>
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

int hex_digit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The number of `digits` hexadecimal digits at `at`, or none.
std::optional<std::uint32_t> hex_at(const std::u16string& text, std::size_t at, std::size_t digits) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        const int digit = hex_digit(text[i]);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// A GUID in Windows' registry form, {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}, in either case.
std::optional<win32::GUID> parsed_guid(const std::u16string& text) {
    if (text.size() != 38 || text[0] != u'{' || text[37] != u'}' || text[9] != u'-' || text[14] != u'-' ||
        text[19] != u'-' || text[24] != u'-') {
        return std::nullopt;
    }
    const auto data1 = hex_at(text, 1, 8);
    const auto data2 = hex_at(text, 10, 4);
    const auto data3 = hex_at(text, 15, 4);
    if (!data1 || !data2 || !data3) return std::nullopt;
    win32::GUID guid{*data1, static_cast<std::uint16_t>(*data2), static_cast<std::uint16_t>(*data3), {}};
    static constexpr std::size_t BYTE_AT[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto byte = hex_at(text, BYTE_AT[i], 2);
        if (!byte) return std::nullopt;
        guid.Data4[i] = static_cast<std::uint8_t>(*byte);
    }
    return guid;
}

bool same_guid(const win32::GUID& one, const win32::GUID& other) {
    return one.Data1 == other.Data1 && one.Data2 == other.Data2 && one.Data3 == other.Data3 &&
           std::memcmp(one.Data4, other.Data4, sizeof one.Data4) == 0;
}

// The bit of ConfigFlags that Windows sets for a device the user disabled.
constexpr std::uint32_t CONFIGFLAG_DISABLED = 0x1;

}  // namespace

device_tree::device_tree(const emulated_registry& registry, const machine_description& machine)
    : registry_(registry) {
    for (const std::string& instance : machine.absent_devices) absent_.insert(folded(utf::utf16_from_utf8(instance)));
    for (const auto& [instance, code] : machine.device_problems) {
        problems_[folded(utf::utf16_from_utf8(instance))] = code;
    }
}

win32::DWORD device_tree::devnode_for(const std::u16string& instance) const {
    const auto known = devnode_of_.find(instance);
    if (known != devnode_of_.end()) return known->second;
    instance_of_devnode_.push_back(instance);
    const auto devnode = static_cast<win32::DWORD>(instance_of_devnode_.size());
    devnode_of_.emplace(instance, devnode);
    return devnode;
}

std::optional<win32::GUID> device_tree::class_of(const emulated_registry::device_instance& instance) {
    static const std::u16string CLASS_GUID = u"CLASSGUID";
    const emulated_registry::stored_value* value = instance.value(CLASS_GUID);
    if (value == nullptr || (value->type != win32::REG_SZ && value->type != win32::REG_EXPAND_SZ)) return std::nullopt;
    std::u16string text = utf::decode_utf16_lenient(value->bytes.data(), value->bytes.size());
    text.erase(std::min(text.find(u'\0'), text.size()));
    return parsed_guid(text);
}

win32::LONG device_tree::get_class_devs(handle_table& handles, const win32::GUID* class_guid,
                                        const win32::WCHAR* enumerator, win32::DWORD flags,
                                        win32::HDEVINFO* set) const {
    const bool every_class = (flags & win32::DIGCF_ALLCLASSES) != 0;
    if (!every_class && class_guid == nullptr) return win32::ERROR_INVALID_PARAMETER;
    const std::u16string wanted = enumerator == nullptr ? std::u16string() : folded(enumerator) + u'\\';
    device_info_set found;
    for (emulated_registry::device_instance& key : registry_.device_instances()) {
        std::u16string& instance = key.instance;
        if (!wanted.empty() && instance.compare(0, wanted.size(), wanted) != 0) continue;
        if ((flags & win32::DIGCF_PRESENT) != 0 && absent_.count(instance) != 0) continue;
        const std::optional<win32::GUID> its_class = class_of(key);
        if (!every_class && !(its_class && same_guid(*its_class, *class_guid))) continue;
        const win32::DWORD devnode = devnode_for(instance);
        found.by_devnode.emplace_back(devnode, found.members.size());
        found.members.push_back({std::move(instance), its_class.value_or(win32::GUID{}), devnode});
    }
    std::sort(found.by_devnode.begin(), found.by_devnode.end());
    *set = handles.add(std::move(found));
    return win32::ERROR_SUCCESS;
}

win32::LONG device_tree::enum_device_info(handle_table& handles, win32::HDEVINFO set, win32::DWORD index,
                                          win32::SP_DEVINFO_DATA* device) const {
    const device_info_set* devices = set_of(handles, set);
    if (devices == nullptr) return win32::ERROR_INVALID_HANDLE;
    if (device == nullptr || device->cbSize != sizeof(win32::SP_DEVINFO_DATA)) return win32::ERROR_INVALID_USER_BUFFER;
    if (index >= devices->members.size()) return win32::ERROR_NO_MORE_ITEMS;
    device->ClassGuid = devices->members[index].class_guid;
    device->DevInst = devices->members[index].devnode;
    device->Reserved = reinterpret_cast<win32::ULONG_PTR>(set);
    return win32::ERROR_SUCCESS;
}

const std::u16string* device_tree::instance_of(handle_table& handles, win32::HDEVINFO set,
                                               const win32::SP_DEVINFO_DATA* device) const {
    const device_info_set* devices = set_of(handles, set);
    if (devices == nullptr || device == nullptr || device->cbSize != sizeof(win32::SP_DEVINFO_DATA) ||
        device->Reserved != reinterpret_cast<win32::ULONG_PTR>(set)) {
        return nullptr;
    }
    const auto member = std::lower_bound(devices->by_devnode.begin(), devices->by_devnode.end(),
                                         std::pair<win32::DWORD, std::size_t>(device->DevInst, 0));
    if (member == devices->by_devnode.end() || member->first != device->DevInst) return nullptr;
    return &devices->members[member->second].instance;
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

bool device_tree::disabled(const emulated_registry::device_instance& instance) {
    static const std::u16string CONFIG_FLAGS = u"CONFIGFLAGS";
    const emulated_registry::stored_value* value = instance.value(CONFIG_FLAGS);
    // A ConfigFlags of another type or size says nothing, as Windows reads only a DWORD there.
    return value != nullptr && value->type == win32::REG_DWORD && value->bytes.size() == 4 &&
           (value->bytes[0] & CONFIGFLAG_DISABLED) != 0;
}

win32::CONFIGRET device_tree::devnode_status(win32::ULONG* status, win32::ULONG* problem, win32::DEVINST devnode,
                                             win32::ULONG flags) const {
    if (flags != 0) return win32::CR_INVALID_FLAG;
    if (status == nullptr || problem == nullptr) return win32::CR_INVALID_POINTER;
    if (devnode == 0 || devnode > instance_of_devnode_.size()) return win32::CR_INVALID_DEVNODE;
    const std::u16string& instance = instance_of_devnode_[devnode - 1];
    const std::optional<emulated_registry::device_instance> key = registry_.device_instance_named(instance);
    // A device that is unplugged, or whose key is gone, has no node in the tree now.
    if (absent_.count(instance) != 0 || !key) return win32::CR_NO_SUCH_DEVNODE;
    const auto given = problems_.find(instance);
    if (given != problems_.end() || disabled(*key)) {
        *status = win32::DN_HAS_PROBLEM;
        *problem = given != problems_.end() ? given->second : win32::CM_PROB_DISABLED;
    } else {
        *status = win32::DN_DRIVER_LOADED | win32::DN_STARTED;
        *problem = 0;
    }
    return win32::CR_SUCCESS;
}

win32::LONG device_tree::destroy(handle_table& handles, win32::HDEVINFO set) const {
    if (set_of(handles, set) == nullptr) return win32::ERROR_INVALID_HANDLE;
    handles.remove(set);
    return win32::ERROR_SUCCESS;
}

}  // namespace emulated
