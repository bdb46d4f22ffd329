#include "driver_installation.h"

#include <optional>
#include <string>

#include "inventory/hardware_id_list.h"
#include "inventory/registry_text.h"

namespace {

const std::u16string SERVICES = u"SYSTEM\\CurrentControlSet\\Services\\";
const std::u16string CLASSES = u"SYSTEM\\CurrentControlSet\\Control\\Class\\";

bool service_runs(const std::u16string& service, const std::u16string& file_name) {
    const std::optional<std::u16string> image = read_registry_text(SERVICES + service, u"ImagePath");
    return image && image_path_names(*image, file_name);
}

bool class_filters_with(const std::u16string& class_guid, const std::u16string& service) {
    const auto filters = read_registry_strings(CLASSES + class_guid, u"UpperFilters");
    if (!filters) return false;
    for (const std::u16string& filter : *filters) {
        if (same_hardware_id(filter, service)) return true;
    }
    return false;
}

}  // namespace

driver_installation read_driver_installation() {
    driver_installation found;
    found.keyboard_service = service_runs(u"keyboard", u"keyboard.sys");
    found.mouse_service = service_runs(u"mouse", u"mouse.sys");
    found.keyboard_filter = class_filters_with(u"{4d36e96b-e325-11ce-bfc1-08002be10318}", u"keyboard");
    found.mouse_filter = class_filters_with(u"{4d36e96f-e325-11ce-bfc1-08002be10318}", u"mouse");
    return found;
}

bool image_path_names(const std::u16string& image_path, const std::u16string& file_name) {
    if (image_path.size() < file_name.size()) return false;
    const std::size_t start = image_path.size() - file_name.size();
    if (start > 0 && image_path[start - 1] != u'\\') return false;
    return same_hardware_id(std::u16string_view(image_path).substr(start), file_name);
}

std::vector<installation_part> missing_parts(const driver_installation& installation) {
    std::vector<installation_part> missing;
    if (!installation.keyboard_service) missing.push_back(installation_part::keyboard_service);
    if (!installation.mouse_service) missing.push_back(installation_part::mouse_service);
    if (!installation.keyboard_filter) missing.push_back(installation_part::keyboard_filter);
    if (!installation.mouse_filter) missing.push_back(installation_part::mouse_filter);
    return missing;
}

driver_state driver_state_of(const driver_installation& installation, bool slots_open) {
    if (slots_open) return driver_state::running;
    const std::size_t missing = missing_parts(installation).size();
    if (missing == 0) return driver_state::installed_not_running;
    return missing == 4 ? driver_state::not_installed : driver_state::incomplete;
}
