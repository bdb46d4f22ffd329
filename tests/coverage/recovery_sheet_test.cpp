// The recovery sheet's steps as values: the commands to type, each as the
// recovery environment's reg takes it, and what goes by hand.
#include <gtest/gtest.h>

#include "coverage/recovery_sheet.h"

namespace {

using kind = recovery_step::kind;

TEST(RecoverySteps, LoadTheHiveFixEachClassAndUnloadIt) {
    recovery_sheet sheet;
    sheet.windows_directory = u"C:\\Windows";
    sheet.control_set = 2;
    sheet.fixes = {{filter_kind::keyboard, {u"AcmeKeyGuard", u"kbdclass", u"ZetaMacro"}, true},
                   {filter_kind::mouse, {}, true}};
    const std::vector<recovery_step> steps = recovery_steps(sheet);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].what, kind::open_command_prompt);
    const std::vector<std::string> commands = {
        "reg load HKLM\\OFFLINE C:\\Windows\\System32\\config\\SYSTEM",
        "reg add \"HKLM\\OFFLINE\\ControlSet002\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}\" /v "
        "UpperFilters /t REG_MULTI_SZ /d \"AcmeKeyGuard\\0kbdclass\\0ZetaMacro\" /f",
        "reg delete \"HKLM\\OFFLINE\\ControlSet002\\Control\\Class\\{4d36e96f-e325-11ce-bfc1-08002be10318}\" /v "
        "UpperFilters /f",
        "reg unload HKLM\\OFFLINE",
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(commands[i]);
        EXPECT_EQ(steps[i + 1].what, kind::command);
        EXPECT_EQ(steps[i + 1].command, commands[i]);
    }
}

TEST(RecoverySteps, AnUnknownControlSetIsReadAndAListRegWouldMisreadGoesByHand) {
    recovery_sheet sheet;
    sheet.windows_directory = u"E:\\WINDOWS";
    sheet.fixes = {{filter_kind::keyboard, {u"Acme\"Guard", u"kbdclass"}, false}};
    const std::vector<recovery_step> steps = recovery_steps(sheet);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[2].what, kind::read_control_set);
    EXPECT_EQ(steps[2].command, "reg query HKLM\\OFFLINE\\Select /v Current");
    EXPECT_EQ(steps[3].what, kind::edit_by_hand);
    EXPECT_EQ(steps[3].key,
              "HKEY_LOCAL_MACHINE\\OFFLINE\\ControlSet001\\Control\\Class\\{4d36e96b-e325-11ce-bfc1-08002be10318}");
    EXPECT_EQ(steps[3].filter, "keyboard");
    EXPECT_EQ(steps[3].command, "");
}

TEST(RecoverySteps, TheNextDriveIsTheNextLetterWhereThereIsOne) {
    struct {
        std::u16string folder;
        std::u16string next;
    } const cases[] = {{u"C:\\Windows", u"D:\\Windows"}, {u"e:\\WINDOWS", u"f:\\WINDOWS"}, {u"Z:\\Windows", u"Z:\\Windows"},
                       {u"\\\\server\\share", u"\\\\server\\share"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder.begin(), c.folder.end()));
        EXPECT_EQ(on_next_drive(c.folder), c.next);
    }
}

}  // namespace
