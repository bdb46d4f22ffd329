// A registry value of arbitrary type and bytes, read through the emulated
// registry with an arbitrary buffer size, then decoded by the inventory:
// Windows' size rules hold, nothing is read or written past a buffer, only
// text values count and their text stops at the first NUL.
#include <algorithm>

#include "fuzz_check.h"
#include "inventory/indirect_text.h"
#include "inventory/inventory.h"
#include "inventory/registry_text.h"
#include "inventory/white_space.h"
#include "testing/machine.h"
#include "win32.h"

namespace {

const std::string KEY_PATH = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C31C\\7&1a2b";
const std::u16string KEY_PATH_WIDE = u"SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C31C\\7&1a2b";
const std::u16string HARDWARE_ID = u"HID\\VID_046D&PID_C31C\\7&1a2b";

std::uint32_t word_at(const std::uint8_t* data) {
    return std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
           std::uint32_t{data[3]} << 24;
}

bool is_text_type(std::uint32_t type) { return type == win32::REG_SZ || type == win32::REG_EXPAND_SZ; }

// RegQueryValueExW with room for exactly `room` bytes.
void check_read_rules(std::uint32_t type, const fuzz_bytes& stored, std::uint32_t room) {
    win32::HKEY key = nullptr;
    require(win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, KEY_PATH_WIDE.c_str(), 0, win32::KEY_READ, &key) ==
                win32::ERROR_SUCCESS,
            "the key opens");
    win32::DWORD seen_type = 0;
    win32::DWORD size = 0;
    require(win32::RegQueryValueExW(key, u"FriendlyName", nullptr, &seen_type, nullptr, &size) == win32::ERROR_SUCCESS,
            "a size query succeeds");
    require(seen_type == type && size == stored.size(), "a size query tells type and stored size");

    fuzz_bytes buffer(room);
    win32::DWORD returned = room;
    const win32::LONG status =
        win32::RegQueryValueExW(key, u"FriendlyName", nullptr, &seen_type, room == 0 ? nullptr : buffer.data(), &returned);
    require(status == (room != 0 && room < stored.size() ? win32::ERROR_MORE_DATA : win32::ERROR_SUCCESS),
            "too small a buffer gives ERROR_MORE_DATA, and only that");
    require(returned == stored.size(), "the needed size is told either way");
    if (status == win32::ERROR_SUCCESS && room != 0) {
        require(std::equal(stored.begin(), stored.end(), buffer.begin()), "a read copies the value as stored");
    }
    require(win32::RegCloseKey(key) == win32::ERROR_SUCCESS, "the key closes");
}

void check_decoding(const fuzz_bytes& stored, std::size_t size) {
    const std::u16string text = registry_text_from_bytes(stored.data(), size);
    require(text.find(u'\0') == std::u16string::npos, "decoded text stops before the first NUL");
    require(text.size() <= size / 2, "decoded text comes from whole units within the size");
    require(is_well_formed(text), "a lone surrogate becomes U+FFFD");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    static const bool loaded = (emulated::machine::load(emulated::scenario{}), true);
    (void)loaded;
    const std::uint32_t type = word_at(data);
    const fuzz_bytes stored(data + 8, data + size);
    emulated::machine::set_registry_value(KEY_PATH, {"FriendlyName", type, stored});

    const std::uint32_t room = word_at(data + 4) % static_cast<std::uint32_t>(stored.size() + 8);
    check_read_rules(type, stored, room);
    check_decoding(stored, std::min<std::size_t>(room, stored.size()));

    const std::optional<std::u16string> text = read_registry_text(KEY_PATH_WIDE, u"FriendlyName");
    require(text.has_value() == is_text_type(type), "only REG_SZ and REG_EXPAND_SZ values are text");
    if (text) require(*text == registry_text_from_bytes(stored.data(), stored.size()), "the whole value is read");
    const std::u16string description = text ? resolved_indirect_text(trimmed(*text)) : std::u16string();
    require(try_registry_desc(HARDWARE_ID) == (description.empty() ? u"?" : description),
            "the description is the trimmed text, resolved when indirect, or ?");
    require(emulated::machine::open_handles() == 0, "every key opened is closed");
    return 0;
}
