#include "emulated_registry.h"

#include <algorithm>
#include <cstring>

#include "utf.h"
#include "win32.h"

namespace emulated {

emulated_registry::emulated_registry(const machine_description& machine) {
    for (const registry_key_entry& key : machine.registry) {
        auto& values = keys_[fold(utf::utf16_from_utf8(key.path))];
        for (const registry_value& value : key.values) {
            values[fold(utf::utf16_from_utf8(value.name))] = {value.type, value.bytes};
        }
    }
    for (const std::string& path : machine.faults.registry_denied) deny(path);
}

void emulated_registry::deny(const std::string& path) { denied_.insert(fold(utf::utf16_from_utf8(path))); }

void emulated_registry::set_value(const std::string& path, registry_value value) {
    keys_[fold(utf::utf16_from_utf8(path))][fold(utf::utf16_from_utf8(value.name))] = {value.type, std::move(value.bytes)};
}

const std::u16string& emulated_registry::enum_key() {
    static const std::u16string key = u"SYSTEM\\CURRENTCONTROLSET\\ENUM\\";
    return key;
}

std::vector<emulated_registry::device_instance> emulated_registry::device_instances() const {
    std::vector<device_instance> instances;
    for (auto key = keys_.lower_bound(enum_key()); key != keys_.end(); ++key) {
        if (key->first.compare(0, enum_key().size(), enum_key()) != 0) break;
        const std::u16string below = key->first.substr(enum_key().size());
        if (std::count(below.begin(), below.end(), u'\\') == 2 && below.front() != u'\\' && below.back() != u'\\' &&
            below.find(u"\\\\") == std::u16string::npos) {
            instances.push_back({below, &key->second});
        }
    }
    return instances;
}

std::optional<emulated_registry::device_instance> emulated_registry::device_instance_named(
    const std::u16string& folded_instance) const {
    const auto key = keys_.find(enum_key() + folded_instance);
    if (key == keys_.end()) return std::nullopt;
    return device_instance{folded_instance, &key->second};
}

std::int32_t emulated_registry::open(const std::u16string& path) const {
    const std::u16string folded = fold(path);
    if (denied_.count(folded) != 0) return win32::ERROR_ACCESS_DENIED;
    return exists(folded) ? win32::ERROR_SUCCESS : win32::ERROR_FILE_NOT_FOUND;
}

std::int32_t emulated_registry::read(const std::u16string& path, const query& request) const {
    if (request.data != nullptr && request.data_size == nullptr) return win32::ERROR_INVALID_PARAMETER;
    const auto key = keys_.find(fold(path));
    if (key == keys_.end()) return win32::ERROR_FILE_NOT_FOUND;
    const std::u16string name = request.value_name == nullptr ? std::u16string() : fold(request.value_name);
    const auto value = key->second.find(name);
    if (value == key->second.end()) return win32::ERROR_FILE_NOT_FOUND;

    const auto size = static_cast<std::uint32_t>(value->second.bytes.size());
    if (request.type != nullptr) *request.type = value->second.type;
    if (request.data == nullptr) {
        if (request.data_size != nullptr) *request.data_size = size;
        return win32::ERROR_SUCCESS;
    }
    const std::uint32_t room = *request.data_size;
    *request.data_size = size;
    if (room < size) return win32::ERROR_MORE_DATA;
    if (size != 0) std::memcpy(request.data, value->second.bytes.data(), size);
    return win32::ERROR_SUCCESS;
}

const emulated_registry::stored_value* emulated_registry::device_instance::value(
    const std::u16string& folded_name) const {
    const auto found = values->find(folded_name);
    return found == values->end() ? nullptr : &found->second;
}

bool emulated_registry::exists(const std::u16string& folded_path) const {
    if (folded_path.empty() || keys_.count(folded_path) != 0) return true;
    // An ancestor of a stored key exists as well.
    const std::u16string prefix = folded_path + u'\\';
    const auto first_below = keys_.lower_bound(prefix);
    return first_below != keys_.end() && first_below->first.compare(0, prefix.size(), prefix) == 0;
}

std::u16string emulated_registry::fold(const std::u16string& name) {
    std::u16string folded = name;
    for (char16_t& c : folded) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return folded;
}

}  // namespace emulated
