#include "recovery_sheet.h"

#include <algorithm>

#include "image_path.h"
#include "inventory/hardware_id_list.h"
#include "utf.h"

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

std::string control_set_key(const recovery_sheet& sheet) {
    const std::string number = std::to_string(sheet.control_set.value_or(1));
    return "ControlSet" + std::string(3 - std::min<std::size_t>(number.size(), 3), '0') + number;
}

recovery_step fix_step(const recovery_sheet& sheet, const filter_fix& fix) {
    const std::string class_key = "OFFLINE\\" + control_set_key(sheet) + "\\Control\\Class\\" +
                                  utf::utf8_from_utf16(class_key_of(fix.kind));
    recovery_step step;
    if (!fix.writable) {
        step.what = recovery_step::kind::edit_by_hand;
        step.key = "HKEY_LOCAL_MACHINE\\" + class_key;
        step.filter = utf::utf8_from_utf16(filter_name(fix.kind));
        return step;
    }
    const std::string key = "\"HKLM\\" + class_key + "\"";
    if (fix.kept.empty()) {
        step.command = "reg delete " + key + " /v UpperFilters /f";
        return step;
    }
    std::string list;
    for (const std::u16string& entry : fix.kept) list += (list.empty() ? "" : "\\0") + utf::utf8_from_utf16(entry);
    step.command = "reg add " + key + " /v UpperFilters /t REG_MULTI_SZ /d \"" + list + "\" /f";
    return step;
}

recovery_step command_step(std::string command) {
    recovery_step step;
    step.command = std::move(command);
    return step;
}

}  // namespace

std::vector<recovery_step> recovery_steps(const recovery_sheet& sheet) {
    std::vector<recovery_step> steps;
    steps.push_back({recovery_step::kind::open_command_prompt, {}, {}, {}});
    steps.push_back(command_step("reg load HKLM\\OFFLINE " + utf::utf8_from_utf16(sheet.windows_directory) +
                                 "\\System32\\config\\SYSTEM"));
    if (!sheet.control_set) {
        steps.push_back({recovery_step::kind::read_control_set, "reg query HKLM\\OFFLINE\\Select /v Current", {}, {}});
    }
    for (const filter_fix& fix : sheet.fixes) steps.push_back(fix_step(sheet, fix));
    steps.push_back(command_step("reg unload HKLM\\OFFLINE"));
    return steps;
}

std::u16string on_next_drive(const std::u16string& folder) {
    const std::u16string drive = system_drive_of(folder);
    const char16_t letter = drive.empty() ? u'\0' : drive[0];
    const bool has_next = (letter >= u'A' && letter < u'Z') || (letter >= u'a' && letter < u'z');
    std::u16string next = folder;
    if (has_next) next[0] = static_cast<char16_t>(letter + 1);
    return next;
}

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
