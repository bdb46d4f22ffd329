#include "recovery_sheet.h"

#include <algorithm>

#include "inventory/hardware_id_list.h"

namespace {

bool writable_entry(const std::u16string& entry) {
    return !entry.empty() && std::none_of(entry.begin(), entry.end(), [](char16_t c) {
        return c < 0x20 || c == 0x7F || c == u'"' || c == u'\\' || c == u'%';
    });
}

filter_fix fix_of(const filter_reading& filter) {
    filter_fix fix;
    fix.kind = filter.kind;
    for (const std::u16string& entry : filter.upper_filters.value_or(std::vector<std::u16string>{})) {
        if (!same_hardware_id(entry, filter_name(filter.kind))) fix.kept.push_back(entry);
    }
    fix.writable = std::all_of(fix.kept.begin(), fix.kept.end(), writable_entry);
    return fix;
}

}  // namespace

std::optional<recovery_sheet> recovery_sheet_of(const driver_health& health) {
    recovery_sheet sheet;
    sheet.windows_directory = health.windows_directory;
    if (health.control_set && *health.control_set >= 1 && *health.control_set <= 999) sheet.control_set = health.control_set;
    for (const filter_reading* filter : {&health.keyboard, &health.mouse}) {
        if (verdict_of(*filter, health.installation) == filter_verdict::danger_missing_file) {
            sheet.fixes.push_back(fix_of(*filter));
        }
    }
    if (sheet.fixes.empty()) return std::nullopt;
    return sheet;
}
