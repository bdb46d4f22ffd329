#include "registry_text.h"

#include <vector>

#include "unicode_text.h"
#include "win32.h"

namespace {

bool is_text_type(win32::DWORD type) { return type == win32::REG_SZ || type == win32::REG_EXPAND_SZ; }

// Asks for the size first and grows when the value grew meanwhile; a value
// that keeps changing under us counts as missing.
std::optional<std::u32string> query_text(win32::HKEY key, const char16_t* value_name) {
    win32::DWORD type = 0;
    win32::DWORD size = 0;
    if (win32::RegQueryValueExW(key, value_name, nullptr, &type, nullptr, &size) != win32::ERROR_SUCCESS ||
        !is_text_type(type)) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::vector<win32::BYTE> buffer(size);
        win32::DWORD returned = size;
        const win32::LONG status =
            win32::RegQueryValueExW(key, value_name, nullptr, &type, buffer.data(), &returned);
        if (status == win32::ERROR_MORE_DATA) {
            size = returned > size ? returned : size * 2 + 2;
            continue;
        }
        if (status != win32::ERROR_SUCCESS || !is_text_type(type)) return std::nullopt;
        const std::size_t filled = returned < buffer.size() ? returned : buffer.size();
        return registry_text_from_bytes(buffer.data(), filled);
    }
    return std::nullopt;
}

}  // namespace

std::u32string registry_text_from_bytes(const unsigned char* bytes, std::size_t size) {
    std::u16string units;
    units.reserve(size / 2);
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const auto unit = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
        if (unit == u'\0') break;
        units.push_back(unit);
    }
    return from_utf16(units);
}

std::optional<std::u32string> read_registry_text(const std::u16string& key_path, const char16_t* value_name) {
    win32::HKEY key = nullptr;
    if (win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, key_path.c_str(), 0, win32::KEY_READ, &key) !=
        win32::ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::optional<std::u32string> text;
    try {
        text = query_text(key, value_name);
    } catch (...) {
        text.reset();  // out of memory for a huge value: missing, and the key still closes
    }
    win32::RegCloseKey(key);
    return text;
}
