#include "driver_health.h"

#include <algorithm>

#include "inventory/hardware_id_list.h"

const char16_t* filter_name(filter_kind kind) { return kind == filter_kind::keyboard ? u"keyboard" : u"mouse"; }

const char16_t* class_key_of(filter_kind kind) {
    return kind == filter_kind::keyboard ? u"{4d36e96b-e325-11ce-bfc1-08002be10318}"
                                         : u"{4d36e96f-e325-11ce-bfc1-08002be10318}";
}

bool filter_named(const filter_reading& filter) {
    if (!filter.upper_filters) return false;
    return std::any_of(filter.upper_filters->begin(), filter.upper_filters->end(),
                       [&](const std::u16string& entry) { return same_hardware_id(entry, filter_name(filter.kind)); });
}

driver_installation installation_of(const filter_reading& keyboard, const filter_reading& mouse) {
    const auto names_its_file = [](const filter_reading& filter) {
        return filter.image_path && image_path_names(*filter.image_path, filter_name(filter.kind) + std::u16string(u".sys"));
    };
    driver_installation installation;
    installation.keyboard_service = names_its_file(keyboard);
    installation.mouse_service = names_its_file(mouse);
    installation.keyboard_filter = filter_named(keyboard);
    installation.mouse_filter = filter_named(mouse);
    return installation;
}

filter_verdict verdict_of(const filter_reading& filter, const driver_installation& installation) {
    const bool named = filter_named(filter);
    const bool registered = filter.image_path.has_value();
    const bool running = filter.service == service_state::running;
    // Even while the old driver still runs from memory: the next boot loads the class without it.
    if (named && (!registered || !filter.file_exists)) return filter_verdict::danger_missing_file;
    if (named && running) return filter_verdict::ok;
    if (named) return filter_verdict::restart_to_finish_install;
    if (running) return filter_verdict::restart_to_finish_uninstall;
    return missing_parts(installation).size() == 4 ? filter_verdict::not_installed : filter_verdict::incomplete;
}

const filter_reading& reading_of(const driver_health& health, filter_kind kind) {
    return kind == filter_kind::keyboard ? health.keyboard : health.mouse;
}

const char* verdict_code(filter_verdict verdict) {
    switch (verdict) {
        case filter_verdict::ok:
            return "ok";
        case filter_verdict::restart_to_finish_install:
            return "restart_to_finish_install";
        case filter_verdict::restart_to_finish_uninstall:
            return "restart_to_finish_uninstall";
        case filter_verdict::danger_missing_file:
            return "danger_missing_file";
        case filter_verdict::incomplete:
            return "incomplete";
        case filter_verdict::not_installed:
            break;
    }
    return "not_installed";
}

const char* service_code(service_state state) {
    switch (state) {
        case service_state::running:
            return "running";
        case service_state::stopped:
            return "stopped";
        case service_state::absent:
            break;
    }
    return "absent";
}

std::string version_string(const file_version& version) {
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]) + "." +
           std::to_string(version[3]);
}
