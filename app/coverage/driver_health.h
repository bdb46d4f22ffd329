#pragma once
// What a restart will do to each of the driver's two filters: what was read
// of it (its service's file and state, its class's UpperFilters) and the one
// verdict that follows, a pure function of it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver_installation.h"

enum class filter_kind { keyboard, mouse };

enum class service_state { running, stopped, absent };

using file_version = std::array<std::uint16_t, 4>;

// One filter as the machine shows it now.
struct filter_reading {
    filter_kind kind = filter_kind::keyboard;
    std::optional<std::u16string> image_path;  // Services\<name>'s ImagePath as stored; none without one
    std::u16string file;                       // the file it names, resolved; empty without an ImagePath
    bool file_exists = false;
    std::optional<std::uint64_t> file_size;
    std::optional<file_version> version;  // none: no version resource, or one that cannot be read
    service_state service = service_state::absent;
    std::optional<std::uint32_t> start;  // Services\<name>'s Start
    // The class's UpperFilters, every entry in order; none when the value is missing or not a list.
    std::optional<std::vector<std::u16string>> upper_filters;

    // Nothing read yet: no ImagePath, no file, no service, no UpperFilters.
    static filter_reading of(filter_kind kind) {
        filter_reading nothing;
        nothing.kind = kind;
        return nothing;
    }
};

struct driver_health {
    filter_reading keyboard = filter_reading::of(filter_kind::keyboard);
    filter_reading mouse = filter_reading::of(filter_kind::mouse);
    driver_installation installation;            // the four parts, as the registry shows them
    std::optional<std::uint32_t> control_set;  // SYSTEM\Select's Current; none when it cannot be read
    std::u16string windows_directory;          // as "C:\Windows"
};

// Stable: the codes are --check's JSON.
enum class filter_verdict {
    ok,                           // named, file there, service running
    restart_to_finish_install,    // named, file there, service registered but not running
    restart_to_finish_uninstall,  // the service runs, but the entry or the file is gone
    danger_missing_file,          // named, but the service key or its file is missing: wins over every row
    incomplete,                   // some part of the installation is there, this filter's is not
    not_installed,                // no part of the installation is there
};

constexpr filter_verdict ALL_VERDICTS[] = {filter_verdict::ok,
                                           filter_verdict::restart_to_finish_install,
                                           filter_verdict::restart_to_finish_uninstall,
                                           filter_verdict::danger_missing_file,
                                           filter_verdict::incomplete,
                                           filter_verdict::not_installed};

// The filter's service name: "keyboard" or "mouse".
const char16_t* filter_name(filter_kind kind);
// Its class's key below Control\Class, as "{4d36e96b-e325-11ce-bfc1-08002be10318}".
const char16_t* class_key_of(filter_kind kind);

// Whether the class's UpperFilters names the filter (ASCII case ignored).
bool filter_named(const filter_reading& filter);

// The installation as the two filters' readings show it: what
// read_driver_installation reads, from the same values read once.
driver_installation installation_of(const filter_reading& keyboard, const filter_reading& mouse);

filter_verdict verdict_of(const filter_reading& filter, const driver_installation& installation);

const filter_reading& reading_of(const driver_health& health, filter_kind kind);

// The stable code: "ok", "restart_to_finish_install", …
const char* verdict_code(filter_verdict verdict);

// The stable code: "running", "stopped" or "absent".
const char* service_code(service_state state);

// "1.0.1.0": the four parts, most significant first.
std::string version_string(const file_version& version);
