// The emulated machine's standard streams, console and message box: no
// console anywhere, and a message box that never waits for anyone; and the
// process's end when it terminates itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "testing/machine.h"
#include "win32.h"

namespace {

// Puts another descriptor in standard error's place for the life of the object.
class standard_error_as {
public:
    explicit standard_error_as(int descriptor) : saved_(dup(2)) {
        if (descriptor >= 0) {
            dup2(descriptor, 2);
        } else {
            close(2);
        }
    }
    ~standard_error_as() {
        dup2(saved_, 2);
        close(saved_);
    }
    standard_error_as(const standard_error_as&) = delete;
    standard_error_as& operator=(const standard_error_as&) = delete;

private:
    int saved_;
};

win32::DWORD standard_error_type() { return win32::GetFileType(win32::GetStdHandle(win32::STD_ERROR_HANDLE)); }

TEST(Console, TheFileTypeOfStandardErrorIsWhatItsDescriptorIs) {
    std::FILE* file = std::tmpfile();
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    {
        const standard_error_as redirected(fileno(file));
        EXPECT_EQ(standard_error_type(), win32::FILE_TYPE_DISK);
    }
    {
        const standard_error_as redirected(pipe_ends[1]);
        EXPECT_EQ(standard_error_type(), win32::FILE_TYPE_PIPE);
    }
    {
        const standard_error_as closed(-1);
        EXPECT_EQ(standard_error_type(), win32::FILE_TYPE_UNKNOWN);
    }
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    std::fclose(file);
    EXPECT_EQ(win32::GetFileType(nullptr), win32::FILE_TYPE_UNKNOWN);
}

TEST(Console, NoParentHasAConsoleToShare) {
    EXPECT_FALSE(win32::AttachConsole(win32::ATTACH_PARENT_PROCESS));
    EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_HANDLE));
    win32::DWORD mode = 0;
    EXPECT_FALSE(win32::GetConsoleMode(win32::GetStdHandle(win32::STD_OUTPUT_HANDLE), &mode));
}

TEST(Console, AMessageBoxAnswersOkAtOnceAndTheTraceRecordsIt) {
    const std::string path = ::testing::TempDir() + "vorn-message-box-test.jsonl";
    std::remove(path.c_str());
    emulated::scenario s;
    s.trace = path;
    emulated::machine::load(s);
    constexpr int IDOK = 1;
    const unsigned type = win32::MB_OK | win32::MB_ICONERROR;
    EXPECT_EQ(win32::MessageBoxW(nullptr, u"Can't create device\n\nSürücü", u"VORN", type), IDOK);
    emulated::machine::load(emulated::scenario{});  // closes the trace file
    std::ifstream trace(path);
    std::string line;
    ASSERT_TRUE(std::getline(trace, line));
    const nlohmann::json recorded{{"op", "message_box"}, {"caption", "VORN"}, {"text", "Can't create device\n\nSürücü"}};
    EXPECT_EQ(nlohmann::json::parse(line), recorded);
}

std::string last_line_of(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::string last;
    while (std::getline(file, line)) last = line;
    return last;
}

// As Windows ends it: at once, with the status given, nothing of the
// program's own end run (an atexit handler would change the status); the
// trace still gets its end line, with what was left open.
TEST(ProcessEnd, TerminatingItselfEndsTheProcessAtOnceAndTheTraceTellsWhatWasLeft) {
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const std::string path = ::testing::TempDir() + "vorn-terminate-test.jsonl";
    std::remove(path.c_str());
    EXPECT_EXIT(
        {
            emulated::scenario s;
            s.trace = path;
            emulated::machine::load(s);
            win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
            std::atexit([] { std::_Exit(99); });
            win32::TerminateProcess(win32::GetCurrentProcess(), 7);
            std::_Exit(98);
        },
        ::testing::ExitedWithCode(7), "");
    const nlohmann::json end{{"op", "end"}, {"open_handles", 1}, {"filters", std::vector<int>(20, 0)},
                             {"held", std::vector<int>(20, 0)}};
    EXPECT_EQ(nlohmann::json::parse(last_line_of(path)), end);
}

TEST(ProcessEnd, NoHandleNamesAnotherProcess) {
    emulated::machine::load(emulated::scenario{});
    const win32::HANDLE event = win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
    for (const win32::HANDLE other : {event, static_cast<win32::HANDLE>(nullptr)}) {
        EXPECT_FALSE(win32::TerminateProcess(other, 0));
        EXPECT_EQ(win32::GetLastError(), static_cast<win32::DWORD>(win32::ERROR_INVALID_HANDLE));
    }
    win32::CloseHandle(event);
}

}  // namespace
