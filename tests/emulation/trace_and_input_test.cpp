// The trace of the outside world's edge, and the scenario's own strokes.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "testing/machine.h"
#include "testing/recorder.h"
#include "win32.h"

namespace {

using nlohmann::json;

std::vector<json> read_lines(const std::string& path) {
    std::ifstream file(path);
    std::vector<json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
    return lines;
}

struct raw_slot {
    win32::HANDLE file;
    win32::HANDLE event;
    explicit raw_slot(const char* name)
        : file(win32::CreateFileA(name, win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr)),
          event(win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr)) {
        std::uint8_t handshake[8] = {};
        const auto value = reinterpret_cast<std::uintptr_t>(event);
        for (int i = 0; i < 4; ++i) handshake[i] = static_cast<std::uint8_t>(value >> (8 * i));
        control(0x222040, handshake, 8, nullptr, 0);
    }
    ~raw_slot() {
        win32::CloseHandle(file);
        win32::CloseHandle(event);
    }
    bool control(win32::DWORD code, void* in, win32::DWORD in_size, void* out, win32::DWORD out_size) {
        win32::DWORD returned = 0;
        return win32::DeviceIoControl(file, code, in, in_size, out, out_size, &returned, nullptr) != 0;
    }
    void filter(std::uint16_t word) {
        std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
        control(0x222010, bytes, 2, nullptr, 0);
    }
};

TEST(Trace, RecordsEveryEdgeOfOneStroke) {
    const std::string path = ::testing::TempDir() + "vorn-trace-test.jsonl";
    std::remove(path.c_str());
    emulated::scenario s;
    s.trace = path;
    emulated::machine::load(s);
    {
        raw_slot slot("\\\\.\\interception03");
        slot.filter(1);
        emulated::machine::arrive(3, emulated::keyboard_input{0, 0x1E, 0, 0, 0});
        emulated::machine::arrive(3, emulated::keyboard_input{0, 0x1E, 1, 0, 0});
        std::uint8_t stroke[12];
        slot.control(0x222100, nullptr, 0, stroke, 12);
        slot.control(0x222080, stroke, 12, nullptr, 0);
        slot.filter(0);
    }
    emulated::machine::load(emulated::scenario{});  // closes the trace file

    std::vector<std::string> ops;
    for (const json& line : read_lines(path)) ops.push_back(line["op"].get<std::string>());
    EXPECT_EQ(ops, (std::vector<std::string>{"open", "event", "set_event", "filter", "held", "system", "receive",
                                             "send", "system", "filter", "close", "close"}));
    const auto lines = read_lines(path);
    EXPECT_EQ(lines[0], (json{{"op", "open"}, {"slot", 3}, {"ok", true}}));
    EXPECT_EQ(lines[3], (json{{"op", "filter"}, {"slot", 3}, {"value", 1}, {"ok", true}}));
    EXPECT_EQ(lines[4]["stroke"], (json{{"code", 30}, {"state", 0}, {"information", 0}}));
    EXPECT_EQ(lines[5]["stroke"]["state"], 1);  // the release passed straight on
    EXPECT_EQ(lines[10], (json{{"op", "close"}, {"handle", "device"}, {"slot", 3}}));
    EXPECT_EQ(lines[11], (json{{"op", "close"}, {"handle", "event"}, {"slot", 3}}));
}

TEST(ScenarioInput, ArrivesAfterTheFilterIsSetOnceOrEachTime) {
    emulated::scenario s = emulated::parse_scenario(R"({"input": [
        { "slot": 2, "after_filter_ms": 0, "stroke": { "code": 1 } },
        { "slot": 2, "after_filter_ms": 0, "repeat": true, "stroke": { "code": 2 } },
        { "slot": 5, "stroke": { "code": 3 } }
    ]})", "input");
    const emulated::recorder recorded;
    emulated::machine::load(s);
    ASSERT_EQ(recorded.system_input().size(), 1u);  // slot 5's stroke happened at start, unfiltered

    raw_slot slot("\\\\.\\interception02");
    const auto held_after_filter = [&](std::size_t expected) {
        slot.filter(0xFFFF);
        EXPECT_TRUE(recorded.wait_for_held(expected, std::chrono::seconds(10)));  // only against a hang
        slot.filter(0);
        return emulated::machine::held_count(2);
    };
    EXPECT_EQ(held_after_filter(2), 2u);  // the first time both entries happen
    EXPECT_EQ(held_after_filter(3), 3u);  // later only the repeating one
    std::uint8_t stroke[12];
    std::vector<int> codes;
    while (emulated::machine::held_count(2) > 0) {
        slot.control(0x222100, nullptr, 0, stroke, 12);
        codes.push_back(stroke[2]);
    }
    std::sort(codes.begin(), codes.begin() + 2);
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 2}));
}

TEST(ScenarioPlug, ChangesTheSlotsReplyAtItsTimeAndTracesIt) {
    const std::string path = ::testing::TempDir() + "vorn-plug-test.jsonl";
    std::remove(path.c_str());
    emulated::scenario s = emulated::parse_scenario(R"({
      "slots": { "12": { "hardware_id": "HID\\OLD" } },
      "plug": [ { "slot": 0, "after_ms": 0, "hardware_id": ["HID\\NEW"] },
                { "slot": 12, "after_ms": 10, "hardware_id": null } ]
    })", "plug");
    s.trace = path;
    const emulated::recorder recorded;
    emulated::machine::load(s);
    ASSERT_TRUE(recorded.wait_for_plugs(2, std::chrono::seconds(10)));  // only against a hang
    {
        raw_slot keyboard("\\\\.\\interception00");
        raw_slot mouse("\\\\.\\interception12");
        std::uint8_t reply[500];
        win32::DWORD returned = 0;
        win32::DeviceIoControl(keyboard.file, 0x222200, nullptr, 0, reply, 500, &returned, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(reply, reply + returned),
                  (std::vector<std::uint8_t>{'H', 0, 'I', 0, 'D', 0, '\\', 0, 'N', 0, 'E', 0, 'W', 0, 0, 0, 0, 0}));
        win32::DeviceIoControl(mouse.file, 0x222200, nullptr, 0, reply, 500, &returned, nullptr);
        EXPECT_EQ(returned, 0u);  // the device left
    }
    emulated::machine::load(emulated::scenario{});  // closes the trace file

    std::vector<json> plugs;
    for (const json& line : read_lines(path)) {
        if (line["op"] == "plug") plugs.push_back(line);
    }
    EXPECT_EQ(plugs, (std::vector<json>{{{"op", "plug"}, {"slot", 0}, {"present", true}},
                                        {{"op", "plug"}, {"slot", 12}, {"present", false}}}));
}

// What each of the program's windows hears of a plug and a wake, as Windows tells top-level windows.
std::vector<std::pair<win32::UINT, win32::WPARAM>> reports;

win32::LRESULT report_to_test(win32::HWND, win32::UINT message, win32::WPARAM wparam, win32::LPARAM) {
    reports.emplace_back(message, wparam);
    return 0;
}

TEST(ScenarioPlug, EveryWindowOfTheProgramHearsOfIt) {
    emulated::machine::load(emulated::scenario{});
    win32::WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = report_to_test;
    window_class.lpszClassName = u"PlugTestWindow";
    win32::RegisterClassExW(&window_class);  // the process's own: a second test run finds it there already
    const win32::HWND window = win32::CreateWindowExW(0, u"PlugTestWindow", u"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                                      nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    reports.clear();
    emulated::machine::plug(4, {});
    emulated::machine::resume();
    EXPECT_EQ(reports, (std::vector<std::pair<win32::UINT, win32::WPARAM>>{
                           {win32::WM_DEVICECHANGE, win32::DBT_DEVNODES_CHANGED},
                           {win32::WM_POWERBROADCAST, win32::PBT_APMRESUMEAUTOMATIC}}));
    EXPECT_TRUE(win32::DestroyWindow(window));
    emulated::machine::plug(4, {});
    emulated::machine::resume();
    EXPECT_EQ(reports.size(), 2u);  // a window destroyed hears nothing more
    EXPECT_EQ(emulated::machine::open_handles(), 0);
}

// A wake is one more timed event: at its time, before the plugs of that time, and traced.
TEST(ScenarioResume, WakesAtItsTimeBeforeThePlugsOfItsTimeAndIsTraced) {
    const std::string path = ::testing::TempDir() + "vorn-resume-test.jsonl";
    std::remove(path.c_str());
    emulated::scenario s = emulated::parse_scenario(R"({
      "slots": { "1": { "hardware_id": "HID\\KB" } },
      "resume": [ { "after_ms": 5 } ],
      "plug": [ { "slot": 1, "after_ms": 5, "hardware_id": null },
                { "slot": 2, "after_ms": 5, "hardware_id": "HID\\KB" } ]
    })", "resume");
    s.trace = path;
    const emulated::recorder recorded;
    emulated::machine::load(s);
    ASSERT_TRUE(recorded.wait_for_plugs(2, std::chrono::seconds(10)));  // only against a hang
    emulated::machine::load(emulated::scenario{});  // closes the trace file

    std::vector<json> timed;
    for (const json& line : read_lines(path)) {
        if (line["op"] == "plug" || line["op"] == "resume") timed.push_back(line);
    }
    EXPECT_EQ(timed, (std::vector<json>{{{"op", "resume"}},
                                        {{"op", "plug"}, {"slot", 1}, {"present", false}},
                                        {{"op", "plug"}, {"slot", 2}, {"present", true}}}));
}

}  // namespace
