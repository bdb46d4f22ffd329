#include "device_listing.h"

#include <algorithm>

#include "indirect_text.h"
#include "registry_text.h"
#include "utf.h"
#include "white_space.h"

namespace {

// Properties longer than this are not a device's: a hardware-ID list is a few hundred bytes.
constexpr win32::DWORD LONGEST_PROPERTY = 64 * 1024;
// SetupAPI's own bound on an instance ID, NUL included.
constexpr win32::DWORD LONGEST_INSTANCE_ID = 200;

}  // namespace

device_listing::device_listing(const win32::GUID* class_guid, win32::DWORD flags)
    : set_(win32::SetupDiGetClassDevsW(class_guid, nullptr, nullptr, flags)) {}

device_listing::~device_listing() {
    if (valid()) win32::SetupDiDestroyDeviceInfoList(set_);
}

bool device_listing::next(win32::SP_DEVINFO_DATA& device) {
    device = {};
    device.cbSize = sizeof device;
    return valid() && win32::SetupDiEnumDeviceInfo(set_, index_++, &device) != win32::FALSE;
}

std::optional<std::basic_string_view<win32::BYTE>> device_listing::property(win32::SP_DEVINFO_DATA& device,
                                                                            win32::DWORD which, win32::DWORD& type) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        win32::DWORD required = 0;
        if (win32::SetupDiGetDeviceRegistryPropertyW(set_, &device, which, &type, buffer_.data(),
                                                     static_cast<win32::DWORD>(buffer_.size()), &required)) {
            return std::basic_string_view<win32::BYTE>(buffer_.data(), std::min<std::size_t>(required, buffer_.size()));
        }
        if (win32::GetLastError() != static_cast<win32::DWORD>(win32::ERROR_INSUFFICIENT_BUFFER) ||
            required <= buffer_.size() || required > LONGEST_PROPERTY) {
            return std::nullopt;
        }
        buffer_.resize(required);
    }
    return std::nullopt;
}

std::optional<std::u16string_view> device_listing::hardware_id_text(win32::SP_DEVINFO_DATA& device) {
    win32::DWORD type = 0;
    const auto bytes = property(device, win32::SPDRP_HARDWAREID, type);
    if (!bytes || type != win32::REG_MULTI_SZ) return std::nullopt;
    utf::decode_utf16_lenient(bytes->data(), bytes->size(), hardware_ids_);
    return hardware_ids_;
}

std::u16string device_listing::instance_id(win32::SP_DEVINFO_DATA& device) {
    win32::WCHAR id[LONGEST_INSTANCE_ID];
    if (!win32::SetupDiGetDeviceInstanceIdW(set_, &device, id, LONGEST_INSTANCE_ID, nullptr)) return {};
    id[LONGEST_INSTANCE_ID - 1] = u'\0';
    return id;
}

std::u16string device_listing::text_property(win32::SP_DEVINFO_DATA& device, win32::DWORD which) {
    win32::DWORD type = 0;
    const auto bytes = property(device, which, type);
    if (!bytes || (type != win32::REG_SZ && type != win32::REG_EXPAND_SZ)) return {};
    return resolved_indirect_text(trimmed(registry_text_from_bytes(bytes->data(), bytes->size())));
}

std::u16string device_listing::description(win32::SP_DEVINFO_DATA& device) {
    for (const win32::DWORD which : {win32::SPDRP_FRIENDLYNAME, win32::SPDRP_DEVICEDESC, win32::SPDRP_MFG}) {
        std::u16string found = text_property(device, which);
        if (!found.empty()) return found;
    }
    return {};
}
