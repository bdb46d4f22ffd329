// Which present devices no slot holds, and why, from the slots' first IDs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coverage/coverage_diagnosis.h"
#include "coverage/driver_installation.h"

namespace {

constexpr win32::ULONG RUNNING = win32::DN_DRIVER_LOADED | win32::DN_STARTED;

present_device device(device_kind kind, std::u16string first_id, std::optional<win32::ULONG> status = RUNNING,
                      win32::ULONG problem = 0) {
    present_device made;
    made.kind = kind;
    if (!first_id.empty()) made.hardware_ids = {std::move(first_id), u"HID_DEVICE"};
    made.status = status;
    made.problem_code = problem;
    return made;
}

present_device keyboard(std::u16string id, std::optional<win32::ULONG> status = RUNNING, win32::ULONG problem = 0) {
    return device(device_kind::keyboard, std::move(id), status, problem);
}
present_device mouse(std::u16string id, std::optional<win32::ULONG> status = RUNNING, win32::ULONG problem = 0) {
    return device(device_kind::mouse, std::move(id), status, problem);
}

// Ten slots of a kind: these IDs first, then empty ones.
std::vector<std::u16string> slots(std::vector<std::u16string> held) {
    held.resize(10);
    return held;
}

std::vector<std::u16string> ten_of(const std::u16string& id) { return std::vector<std::u16string>(10, id); }

struct expected_finding {
    std::u16string first_id;
    finding_cause cause;
};

std::vector<expected_finding> seen(const std::vector<finding>& found) {
    std::vector<expected_finding> result;
    for (const finding& one : found) result.push_back({one.device.hardware_ids.front(), one.cause});
    return result;
}

bool operator==(const expected_finding& one, const expected_finding& other) {
    return one.first_id == other.first_id && one.cause == other.cause;
}

void PrintTo(const expected_finding& one, std::ostream* out) {
    *out << std::string(one.first_id.begin(), one.first_id.end()) << " cause " << static_cast<int>(one.cause);
}

TEST(CoverageDiagnosis, EachPresentDeviceIsReachedUnreachedOrNotWorking) {
    const std::u16string A = u"HID\\VID_1111&PID_0001";
    const std::u16string B = u"HID\\VID_2222&PID_0002";
    const std::u16string C = u"ACPI\\PNP0303";
    struct {
        const char* what;
        slot_ids held;
        std::vector<present_device> devices;
        std::vector<expected_finding> unreached;
        std::vector<expected_finding> not_working;
        int keyboards_in_use;
        int mice_in_use;
    } const cases[] = {
        {"every device on a slot", {slots({A, C}), slots({B})}, {keyboard(A), keyboard(C), mouse(B)}, {}, {}, 2, 1},
        {"nothing present, nothing held", {slots({}), slots({})}, {}, {}, {}, 0, 0},
        {"a slot whose device is gone warns of nothing", {slots({A, C}), slots({})}, {keyboard(C)}, {}, {}, 2, 0},
        {"case is ignored, ASCII only", {slots({u"hid\\vid_1111&pid_0001"}), slots({})}, {keyboard(A)}, {}, {}, 1, 0},
        {"a letter outside ASCII is compared exactly", {slots({u"HID\\\u00E7"}), slots({})},
         {keyboard(u"HID\\\u00C7")}, {{u"HID\\\u00C7", finding_cause::restart_needed}}, {}, 1, 0},
        {"an eleventh keyboard finds every slot full", {ten_of(A), slots({})},
         {keyboard(A), keyboard(A), keyboard(A), keyboard(A), keyboard(A), keyboard(A), keyboard(A), keyboard(A),
          keyboard(A), keyboard(A), keyboard(C)},
         {{C, finding_cause::slots_full}}, {}, 10, 0},
        {"a device with no slot while some are empty needs a restart", {slots({A}), slots({B})},
         {keyboard(A), keyboard(C), mouse(B)}, {{C, finding_cause::restart_needed}}, {}, 1, 1},
        {"three identical keyboards need three slots", {slots({A, A}), slots({})},
         {keyboard(A), keyboard(A), keyboard(A)}, {{A, finding_cause::restart_needed}}, {}, 2, 0},
        {"three identical keyboards on three slots", {slots({A, A, A}), slots({})},
         {keyboard(A), keyboard(A), keyboard(A)}, {}, {}, 3, 0},
        {"a keyboard's ID on a mouse slot does not reach it", {slots({}), slots({A})}, {keyboard(A)},
         {{A, finding_cause::restart_needed}}, {}, 0, 1},
        {"mouse slots full, keyboard slots free", {slots({}), ten_of(B)}, {mouse(A)}, {{A, finding_cause::slots_full}},
         {}, 0, 10},
        {"a disabled device is not working, not unreached", {slots({}), slots({})},
         {keyboard(A, win32::DN_HAS_PROBLEM, win32::CM_PROB_DISABLED)}, {}, {{A, finding_cause::disabled}}, 0, 0},
        {"another problem code", {slots({}), slots({})}, {mouse(B, win32::DN_HAS_PROBLEM | win32::DN_DRIVER_LOADED, 43)},
         {}, {{B, finding_cause::problem}}, 0, 0},
        {"loaded but not started", {slots({}), slots({})}, {mouse(B, win32::DN_DRIVER_LOADED)}, {},
         {{B, finding_cause::not_started}}, 0, 0},
        {"a problem wins over started", {slots({A}), slots({})}, {keyboard(A, RUNNING | win32::DN_HAS_PROBLEM, 10)},
         {}, {{A, finding_cause::problem}}, 1, 0},
        {"a device not working takes no slot from a running twin", {slots({A}), slots({})},
         {keyboard(A, win32::DN_HAS_PROBLEM, 22), keyboard(A)}, {}, {{A, finding_cause::disabled}}, 1, 0},
        {"an unknown state counts as running", {slots({A}), slots({})}, {keyboard(A, std::nullopt), keyboard(C, 0)},
         {{C, finding_cause::restart_needed}}, {}, 1, 0},
        {"a device without hardware IDs is passed over", {slots({}), slots({})}, {keyboard(u"")}, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const coverage_findings found = diagnose_coverage(c.held, c.devices);
        EXPECT_EQ(seen(found.unreached), c.unreached);
        EXPECT_EQ(seen(found.not_working), c.not_working);
        EXPECT_EQ(found.keyboard_slots_in_use, c.keyboards_in_use);
        EXPECT_EQ(found.mouse_slots_in_use, c.mice_in_use);
        EXPECT_EQ(found.empty(), c.unreached.empty() && c.not_working.empty());
    }
}

TEST(CoverageDiagnosis, AFindingKeepsTheDeviceAsListed) {
    present_device listed = keyboard(u"HID\\VID_1111&PID_0001", win32::DN_HAS_PROBLEM, 28);
    listed.description = u"USB Klavye";
    listed.instance_id = u"HID\\VID_1111&PID_0001\\7&1";
    const coverage_findings found = diagnose_coverage({slots({}), slots({})}, {listed});
    ASSERT_EQ(found.not_working.size(), 1u);
    EXPECT_EQ(found.not_working[0].device.description, u"USB Klavye");
    EXPECT_EQ(found.not_working[0].device.instance_id, u"HID\\VID_1111&PID_0001\\7&1");
    EXPECT_EQ(found.not_working[0].device.problem_code, 28u);
    EXPECT_EQ(found.not_working[0].device.hardware_ids, listed.hardware_ids);
}

TEST(DriverState, TheRegistryTellsTheStatesApartWhenTheSlotsDoNotOpen) {
    struct {
        driver_installation installation;
        bool slots_open;
        driver_state state;
        std::vector<installation_part> missing;
    } const cases[] = {
        {{true, true, true, true}, true, driver_state::running, {}},
        {{}, true, driver_state::running, {installation_part::keyboard_service, installation_part::mouse_service,
                                           installation_part::keyboard_filter, installation_part::mouse_filter}},
        {{true, true, true, true}, false, driver_state::installed_not_running, {}},
        {{}, false, driver_state::not_installed, {installation_part::keyboard_service, installation_part::mouse_service,
                                                 installation_part::keyboard_filter, installation_part::mouse_filter}},
        {{true, false, true, true}, false, driver_state::incomplete, {installation_part::mouse_service}},
        {{false, true, true, true}, false, driver_state::incomplete, {installation_part::keyboard_service}},
        {{true, true, false, true}, false, driver_state::incomplete, {installation_part::keyboard_filter}},
        {{true, true, true, false}, false, driver_state::incomplete, {installation_part::mouse_filter}},
        {{false, false, true, true}, false, driver_state::incomplete,
         {installation_part::keyboard_service, installation_part::mouse_service}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.installation.keyboard_service << c.installation.mouse_service
                                        << c.installation.keyboard_filter << c.installation.mouse_filter
                                        << " open " << c.slots_open);
        EXPECT_EQ(driver_state_of(c.installation, c.slots_open), c.state);
        EXPECT_EQ(missing_parts(c.installation), c.missing);
    }
}

}  // namespace
