#include "image_path.h"

#include "inventory/hardware_id_list.h"

namespace {

// Whether the path begins with the prefix, ASCII case ignored, as Windows compares paths.
bool begins_with(const std::u16string& path, const std::u16string& prefix) {
    return path.size() >= prefix.size() && same_hardware_id(std::u16string_view(path).substr(0, prefix.size()), prefix);
}

bool has_drive(const std::u16string& path) { return path.size() >= 2 && path[1] == u':'; }

}  // namespace

std::u16string resolved_image_path(const std::u16string& image_path, const std::u16string& windows_directory) {
    for (const std::u16string root : {u"\\SystemRoot\\", u"%SystemRoot%\\"}) {
        if (begins_with(image_path, root)) return windows_directory + image_path.substr(root.size() - 1);
    }
    const std::u16string device_path = u"\\??\\";
    if (begins_with(image_path, device_path)) return image_path.substr(device_path.size());
    if (image_path.empty() || image_path[0] == u'\\' || has_drive(image_path)) return image_path;
    return windows_directory + u'\\' + image_path;
}

std::u16string system_drive_of(const std::u16string& windows_directory) {
    return has_drive(windows_directory) ? windows_directory.substr(0, 2) : std::u16string();
}
