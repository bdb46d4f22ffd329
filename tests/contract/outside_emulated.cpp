// The outside world of the contract tests, answered by the emulated machine.
#include "outside_world.h"

#include <optional>

#include "testing/machine.h"
#include "testing/recorder.h"

namespace outside {

namespace {

// What reached the system since the last reset.
std::optional<emulated::recorder> recorded;

}  // namespace

void reset(const setup& machine) {
    emulated::scenario description;
    description.driver_installed = machine.driver_installed;
    for (const auto& [slot, reply] : machine.hardware_ids) description.hardware_ids[static_cast<std::size_t>(slot)] = reply;
    description.faults.open = machine.failing_opens;
    description.faults.handshake = machine.failing_handshakes;
    description.faults.filter = machine.failing_filters;
    description.faults.hardware_id = machine.failing_hardware_ids;
    std::map<std::string, emulated::registry_key_entry> keys;
    for (const registry_value& value : machine.registry) {
        emulated::registry_key_entry& key = keys[value.key_path];
        key.path = value.key_path;
        key.values.push_back({value.name, value.type, value.data});
    }
    for (auto& entry : keys) description.registry.push_back(std::move(entry.second));
    // Exactly what the test lays out, as under Wine.
    description.installation_defaults = false;
    const versioned_file image = file_with_version();
    description.files[image.path] = emulated::disk_file{image.size, image.version};
    for (const auto& [path, size] : machine.plain_files) description.files[path] = emulated::disk_file{size, std::nullopt};
    description.services = {{running_service(), emulated::service_state::running},
                            {stopped_service(), emulated::service_state::stopped}};
    emulated::machine::load(description);
    recorded.emplace();
}

void arrive(int slot, const bytes& raw_stroke) {
    emulated::machine::arrive(slot, slot < emulated::KEYBOARD_SLOTS ? emulated::keyboard_input_from(raw_stroke.data())
                                                                    : emulated::mouse_input_from(raw_stroke.data()));
}

std::vector<std::pair<int, bytes>> system_input() {
    std::vector<std::pair<int, bytes>> strokes;
    for (const emulated::delivered_input& input : recorded->system_input()) {
        strokes.emplace_back(input.slot, emulated::to_bytes(input.stroke));
    }
    return strokes;
}

std::array<std::uint16_t, 20> filters() { return emulated::machine::filters(); }
std::size_t held_count(int slot) { return emulated::machine::held_count(slot); }

std::size_t hardware_id_queries(int slot) {
    std::size_t queries = 0;
    for (const auto& exchange : recorded->exchanges()) {
        if (exchange.slot == slot && exchange.code == 0x222200) ++queries;
    }
    return queries;
}
int open_handles() { return emulated::machine::open_handles(); }
std::string platform_name() { return "emulated"; }

versioned_file file_with_version() {
    return {"C:\\Windows\\System32\\drivers\\vorn_test_driver.sys", 14848, {1, 2, 3, 4}};
}

std::string running_service() { return "vorntest"; }
std::string stopped_service() { return "vornstopped"; }

}  // namespace outside
