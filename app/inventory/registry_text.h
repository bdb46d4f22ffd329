#pragma once
// One text value of a key below HKEY_LOCAL_MACHINE, read whole however long it is.

#include <optional>
#include <string>
#include <vector>

// The value's text up to its first NUL, when the key opens for reading and the
// value is REG_SZ or REG_EXPAND_SZ (taken as stored, not expanded). Opens the
// key for this one value and closes it again, whatever happens.
std::optional<std::u16string> read_registry_text(const std::u16string& key_path, const char16_t* value_name);

// The strings of a REG_MULTI_SZ value, split at every NUL, empty ones left
// out, as stored otherwise; nothing when the key does not open or the value is
// missing or of another type.
std::optional<std::vector<std::u16string>> read_registry_strings(const std::u16string& key_path,
                                                                 const char16_t* value_name);

// Decodes the bytes a registry read returned leniently (utf::decode_utf16_lenient),
// up to the first NUL.
std::u16string registry_text_from_bytes(const unsigned char* bytes, std::size_t size);
