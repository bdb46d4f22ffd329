#include "device_instances.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "hardware_id_list.h"
#include "indirect_text.h"
#include "registry_text.h"
#include "utf.h"
#include "white_space.h"
#include "win32.h"

namespace {

// Properties longer than this are not a device's: a hardware-ID list is a few hundred bytes.
constexpr win32::DWORD LONGEST_PROPERTY = 64 * 1024;
// SetupAPI's own bound on an instance ID, NUL included.
constexpr win32::DWORD LONGEST_INSTANCE_ID = 200;

class device_listing {
public:
    explicit device_listing(win32::DWORD flags)
        : set_(win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_ALLCLASSES | flags)) {}
    ~device_listing() {
        if (valid()) win32::SetupDiDestroyDeviceInfoList(set_);
    }
    device_listing(const device_listing&) = delete;
    device_listing& operator=(const device_listing&) = delete;

    bool valid() const { return set_ != win32::INVALID_HANDLE_VALUE && set_ != nullptr; }

    // The next instance, or false at the end of the list or on a failure.
    bool next(win32::SP_DEVINFO_DATA& device) {
        device = {};
        device.cbSize = sizeof device;
        return win32::SetupDiEnumDeviceInfo(set_, index_++, &device) != win32::FALSE;
    }

    // The property's bytes, valid until the next read, and its type; nothing
    // when it is missing or unreadable.
    std::optional<std::basic_string_view<win32::BYTE>> property(win32::SP_DEVINFO_DATA& device, win32::DWORD which,
                                                                win32::DWORD& type) {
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

    std::u16string instance_id(win32::SP_DEVINFO_DATA& device) {
        win32::WCHAR id[LONGEST_INSTANCE_ID];
        if (!win32::SetupDiGetDeviceInstanceIdW(set_, &device, id, LONGEST_INSTANCE_ID, nullptr)) return {};
        id[LONGEST_INSTANCE_ID - 1] = u'\0';
        return id;
    }

private:
    win32::HDEVINFO set_;
    win32::DWORD index_ = 0;
    std::vector<win32::BYTE> buffer_ = std::vector<win32::BYTE>(1024);
};

std::u16string text_property(device_listing& listing, win32::SP_DEVINFO_DATA& device, win32::DWORD which) {
    win32::DWORD type = 0;
    const auto bytes = listing.property(device, which, type);
    if (!bytes || (type != win32::REG_SZ && type != win32::REG_EXPAND_SZ)) return {};
    return resolved_indirect_text(trimmed(registry_text_from_bytes(bytes->data(), bytes->size())));
}

device_instance instance_of(device_listing& listing, win32::SP_DEVINFO_DATA& device) {
    device_instance found{listing.instance_id(device), {}};
    for (const win32::DWORD which : {win32::SPDRP_FRIENDLYNAME, win32::SPDRP_DEVICEDESC, win32::SPDRP_MFG}) {
        found.description = text_property(listing, device, which);
        if (!found.description.empty()) break;
    }
    return found;
}

using id_set = std::set<std::u16string, std::less<>>;

// Finds, in one listing, the first instance for each folded ID still missing.
// Every instance's list is read, so it is folded once and looked at in place.
void look_through(win32::DWORD flags, id_set& missing, std::map<std::u16string, device_instance>& found) {
    device_listing listing(flags);
    if (!listing.valid()) return;
    win32::SP_DEVINFO_DATA device{};
    while (!missing.empty() && listing.next(device)) {
        win32::DWORD type = 0;
        const auto bytes = listing.property(device, win32::SPDRP_HARDWAREID, type);
        if (!bytes || type != win32::REG_MULTI_SZ) continue;
        const std::u16string ids = folded_hardware_id(utf::decode_utf16_lenient(bytes->data(), bytes->size()));
        for_each_hardware_id(ids, [&](std::u16string_view id) {
            const auto wanted = missing.find(id);
            if (wanted == missing.end()) return;
            found.emplace(*wanted, instance_of(listing, device));
            missing.erase(wanted);
        });
    }
}

}  // namespace

std::map<std::u16string, device_instance> find_device_instances(const std::vector<std::u16string>& wanted_ids) {
    id_set missing;
    for (const std::u16string& id : wanted_ids) missing.insert(folded_hardware_id(id));
    std::map<std::u16string, device_instance> found;
    if (missing.empty()) return found;
    look_through(win32::DIGCF_PRESENT, missing, found);
    if (!missing.empty()) look_through(0, missing, found);
    return found;
}
