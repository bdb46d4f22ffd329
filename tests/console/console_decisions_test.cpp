// Start-up's decisions on the standard streams and the message box, from the
// facts the win32 calls give. The same tables run on Linux and under Wine.
#include <gtest/gtest.h>

#include "console/console_decisions.h"

namespace {

using target = stream_target;
using step = stream_step;

TEST(StreamTarget, ComesFromTheFileType) {
    struct {
        win32::DWORD file_type;
        stream_target leads_to;
    } const cases[] = {
        {0, target::nothing},    // FILE_TYPE_UNKNOWN
        {1, target::file},       // FILE_TYPE_DISK
        {2, target::console},    // FILE_TYPE_CHAR
        {3, target::pipe},       // FILE_TYPE_PIPE
        {0x8000, target::file},  // FILE_TYPE_REMOTE still leads somewhere
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file_type);
        EXPECT_EQ(target_of_file_type(c.file_type), c.leads_to);
    }
}

TEST(ParentConsole, IsNeededOnlyWhenAStreamLeadsNowhere) {
    struct {
        const char* what;
        standard_targets before;
        bool needed;
    } const cases[] = {
        {"started from Explorer", {target::nothing, target::nothing}, true},
        {"output redirected to a file", {target::file, target::nothing}, true},
        {"error piped", {target::nothing, target::pipe}, true},
        {"output to NUL, error nowhere", {target::console, target::nothing}, true},
        {"both redirected", {target::file, target::pipe}, false},
        {"both to a console", {target::console, target::console}, false},
        {"both into one pipe", {target::pipe, target::pipe}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(needs_parent_console(c.before), c.needed);
    }
}

TEST(ParentConsole, AttachingOrBeingRefusedForHavingOneGivesAConsole) {
    constexpr win32::DWORD access_denied = 5, invalid_handle = 6, invalid_parameter = 87;
    struct {
        const char* what;
        bool attached;
        win32::DWORD last_error;
        attach_result result;
        bool console;
    } const cases[] = {
        {"attached", true, 0, attach_result::attached, true},
        {"attached, an old error still set", true, invalid_handle, attach_result::attached, true},
        {"refused: a console exists", false, access_denied, attach_result::refused_console_exists, true},
        {"the parent has no console", false, invalid_handle, attach_result::no_parent_console, false},
        {"no parent process", false, invalid_parameter, attach_result::no_parent_console, false},
        {"failed without a reason", false, 0, attach_result::no_parent_console, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(attach_result_of(c.attached, c.last_error), c.result);
        EXPECT_EQ(has_console(c.result), c.console);
    }
}

TEST(StreamsAfterAttaching, ARedirectionStaysAndAStreamLeadingNowhereGetsTheScreen) {
    struct {
        const char* what;
        standard_targets before;
        standard_targets after;
        stream_step output;
        stream_step error;
    } const cases[] = {
        {"attaching gave both the console", {target::nothing, target::nothing}, {target::console, target::console},
         step::leave, step::leave},
        {"attaching left both nowhere", {target::nothing, target::nothing}, {target::nothing, target::nothing},
         step::open_console_screen, step::open_console_screen},
        {"attaching gave only output the console", {target::nothing, target::nothing},
         {target::console, target::nothing}, step::leave, step::open_console_screen},
        {"output to a file, replaced by attaching", {target::file, target::nothing}, {target::console, target::console},
         step::restore_previous_handle, step::leave},
        {"output to a file, kept by attaching", {target::file, target::nothing}, {target::file, target::nothing},
         step::restore_previous_handle, step::open_console_screen},
        {"error into a pipe", {target::nothing, target::pipe}, {target::nothing, target::pipe},
         step::open_console_screen, step::restore_previous_handle},
        {"output to NUL", {target::console, target::nothing}, {target::console, target::console},
         step::restore_previous_handle, step::leave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const console_steps steps = steps_after_attach(c.before, c.after);
        EXPECT_EQ(steps.output, c.output);
        EXPECT_EQ(steps.error, c.error);
    }
}

TEST(MessageBox, OnlyWhenStandardErrorLeadsNowhere) {
    struct {
        stream_target error;
        bool box;
    } const cases[] = {
        {target::nothing, true},
        {target::console, false},
        {target::file, false},
        {target::pipe, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.error));
        EXPECT_EQ(needs_message_box(c.error), c.box);
    }
}

}  // namespace
