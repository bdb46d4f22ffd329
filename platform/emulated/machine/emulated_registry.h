#pragma once
// The registry below HKEY_LOCAL_MACHINE as the wide-character interface shows it:
// key and value names compared without regard to (ASCII) case, values stored as
// typed bytes, read with Windows' buffer-size rules.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "machine_description.h"

namespace emulated {

class emulated_registry {
public:
    explicit emulated_registry(const machine_description& machine);

    // ERROR_SUCCESS, ERROR_FILE_NOT_FOUND or ERROR_ACCESS_DENIED.
    std::int32_t open(const std::u16string& path) const;

    struct query {
        const char16_t* value_name;  // null or empty: the key's default value
        std::uint32_t* type;
        std::uint8_t* data;
        std::uint32_t* data_size;
    };
    // RegQueryValueExW's contract on an open key.
    std::int32_t read(const std::u16string& path, const query& request) const;

    void set_value(const std::string& path, registry_value value);

    // The keys three levels below SYSTEM\CurrentControlSet\Enum, in the
    // registry's order: the machine's device instances, as paths below Enum in
    // upper case, which is how SetupAPI names them.
    std::vector<std::u16string> device_instances() const;
    static const std::u16string& enum_key();
    void deny(const std::string& path);

private:
    struct stored_value {
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    };
    // Folded path -> folded value name -> value.
    std::map<std::u16string, std::map<std::u16string, stored_value>> keys_;
    std::set<std::u16string> denied_;

    static std::u16string fold(const std::u16string& name);
    bool exists(const std::u16string& folded_path) const;
};

}  // namespace emulated
