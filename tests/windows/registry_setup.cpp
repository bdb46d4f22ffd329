#include "registry_setup.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace windows_test {

namespace {

// Tests run one process each, so the keys to remove next time are kept in the registry too.
const wchar_t* const RECORD_KEY = L"SOFTWARE\\VornContractTests";
const wchar_t* const CREATED_KEYS = L"CreatedKeys";

void check(LONG status, const char* what) {
    if (status != ERROR_SUCCESS) throw std::runtime_error(std::string(what) + " failed: error " + std::to_string(status));
}

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length == 0) throw std::runtime_error("not UTF-8: " + utf8);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, text.data(), length);
    return text;
}

class open_key {
public:
    open_key(HKEY parent, const std::wstring& name, DWORD* disposition = nullptr) {
        check(RegCreateKeyExW(parent, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, disposition),
              "RegCreateKeyExW");
    }
    ~open_key() { RegCloseKey(key_); }
    open_key(const open_key&) = delete;
    open_key& operator=(const open_key&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::vector<std::wstring> recorded_keys() {
    std::vector<wchar_t> text(1);
    DWORD type = 0;
    DWORD size = 0;
    const LONG found = RegGetValueW(HKEY_LOCAL_MACHINE, RECORD_KEY, CREATED_KEYS, RRF_RT_REG_MULTI_SZ, &type, nullptr,
                                    &size);
    if (found == ERROR_FILE_NOT_FOUND) return {};
    check(found, "RegGetValueW");
    text.resize(size / sizeof(wchar_t) + 1);
    check(RegGetValueW(HKEY_LOCAL_MACHINE, RECORD_KEY, CREATED_KEYS, RRF_RT_REG_MULTI_SZ, &type, text.data(), &size),
          "RegGetValueW");
    std::vector<std::wstring> paths;
    for (const wchar_t* at = text.data(); *at != L'\0'; at += paths.back().size() + 1) paths.emplace_back(at);
    return paths;
}

void record_keys(const std::vector<std::wstring>& paths) {
    std::wstring text;
    for (const std::wstring& path : paths) text += path + L'\0';
    text += L'\0';
    const open_key record(HKEY_LOCAL_MACHINE, RECORD_KEY);
    check(RegSetValueExW(record.get(), CREATED_KEYS, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(text.data()),
                         static_cast<DWORD>(text.size() * sizeof(wchar_t))),
          "RegSetValueExW");
}

void remove_key(const std::wstring& path) {
    const LONG removed = RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str());
    if (removed != ERROR_FILE_NOT_FOUND) check(removed, "RegDeleteTreeW");
    const LONG deleted = RegDeleteKeyW(HKEY_LOCAL_MACHINE, path.c_str());
    if (deleted != ERROR_FILE_NOT_FOUND) check(deleted, "RegDeleteKeyW");
}

bool lies_within(const std::wstring& path, const std::vector<std::wstring>& roots) {
    for (const std::wstring& root : roots) {
        if (path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
            (path.size() == root.size() || path[root.size()] == L'\\')) {
            return true;
        }
    }
    return false;
}

// Creates the key one level at a time, to learn the highest level that is new.
void create_test_key(const std::wstring& path, std::vector<std::wstring>& created_roots) {
    std::unique_ptr<open_key> level;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find(L'\\', start), path.size());
        DWORD disposition = 0;
        // The parent closes only once its child is open.
        level = std::make_unique<open_key>(level ? level->get() : HKEY_LOCAL_MACHINE, path.substr(start, end - start),
                                           &disposition);
        const std::wstring so_far = path.substr(0, end);
        if (disposition == REG_CREATED_NEW_KEY && !lies_within(so_far, created_roots)) created_roots.push_back(so_far);
        start = end + 1;
    }
    if (!lies_within(path, created_roots)) throw std::runtime_error("the prefix has this key already; tests add keys only");
}

void write_value(const outside::registry_value& value, std::vector<std::wstring>& created_roots) {
    const std::wstring path = wide(value.key_path);
    if (!lies_within(path, created_roots)) create_test_key(path, created_roots);
    const open_key key(HKEY_LOCAL_MACHINE, path);
    static const BYTE nothing = 0;
    check(RegSetValueExW(key.get(), wide(value.name).c_str(), 0, value.type,
                         value.data.empty() ? &nothing : value.data.data(), static_cast<DWORD>(value.data.size())),
          "RegSetValueExW");
}

}  // namespace

void replace_test_registry(const std::vector<outside::registry_value>& values) {
    for (const std::wstring& path : recorded_keys()) remove_key(path);
    std::vector<std::wstring> created_roots;
    try {
        for (const outside::registry_value& value : values) write_value(value, created_roots);
    } catch (...) {
        record_keys(created_roots);
        throw;
    }
    record_keys(created_roots);
}

}  // namespace windows_test
