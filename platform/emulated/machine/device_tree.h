#pragma once
// SetupAPI's and cfgmgr32's view of the machine's devices: the instances of
// the registry's Enum tree, their classes, hardware IDs, names and makers, and
// their state. Only what the program asks for is modelled: every class at once
// (DIGCF_ALLCLASSES) or one, optionally one enumerator, optionally only present
// devices; a device's state as CM_Get_DevNode_Status gives it.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "emulated_registry.h"
#include "handle_table.h"
#include "machine_description.h"
#include "win32.h"

namespace emulated {

// Each call gives the Windows error to set when it fails (ERROR_SUCCESS when it does not).
class device_tree {
public:
    device_tree(const emulated_registry& registry, const machine_description& machine);

    win32::LONG get_class_devs(handle_table& handles, const win32::GUID* class_guid, const win32::WCHAR* enumerator,
                               win32::DWORD flags, win32::HDEVINFO* set) const;
    win32::LONG enum_device_info(handle_table& handles, win32::HDEVINFO set, win32::DWORD index,
                                 win32::SP_DEVINFO_DATA* device) const;
    win32::LONG registry_property(handle_table& handles, win32::HDEVINFO set, const win32::SP_DEVINFO_DATA* device,
                                  win32::DWORD property, win32::DWORD* type, win32::BYTE* buffer,
                                  win32::DWORD buffer_size, win32::DWORD* required_size) const;
    win32::LONG instance_id(handle_table& handles, win32::HDEVINFO set, const win32::SP_DEVINFO_DATA* device,
                            win32::WCHAR* id, win32::DWORD size_in_chars, win32::DWORD* required_size) const;
    win32::LONG destroy(handle_table& handles, win32::HDEVINFO set) const;

    // A configuration-manager code, as CM_Get_DevNode_Status returns it.
    win32::CONFIGRET devnode_status(win32::ULONG* status, win32::ULONG* problem, win32::DEVINST devnode,
                                    win32::ULONG flags) const;

private:
    const emulated_registry& registry_;
    std::set<std::u16string> absent_;  // folded
    std::map<std::u16string, win32::ULONG> problems_;  // folded instance -> problem code
    // The machine's numbers for instances, given at their first listing and
    // kept for the machine's life, as Windows keeps a devnode's.
    mutable std::unordered_map<std::u16string, win32::DWORD> devnode_of_;
    mutable std::vector<std::u16string> instance_of_devnode_;

    win32::DWORD devnode_for(const std::u16string& instance) const;
    // The class the instance's ClassGUID value names; none when it is missing or no GUID.
    static std::optional<win32::GUID> class_of(const emulated_registry::device_instance& instance);
    // Whether the instance's ConfigFlags marks it disabled.
    static bool disabled(const emulated_registry::device_instance& instance);

    // The instance an SP_DEVINFO_DATA of this set names, or nothing.
    const std::u16string* instance_of(handle_table& handles, win32::HDEVINFO set,
                                      const win32::SP_DEVINFO_DATA* device) const;
};

}  // namespace emulated
