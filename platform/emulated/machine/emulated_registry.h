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

    struct stored_value {
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    };
    using key_values = std::map<std::u16string, stored_value>;  // folded value name -> value

    // A key three levels below SYSTEM\CurrentControlSet\Enum: a device
    // instance, as a path below Enum in upper case, which is how SetupAPI
    // names it, and its values, valid while the registry is not changed.
    struct device_instance {
        std::u16string instance;
        const key_values* values;
        // The value by its name in upper case; none when missing.
        const stored_value* value(const std::u16string& folded_name) const;
    };
    // The machine's device instances, in the registry's order.
    std::vector<device_instance> device_instances() const;
    // The instance's key, by its name below Enum in upper case; none when it is gone.
    std::optional<device_instance> device_instance_named(const std::u16string& folded_instance) const;
    static const std::u16string& enum_key();
    void deny(const std::string& path);

private:
    // Folded path -> its values.
    std::map<std::u16string, key_values> keys_;
    std::set<std::u16string> denied_;

    static std::u16string fold(const std::u16string& name);
    bool exists(const std::u16string& folded_path) const;
};

}  // namespace emulated
