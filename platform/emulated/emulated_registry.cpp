#include "emulated_registry.h"

#include <cstring>

#include "win32.h"

namespace emulated {

emulated_registry::emulated_registry(const scenario& machine) {
    for (const registry_key_entry& key : machine.registry) {
        auto& values = keys_[fold(from_utf8(key.path))];
        for (const registry_value& value : key.values) {
            values[fold(from_utf8(value.name))] = {value.type, value.bytes};
        }
    }
    for (const std::string& path : machine.faults.registry_denied) deny(path);
}

void emulated_registry::set_value(const std::string& path, registry_value value) {
    keys_[fold(from_utf8(path))][fold(from_utf8(value.name))] = {value.type, std::move(value.bytes)};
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

std::u16string emulated_registry::from_utf8(const std::string& text) {
    const std::vector<std::uint8_t> bytes = utf16le(text);
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return units;
}

std::string emulated_registry::to_utf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t point = text[i];
        if (point >= 0xD800 && point <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00u);
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = 0xFFFD;  // a lone surrogate in a name is shown, not trusted
        }
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xC0 | point >> 6);
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | point >> 12);
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | point >> 18);
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return out;
}

}  // namespace emulated
