#pragma once
// One SetupAPI listing of the machine's device instances, read one at a time,
// closed when it goes away. Every read absorbs its own failure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32.h"

class device_listing {
public:
    // SetupDiGetClassDevsW with this class (or none) and these flags.
    device_listing(const win32::GUID* class_guid, win32::DWORD flags);
    ~device_listing();
    device_listing(const device_listing&) = delete;
    device_listing& operator=(const device_listing&) = delete;

    bool valid() const { return set_ != win32::INVALID_HANDLE_VALUE && set_ != nullptr; }

    // The next instance, or false at the end of the list or on a failure.
    bool next(win32::SP_DEVINFO_DATA& device);

    // The property's bytes, valid until the next read, and its type; nothing
    // when it is missing or unreadable.
    std::optional<std::basic_string_view<win32::BYTE>> property(win32::SP_DEVINFO_DATA& device, win32::DWORD which,
                                                                win32::DWORD& type);

    // The HardwareID list decoded, NULs kept; nothing when it is missing or no
    // REG_MULTI_SZ. Valid until the next hardware_id_text: each is decoded into
    // the same string, so a listing allocates nothing per instance.
    std::optional<std::u16string_view> hardware_id_text(win32::SP_DEVINFO_DATA& device);

    // As SetupAPI names the instance; empty when it does not.
    std::u16string instance_id(win32::SP_DEVINFO_DATA& device);

    // FriendlyName, else DeviceDesc, else Mfg, each resolved and trimmed: the
    // first that is not empty; empty when none is.
    std::u16string description(win32::SP_DEVINFO_DATA& device);

private:
    win32::HDEVINFO set_;
    win32::DWORD index_ = 0;
    std::vector<win32::BYTE> buffer_ = std::vector<win32::BYTE>(1024);
    std::u16string hardware_ids_;

    std::u16string text_property(win32::SP_DEVINFO_DATA& device, win32::DWORD which);
};
