// What a restart will do to each filter: the verdict as a table of what was
// read, the file an ImagePath names, and the recovery sheet's facts.
#include <gtest/gtest.h>

#include "coverage/driver_health.h"
#include "coverage/image_path.h"
#include "coverage/recovery_sheet.h"

namespace {

using strings = std::vector<std::u16string>;

const driver_installation EVERYTHING{true, true, true, true};
const driver_installation NOTHING{};
const driver_installation MOUSE_ONLY{false, true, false, true};

struct read_as {
    bool image_path;
    bool file;
    service_state service;
    std::optional<strings> upper_filters;
};

filter_reading keyboard(const read_as& read) {
    filter_reading filter = filter_reading::of(filter_kind::keyboard);
    if (read.image_path) {
        filter.image_path = u"\\SystemRoot\\System32\\drivers\\keyboard.sys";
        filter.file = u"C:\\Windows\\System32\\drivers\\keyboard.sys";
    }
    filter.file_exists = read.file;
    filter.service = read.service;
    filter.upper_filters = read.upper_filters;
    return filter;
}

const strings NAMED{u"keyboard", u"kbdclass"};
const strings NOT_NAMED{u"kbdclass"};
constexpr service_state RUNNING = service_state::running, STOPPED = service_state::stopped,
                        ABSENT = service_state::absent;

TEST(FilterVerdict, EachRowOfTheTableAndTheDangerBeforeEveryOther) {
    struct {
        const char* what;
        read_as read;
        driver_installation installation;
        filter_verdict verdict;
    } const cases[] = {
        {"named, file there, running", {true, true, RUNNING, NAMED}, EVERYTHING, filter_verdict::ok},
        {"named in another case", {true, true, RUNNING, strings{u"KEYBOARD", u"kbdclass"}}, EVERYTHING,
         filter_verdict::ok},
        {"named, file there, stopped", {true, true, STOPPED, NAMED}, EVERYTHING,
         filter_verdict::restart_to_finish_install},
        {"named, file there, unknown to the service manager", {true, true, ABSENT, NAMED}, EVERYTHING,
         filter_verdict::restart_to_finish_install},
        {"running, the entry gone", {true, true, RUNNING, NOT_NAMED}, MOUSE_ONLY,
         filter_verdict::restart_to_finish_uninstall},
        {"running, the entry and the file gone", {true, false, RUNNING, NOT_NAMED}, MOUSE_ONLY,
         filter_verdict::restart_to_finish_uninstall},
        {"running, no UpperFilters at all", {true, true, RUNNING, std::nullopt}, NOTHING,
         filter_verdict::restart_to_finish_uninstall},
        {"named, the file gone, still running from memory", {true, false, RUNNING, NAMED}, EVERYTHING,
         filter_verdict::danger_missing_file},
        {"named, the file gone, stopped", {true, false, STOPPED, NAMED}, EVERYTHING,
         filter_verdict::danger_missing_file},
        {"named, no service key, running", {false, false, RUNNING, NAMED}, EVERYTHING,
         filter_verdict::danger_missing_file},
        {"named, no service key", {false, false, ABSENT, NAMED}, NOTHING, filter_verdict::danger_missing_file},
        {"a service key alone", {true, true, STOPPED, NOT_NAMED}, MOUSE_ONLY, filter_verdict::incomplete},
        {"nothing of this filter, the other's parts there", {false, false, ABSENT, NOT_NAMED}, MOUSE_ONLY,
         filter_verdict::incomplete},
        {"nothing at all", {false, false, ABSENT, std::nullopt}, NOTHING, filter_verdict::not_installed},
        {"nothing but the class's own", {false, false, ABSENT, NOT_NAMED}, NOTHING, filter_verdict::not_installed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(verdict_of(keyboard(c.read), c.installation), c.verdict);
    }
}

TEST(FilterVerdict, TheCodesAreStable) {
    std::vector<std::string> codes;
    for (const filter_verdict verdict : ALL_VERDICTS) codes.push_back(verdict_code(verdict));
    EXPECT_EQ(codes, (std::vector<std::string>{"ok", "restart_to_finish_install", "restart_to_finish_uninstall",
                                               "danger_missing_file", "incomplete", "not_installed"}));
}

TEST(ImagePath, EachFormWindowsTakesResolvesBelowTheWindowsDirectory) {
    struct {
        std::u16string image_path;
        std::u16string file;
    } const cases[] = {
        {u"\\SystemRoot\\System32\\drivers\\keyboard.sys", u"D:\\WINNT\\System32\\drivers\\keyboard.sys"},
        {u"\\systemroot\\system32\\drivers\\keyboard.sys", u"D:\\WINNT\\system32\\drivers\\keyboard.sys"},
        {u"System32\\drivers\\keyboard.sys", u"D:\\WINNT\\System32\\drivers\\keyboard.sys"},
        {u"%SystemRoot%\\System32\\drivers\\keyboard.sys", u"D:\\WINNT\\System32\\drivers\\keyboard.sys"},
        {u"%SYSTEMROOT%\\System32\\drivers\\keyboard.sys", u"D:\\WINNT\\System32\\drivers\\keyboard.sys"},
        {u"\\??\\C:\\Drivers\\keyboard.sys", u"C:\\Drivers\\keyboard.sys"},
        {u"C:\\Drivers\\keyboard.sys", u"C:\\Drivers\\keyboard.sys"},
        {u"\\Device\\HarddiskVolume2\\keyboard.sys", u"\\Device\\HarddiskVolume2\\keyboard.sys"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolved_image_path(c.image_path, u"D:\\WINNT"), c.file);
    }
    EXPECT_EQ(system_drive_of(u"D:\\WINNT"), u"D:");
    EXPECT_EQ(system_drive_of(u"\\WINNT"), u"");
}

driver_health in_danger(const strings& keyboard_filters, const strings& mouse_filters) {
    driver_health health;
    health.windows_directory = u"C:\\Windows";
    health.control_set = 1;
    health.keyboard.upper_filters = keyboard_filters;
    health.mouse.upper_filters = mouse_filters;
    return health;
}

TEST(RecoverySheet, EachDangerousClassKeepsEveryOtherEntryInItsPlace) {
    struct {
        const char* what;
        strings keyboard;
        strings mouse;
        std::vector<std::pair<filter_kind, strings>> kept;
    } const cases[] = {
        {"ours first", {u"keyboard", u"kbdclass"}, {u"mouclass"}, {{filter_kind::keyboard, {u"kbdclass"}}}},
        {"another vendor's before and after ours",
         {u"AcmeKeyGuard", u"keyboard", u"kbdclass", u"ZetaMacro"},
         {},
         {{filter_kind::keyboard, {u"AcmeKeyGuard", u"kbdclass", u"ZetaMacro"}}}},
        {"both classes, ours in another case and twice",
         {u"Keyboard", u"kbdclass", u"KEYBOARD"},
         {u"mouclass", u"mouse", u"MouFilter"},
         {{filter_kind::keyboard, {u"kbdclass"}}, {filter_kind::mouse, {u"mouclass", u"MouFilter"}}}},
        {"ours alone", {u"keyboard"}, {}, {{filter_kind::keyboard, {}}}},
        {"a name that only begins like ours stays", {u"keyboardx", u"keyboard", u"kbdclass"}, {},
         {{filter_kind::keyboard, {u"keyboardx", u"kbdclass"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<recovery_sheet> sheet = recovery_sheet_of(in_danger(c.keyboard, c.mouse));
        ASSERT_TRUE(sheet.has_value());
        std::vector<std::pair<filter_kind, strings>> kept;
        for (const filter_fix& fix : sheet->fixes) {
            kept.emplace_back(fix.kind, fix.kept);
            EXPECT_TRUE(fix.writable);
        }
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(RecoverySheet, NoDangerNoSheet) {
    driver_health health = in_danger({u"kbdclass"}, {u"mouclass"});
    EXPECT_FALSE(recovery_sheet_of(health).has_value());
    health.keyboard = keyboard({true, true, STOPPED, NAMED});
    EXPECT_FALSE(recovery_sheet_of(health).has_value());
}

TEST(RecoverySheet, AControlSetOutsideOneToNineHundredNinetyNineIsNone) {
    for (const std::optional<std::uint32_t>& current :
         {std::optional<std::uint32_t>(), std::optional<std::uint32_t>(0), std::optional<std::uint32_t>(1000)}) {
        driver_health health = in_danger({u"keyboard", u"kbdclass"}, {});
        health.control_set = current;
        EXPECT_EQ(recovery_sheet_of(health)->control_set, std::nullopt);
    }
    driver_health health = in_danger({u"keyboard", u"kbdclass"}, {});
    health.control_set = 999;
    EXPECT_EQ(recovery_sheet_of(health)->control_set, 999u);
}

TEST(RecoverySheet, AnEntryThatRegsCommandLineWouldMisreadMakesTheClassUnwritable) {
    for (const std::u16string& odd : {std::u16string(u"Acme\"Filter"), std::u16string(u"Acme\\0Filter"),
                                      std::u16string(u"%Acme%"), std::u16string(u"Acme\tFilter")}) {
        const std::optional<recovery_sheet> sheet = recovery_sheet_of(in_danger({u"keyboard", odd}, {}));
        ASSERT_TRUE(sheet.has_value());
        EXPECT_FALSE(sheet->fixes.at(0).writable);
        EXPECT_EQ(sheet->fixes.at(0).kept, strings{odd});
    }
}

}  // namespace
