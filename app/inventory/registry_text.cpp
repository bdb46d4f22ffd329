#include "registry_text.h"

#include <algorithm>
#include <vector>

#include "utf.h"
#include "win32.h"

namespace {

bool is_text_type(win32::DWORD type) { return type == win32::REG_SZ || type == win32::REG_EXPAND_SZ; }
bool is_multi_string_type(win32::DWORD type) { return type == win32::REG_MULTI_SZ; }

// The value's bytes decoded, when its type is one `wanted` takes. Asks for the
// size first and grows when the value grew meanwhile; a value that keeps
// changing under us counts as missing.
std::optional<std::u16string> query_value(win32::HKEY key, const char16_t* value_name, bool (*wanted)(win32::DWORD)) {
    win32::DWORD type = 0;
    win32::DWORD size = 0;
    if (win32::RegQueryValueExW(key, value_name, nullptr, &type, nullptr, &size) != win32::ERROR_SUCCESS ||
        !wanted(type)) {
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
        if (status != win32::ERROR_SUCCESS || !wanted(type)) return std::nullopt;
        const std::size_t filled = returned < buffer.size() ? returned : buffer.size();
        return utf::decode_utf16_lenient(buffer.data(), filled);
    }
    return std::nullopt;
}

// Opens the key for this one value and closes it again, whatever happens.
std::optional<std::u16string> read_value(const std::u16string& key_path, const char16_t* value_name,
                                         bool (*wanted)(win32::DWORD)) {
    win32::HKEY key = nullptr;
    if (win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, key_path.c_str(), 0, win32::KEY_READ, &key) !=
        win32::ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::optional<std::u16string> text;
    try {
        text = query_value(key, value_name, wanted);
    } catch (...) {
        text.reset();  // out of memory for a huge value: missing, and the key still closes
    }
    win32::RegCloseKey(key);
    return text;
}

}  // namespace

std::u16string registry_text_from_bytes(const unsigned char* bytes, std::size_t size) {
    std::u16string text = utf::decode_utf16_lenient(bytes, size);
    // A NUL is no low surrogate, so what stands before it decodes the same as if cut first.
    text.erase(std::min(text.find(u'\0'), text.size()));
    return text;
}

std::optional<std::u16string> read_registry_text(const std::u16string& key_path, const char16_t* value_name) {
    std::optional<std::u16string> text = read_value(key_path, value_name, is_text_type);
    if (text) text->erase(std::min(text->find(u'\0'), text->size()));
    return text;
}

std::optional<std::vector<std::u16string>> read_registry_strings(const std::u16string& key_path,
                                                                 const char16_t* value_name) {
    const std::optional<std::u16string> text = read_value(key_path, value_name, is_multi_string_type);
    if (!text) return std::nullopt;
    std::vector<std::u16string> strings;
    for (std::size_t start = 0; start < text->size();) {
        const std::size_t end = std::min(text->find(u'\0', start), text->size());
        if (end > start) strings.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    return strings;
}
