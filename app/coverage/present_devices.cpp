#include "present_devices.h"

#include "inventory/device_listing.h"
#include "inventory/hardware_id_list.h"

namespace {

void list_class(device_kind kind, const win32::GUID& class_guid, std::vector<present_device>& into) {
    device_listing listing(&class_guid, win32::DIGCF_PRESENT);
    win32::SP_DEVINFO_DATA device{};
    while (listing.next(device)) {
        // Zero before the call: Wine answers success and leaves both words as they were.
        win32::ULONG status = 0;
        win32::ULONG problem = 0;
        const win32::CONFIGRET answer = win32::CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0);
        if (answer == win32::CR_NO_SUCH_DEVNODE) continue;
        present_device found;
        found.kind = kind;
        if (const std::optional<std::u16string_view> ids = listing.hardware_id_text(device)) {
            found.hardware_ids = hardware_id_list(*ids);
        }
        found.description = listing.description(device);
        found.instance_id = listing.instance_id(device);
        if (answer == win32::CR_SUCCESS) {
            found.status = status;
            found.problem_code = problem;
        }
        into.push_back(std::move(found));
    }
}

}  // namespace

std::vector<present_device> present_devices() {
    std::vector<present_device> devices;
    list_class(device_kind::keyboard, win32::GUID_DEVCLASS_KEYBOARD, devices);
    list_class(device_kind::mouse, win32::GUID_DEVCLASS_MOUSE, devices);
    return devices;
}
