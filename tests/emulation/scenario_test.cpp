#include "scenario/scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using emulated::parse_scenario;
using emulated::scenario_error;

std::string error_of(const std::string& json) {
    try {
        parse_scenario(json, "test.json");
    } catch (const scenario_error& error) {
        return error.what();
    }
    return "";
}

TEST(Scenario, ReadsEveryPartOfADocument) {
    const emulated::scenario s = parse_scenario(R"({
      "driver": "installed",
      "screen": { "width": 1280, "height": 720 },
      "slots": {
        "0":  { "hardware_id": "HID\\A" },
        "1":  { "hardware_id": ["X", "Y"] },
        "12": { "hardware_id_bytes": "fffe4100" }
      },
      "faults": { "open": [3], "event": [4], "handshake": [5], "filter": [6, 7], "send": [8], "registry_denied": ["K"] },
      "registry": {
        "SYSTEM\\K": {
          "FriendlyName": "Klavye",
          "DeviceDesc": { "type": "REG_EXPAND_SZ", "value": "%x%" },
          "Mfg": { "type": "REG_MULTI_SZ", "value": ["a", "b"] },
          "Count": { "type": "REG_DWORD", "value": 258 },
          "Raw": { "type": "REG_SZ", "bytes": "4100" }
        }
      },
      "input": [
        { "slot": 1, "after_filter_ms": 800, "repeat": true, "stroke": { "code": 30, "state": 0, "information": 0 } },
        { "slot": 11, "stroke": { "state": 1, "rolling": -120, "x": -5 } }
      ],
      "absent_devices": ["HID\\A\\1"],
      "plug": [
        { "slot": 12, "after_ms": 2500, "hardware_id": null },
        { "slot": 2, "after_ms": 1500, "hardware_id": ["HID\\B", "HID\\C"] }
      ],
      "resume": [ { "after_ms": 1400 } ],
      "trace": "/tmp/t.jsonl"
    })", "test.json");
    EXPECT_TRUE(s.driver_installed);
    EXPECT_EQ(s.screen_width, 1280);
    EXPECT_EQ(s.screen_height, 720);
    EXPECT_EQ(s.hardware_ids[0], (std::vector<std::uint8_t>{'H', 0, 'I', 0, 'D', 0, '\\', 0, 'A', 0, 0, 0}));
    EXPECT_EQ(s.hardware_ids[1], (std::vector<std::uint8_t>{'X', 0, 0, 0, 'Y', 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.hardware_ids[12], (std::vector<std::uint8_t>{0xFF, 0xFE, 0x41, 0x00}));
    EXPECT_TRUE(s.hardware_ids[2].empty());
    EXPECT_EQ(s.faults.filter, (std::set<int>{6, 7}));
    EXPECT_EQ(s.faults.send, (std::set<int>{8}));
    EXPECT_EQ(s.faults.registry_denied, (std::set<std::string>{"K"}));
    ASSERT_EQ(s.registry.size(), 1u);
    const auto& values = s.registry[0].values;
    ASSERT_EQ(values.size(), 5u);
    std::map<std::string, emulated::registry_value> by_name;
    for (const auto& v : values) by_name[v.name] = v;
    EXPECT_EQ(by_name["FriendlyName"].type, 1u);
    EXPECT_EQ(by_name["DeviceDesc"].type, 2u);
    EXPECT_EQ(by_name["DeviceDesc"].bytes, (std::vector<std::uint8_t>{'%', 0, 'x', 0, '%', 0, 0, 0}));
    EXPECT_EQ(by_name["Mfg"].bytes, (std::vector<std::uint8_t>{'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}));
    EXPECT_EQ(by_name["Count"].bytes, (std::vector<std::uint8_t>{2, 1, 0, 0}));
    EXPECT_EQ(by_name["Raw"].bytes, (std::vector<std::uint8_t>{0x41, 0}));
    ASSERT_EQ(s.input.size(), 2u);
    EXPECT_EQ(s.input[0].after_filter_ms, 800);
    EXPECT_TRUE(s.input[0].repeat);
    EXPECT_FALSE(s.input[1].after_filter_ms.has_value());
    const auto& wheel = std::get<emulated::mouse_input>(s.input[1].stroke);
    EXPECT_EQ(wheel.button_data, 0xFF88);
    EXPECT_EQ(wheel.last_x, -5);
    EXPECT_EQ(s.absent_devices, (std::set<std::string>{"HID\\A\\1"}));
    ASSERT_EQ(s.plug.size(), 2u);  // in time order
    EXPECT_EQ((std::pair{s.plug[0].slot, s.plug[0].after_ms}), (std::pair{2, 1500}));
    EXPECT_EQ(s.plug[0].hardware_id,
              (std::vector<std::uint8_t>{'H', 0, 'I', 0, 'D', 0, '\\', 0, 'B', 0, 0, 0, 'H', 0, 'I', 0, 'D', 0, '\\', 0, 'C',
                                         0, 0, 0, 0, 0}));
    EXPECT_TRUE(s.plug[1].hardware_id.empty());  // the device leaves
    ASSERT_EQ(s.resume.size(), 1u);
    EXPECT_EQ(s.resume[0].after_ms, 1400);
    EXPECT_EQ(s.trace, "/tmp/t.jsonl");
}

TEST(Scenario, NonAsciiTextIsStoredAsUtf16) {
    const auto s = parse_scenario(R"({"slots": {"3": {"hardware_id": "ğ😀"}}})", "t");
    EXPECT_EQ(s.hardware_ids[3], (std::vector<std::uint8_t>{0x1F, 0x01, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
}

TEST(Scenario, BadDocumentsNameTheFileAndTheFault) {
    struct {
        const char* document;
        const char* message;
    } const cases[] = {
        {"{", "test.json: not valid JSON"},
        {"[]", "test.json: expected an object"},
        {R"({"drivers": "installed"})", "test.json: drivers: unknown field"},
        {R"({"driver": "maybe"})", "test.json: driver: expected \"installed\" or \"absent\""},
        {R"({"driver": true})", "test.json: driver: expected a string"},
        {R"({"screen": {"width": 10}})", "test.json: screen: needs width and height"},
        {R"({"screen": {"width": 10.5, "height": 3}})", "test.json: screen.width: expected a whole number"},
        {R"({"screen": {"width": 0, "height": 3}})", "test.json: screen.width: out of range"},
        {R"({"slots": {"20": {}}})", "test.json: slots.20: expected a slot number 0..19"},
        {R"({"slots": {"07": {}}})", "test.json: slots.07: expected a slot number 0..19"},
        {R"({"slots": {"x": {}}})", "test.json: slots.x: expected a slot number 0..19"},
        {R"({"slots": {"1": {"hwid": "a"}}})", "test.json: slots.1.hwid: unknown field"},
        {R"({"slots": {"1": {"hardware_id": 5}}})", "test.json: slots.1.hardware_id: expected a string or a list"},
        {R"({"slots": {"1": {"hardware_id": ["a", 5]}}})", "test.json: slots.1.hardware_id[1]: expected a string"},
        {R"({"slots": {"1": {"hardware_id": "a", "hardware_id_bytes": "00"}}})", "not both"},
        {R"({"slots": {"1": {"hardware_id_bytes": "abc"}}})", "even number of hexadecimal digits"},
        {R"({"slots": {"1": {"hardware_id_bytes": "zz"}}})", "hexadecimal digits only"},
        {R"({"faults": {"open": [20]}})", "test.json: faults.open[0]: out of range"},
        {R"({"faults": {"open": 3}})", "test.json: faults.open: expected a list of slot numbers"},
        {R"({"faults": {"crash": []}})", "test.json: faults.crash: unknown field"},
        {R"({"registry": {"K": "v"}})", "test.json: registry.K: expected an object of values"},
        {R"({"registry": {"K": {"V": {"type": "REG_WHATEVER", "value": 1}}}})", "unknown registry type"},
        {R"({"registry": {"K": {"V": {"type": "REG_DWORD", "value": -1}}}})", "registry.K.V.value: out of range"},
        {R"({"registry": {"K": {"V": {"type": "REG_SZ"}}}})", "give exactly one of value and bytes"},
        {R"({"registry": {"K": {"V": {"value": "x"}}}})", "missing field type"},
        {R"({"input": {}})", "test.json: input: expected a list"},
        {R"({"input": [{"stroke": {}}]})", "input[0]: missing field slot"},
        {R"({"input": [{"slot": 1}]})", "input[0]: missing field stroke"},
        {R"({"input": [{"slot": 1, "stroke": {"x": 1}}]})", "input[0].stroke.x: unknown field"},
        {R"({"input": [{"slot": 11, "stroke": {"code": 1}}]})", "input[0].stroke.code: unknown field"},
        {R"({"input": [{"slot": 1, "stroke": {"code": 65536}}]})", "input[0].stroke.code: out of range"},
        {R"({"input": [{"slot": 1, "repeat": true, "stroke": {}}]})", "repeat needs after_filter_ms"},
        {R"({"input": [{"slot": 1, "after_filter_ms": -1, "stroke": {}}]})", "after_filter_ms: out of range"},
        {R"({"trace": 5})", "test.json: trace: expected a string"},
        {R"({"display_input": 1})", "test.json: display_input: expected true or false"},
        {R"({"display_input": "yes"})", "test.json: display_input: expected true or false"},
        {R"({"absent_devices": "HID\\A\\1"})", "absent_devices: expected a list of device instances"},
        {R"({"absent_devices": [1]})", "absent_devices[0]: expected a string"},
        {R"({"device_problems": ["HID\\A\\1"]})", "device_problems: expected an object keyed by device instance"},
        {R"({"device_problems": {"HID\\A\\1": "28"}})", "device_problems.HID\\A\\1: expected a whole number"},
        {R"({"device_problems": {"HID\\A\\1": 0}})", "device_problems.HID\\A\\1: out of range 1..4294967295"},
        {R"({"device_problems": {"HID\\A\\1": 4294967296}})", "device_problems.HID\\A\\1: out of range"},
        {R"({"device_problems": {"HID\\A\\1": 2.5}})", "device_problems.HID\\A\\1: expected a whole number"},
        {R"({"plug": {}})", "test.json: plug: expected a list"},
        {R"({"plug": [{"slot": 3, "after_ms": 0}]})", "plug[0]: missing field hardware_id"},
        {R"({"plug": [{"slot": 3, "hardware_id": null}]})", "plug[0]: missing field after_ms"},
        {R"({"plug": [{"slot": 20, "after_ms": 0, "hardware_id": null}]})", "plug[0].slot: out of range"},
        {R"({"plug": [{"slot": 3, "after_ms": -5, "hardware_id": null}]})", "plug[0].after_ms: out of range"},
        {R"({"plug": [{"slot": 3, "after_ms": 0, "hardware_id": 7}]})", "plug[0].hardware_id: expected a string"},
        {R"({"plug": [{"slot": 3, "after_ms": 0, "hardware_id": null, "when": 1}]})", "plug[0].when: unknown field"},
        {R"({"resume": {}})", "test.json: resume: expected a list"},
        {R"({"resume": [{}]})", "resume[0]: missing field after_ms"},
        {R"({"resume": [{"after_ms": -1}]})", "resume[0].after_ms: out of range"},
        {R"({"resume": [{"after_ms": 5, "slot": 1}]})", "resume[0].slot: unknown field"},
        {R"({"files": []})", "test.json: files: expected an object keyed by path"},
        {R"({"files": {"C:\\a.sys": {}}})", "files.C:\\a.sys: missing field size"},
        {R"({"files": {"C:\\a.sys": {"size": -1}}})", "files.C:\\a.sys.size: out of range"},
        {R"({"files": {"C:\\a.sys": {"size": 1, "version": "1.0.1"}}})", "files.C:\\a.sys.version: expected a version"},
        {R"({"files": {"C:\\a.sys": {"size": 1, "version": "1.0.1.65536"}}})", "expected a version of four numbers"},
        {R"({"files": {"C:\\a.sys": {"size": 1, "version": "1.0..1"}}})", "expected a version of four numbers"},
        {R"({"files": {"C:\\a.sys": {"size": 1, "version": 1}}})", "files.C:\\a.sys.version: expected a string"},
        {R"({"files": {"C:\\a.sys": {"size": 1, "date": 1}}})", "files.C:\\a.sys.date: unknown field"},
        {R"({"services": ["keyboard"]})", "test.json: services: expected an object keyed by service name"},
        {R"({"services": {"keyboard": "paused"}})", "services.keyboard: expected \"running\", \"stopped\" or \"absent\""},
        {R"({"services": {"keyboard": true}})", "services.keyboard: expected \"running\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const std::string message = error_of(c.document);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// A device that comes gets one above the highest number of its kind given
// since the start, never one given before: a scenario kinder than the driver
// is refused, naming the plug.
TEST(Scenario, APlugGetsTheNumberTheDriverGives) {
    const std::string at_start = R"("slots": {"0": {"hardware_id": "K0"}, "4": {"hardware_id": "K4"},
                                             "12": {"hardware_id": "M12"}})";
    const auto plugs = [&](const std::string& list) { return "{" + at_start + R"(, "plug": [)" + list + "]}"; };
    const std::string next_keyboard = "a keyboard that comes gets number 5, one above the highest given since the start";
    struct {
        std::string document;
        std::string message;  // empty: accepted
    } const cases[] = {
        {plugs(R"({"slot": 5, "after_ms": 0, "hardware_id": "K"}, {"slot": 13, "after_ms": 0, "hardware_id": "M"})"), ""},
        {plugs(R"({"slot": 3, "after_ms": 0, "hardware_id": "K"})"), "plug[0].slot: " + next_keyboard},
        {plugs(R"({"slot": 6, "after_ms": 0, "hardware_id": "K"})"), "plug[0].slot: " + next_keyboard},
        // Back on its own number after leaving: not the driver's way.
        {plugs(R"({"slot": 4, "after_ms": 0, "hardware_id": null}, {"slot": 4, "after_ms": 10, "hardware_id": "K4"})"),
         "plug[1].slot: a keyboard that comes gets number 5"},
        {plugs(R"({"slot": 4, "after_ms": 0, "hardware_id": null}, {"slot": 5, "after_ms": 10, "hardware_id": "K4"})"), ""},
        // In time order, not in the order written.
        {plugs(R"({"slot": 6, "after_ms": 20, "hardware_id": "K"}, {"slot": 5, "after_ms": 10, "hardware_id": "K"})"), ""},
        {plugs(R"({"slot": 5, "after_ms": 20, "hardware_id": "K"}, {"slot": 6, "after_ms": 10, "hardware_id": "K"})"),
         "plug[1].slot: " + next_keyboard},
        {plugs(R"({"slot": 13, "after_ms": 0, "hardware_id": "M"}, {"slot": 13, "after_ms": 5, "hardware_id": null},
                  {"slot": 14, "after_ms": 9, "hardware_id": "M"})"), ""},
        {R"({"plug": [{"slot": 0, "after_ms": 0, "hardware_id": "K"}, {"slot": 10, "after_ms": 0, "hardware_id": "M"}]})",
         ""},
        {R"({"plug": [{"slot": 11, "after_ms": 0, "hardware_id": "M"}]})",
         "plug[0].slot: a mouse that comes gets number 10"},
        {R"({"slots": {"9": {"hardware_id": "K9"}}, "plug": [{"slot": 9, "after_ms": 0, "hardware_id": null},
                                                              {"slot": 9, "after_ms": 1, "hardware_id": "K9"}]})",
         "plug[1].slot: the driver has no keyboard number left to give before a restart"},
        {R"({"slots": {"19": {"hardware_id": "M"}}, "plug": [{"slot": 10, "after_ms": 0, "hardware_id": "M2"}]})",
         "plug[0].slot: the driver has no mouse number left to give before a restart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(error_of(c.document).empty(), c.message.empty()) << error_of(c.document);
        EXPECT_NE(error_of(c.document).find(c.message), std::string::npos) << error_of(c.document);
    }
}

TEST(Scenario, DisplayInputIsAskedForBesideTheScenariosOwnInput) {
    using emulated::display_input_use;
    EXPECT_EQ(parse_scenario("{}", "t").display_input, display_input_use::off);
    EXPECT_EQ(parse_scenario(R"({"display_input": false})", "t").display_input, display_input_use::off);
    const emulated::scenario asked = parse_scenario(
        R"({"display_input": true, "input": [{"slot": 1, "stroke": {"code": 30}}]})", "t");
    EXPECT_EQ(asked.display_input, display_input_use::beside_scripted_input);
    EXPECT_EQ(asked.input.size(), 1u);
    // The program's demo asks for it where it starts, not in its file: the file stays a plain scenario.
    EXPECT_EQ(emulated::demo_scenario().display_input, display_input_use::off);
}

TEST(Scenario, UnreadableFileIsNamed) {
    try {
        emulated::read_scenario_file("/nonexistent/vorn.json");
        FAIL();
    } catch (const scenario_error& error) {
        EXPECT_STREQ(error.what(), "/nonexistent/vorn.json: cannot be read: No such file or directory");
    }
}

TEST(Scenario, DemoIsAValidScenarioThatAnswersBothTests) {
    const emulated::scenario demo = emulated::demo_scenario();
    EXPECT_TRUE(demo.driver_installed);
    bool answers_keyboard = false;
    bool answers_mouse = false;
    for (const auto& input : demo.input) {
        if (!input.repeat) continue;
        if (const auto* key = std::get_if<emulated::keyboard_input>(&input.stroke)) answers_keyboard |= key->flags == 0;
        if (const auto* m = std::get_if<emulated::mouse_input>(&input.stroke)) answers_mouse |= m->button_flags == 1;
    }
    EXPECT_TRUE(answers_keyboard);
    EXPECT_TRUE(answers_mouse);
}

}  // namespace
