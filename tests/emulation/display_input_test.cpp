// The X display's keyboards and pointers on the emulated machine, over a
// private Xvfb and xdotool, whose input comes from the XTEST devices.
#include "display/display_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "product_id_property.h"
#include "testing/machine.h"
#include "testing/recorder.h"
#include "testing/x_server.h"
#include "win32.h"

namespace {

using namespace std::chrono_literals;
using emulated::display_device;
using emulated::display_device_kind;
using emulated::display_input;

constexpr std::chrono::milliseconds GUARD{20000};  // only against a hang

std::vector<std::string> names_of(const std::vector<display_device>& devices) {
    std::vector<std::string> names;
    for (const display_device& device : devices) names.push_back(device.name);
    return names;
}

int id_named(const display_input& input, const std::string& name) {
    for (const display_device& device : input.devices()) {
        if (device.name == name) return device.id;
    }
    return -1;
}

TEST(DisplayInput, NoXServerIsNoDisplayInput) {
    for (const char* name : {":999999", "/nonexistent/socket:0", "not a display"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(display_input::connect(name), nullptr);
    }
}

TEST(DisplayInput, ListsTheEnabledSlavesInTheXServersOrder) {
    const emulated::x_server server;
    const std::unique_ptr<display_input> input = display_input::connect(server.display().c_str());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(names_of(input->devices()),
              (std::vector<std::string>{"Virtual core XTEST pointer", "Virtual core XTEST keyboard", "Xvfb mouse",
                                        "Xvfb keyboard"}));
    const std::vector<display_device_kind> kinds = {display_device_kind::pointer, display_device_kind::keyboard,
                                                    display_device_kind::pointer, display_device_kind::keyboard};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(input->devices()[i].kind, kinds[i]) << i;
        EXPECT_EQ(input->devices()[i].vid_pid, std::nullopt) << i;
        if (i > 0) {
            EXPECT_LT(input->devices()[i - 1].id, input->devices()[i].id);
        }
    }
}

TEST(DisplayInput, TheProductIdPropertyGivesTheVendorAndProduct) {
    const emulated::x_server server;
    const int keyboard = id_named(*display_input::connect(server.display().c_str()), "Xvfb keyboard");
    struct {
        int format;
        std::vector<std::int32_t> numbers;
        std::optional<std::pair<std::uint16_t, std::uint16_t>> vid_pid;
    } const cases[] = {
        {32, {0x046D, 0xC31C}, std::pair{0x046D, 0xC31C}},
        {32, {0xFFFF, 0}, std::pair{0xFFFF, 0}},
        {32, {0, 1}, std::nullopt},  // no vendor: a power button, a virtual device
        {32, {0x10000, 1}, std::nullopt},
        {32, {0x046D, 0x10000}, std::nullopt},
        {32, {0x046D}, std::nullopt},
        {32, {0x046D, 0xC31C, 7}, std::nullopt},
        {16, {0x046D, 0x0C31}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << "-bit, " << c.numbers.size() << " items");
        ASSERT_TRUE(set_product_id(server.display(), keyboard, c.format, c.numbers));
        const std::unique_ptr<display_input> input = display_input::connect(server.display().c_str());
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->devices().at(3).vid_pid, c.vid_pid);
    }
}

// The machine, with the display's devices on the slots the join gives them.
class DisplayOnTheMachine : public testing::Test {
protected:
    void SetUp() override {
        input = display_input::connect(server.display().c_str());
        ASSERT_NE(input, nullptr);
        slots = emulated::join_display_devices(description, input->devices(), {});
        emulated::machine::load(description);
        input->deliver(slots,
                       [](int slot, const emulated::input_record& stroke) { emulated::machine::arrive(slot, stroke); });
    }

    int slot_of(const std::string& name) const { return slots.at(id_named(*input, name)); }

    emulated::x_server server;
    emulated::scenario description;
    const emulated::recorder recorded;
    std::unique_ptr<display_input> input;
    std::map<int, int> slots;
};

emulated::keyboard_input key(std::uint16_t code, std::uint16_t flags) { return {0, code, flags, 0, 0}; }

emulated::mouse_input mouse(std::uint16_t state, std::int16_t rolling = 0, std::int32_t x = 0, std::int32_t y = 0) {
    emulated::mouse_input stroke;
    stroke.button_flags = state;
    stroke.button_data = static_cast<std::uint16_t>(rolling);
    stroke.last_x = x;
    stroke.last_y = y;
    return stroke;
}

TEST_F(DisplayOnTheMachine, XdotoolsKeysAndClicksArriveAtTheXtestSlotsOnly) {
    const int keyboard = slot_of("Virtual core XTEST keyboard");
    const int pointer = slot_of("Virtual core XTEST pointer");
    EXPECT_EQ((std::pair{keyboard, pointer}), (std::pair{0, 10}));
    ASSERT_TRUE(server.xdotool({"key", "a", "Right", "click", "1", "click", "4", "click", "7", "click", "8"}));
    ASSERT_TRUE(server.xdotool({"mousemove_relative", "--", "-5", "3"}));

    const std::vector<std::pair<int, emulated::input_record>> expected = {
        {keyboard, key(0x1E, 0)},      {keyboard, key(0x1E, 1)},
        {keyboard, key(0x4D, 2)},      {keyboard, key(0x4D, 3)},  // an E0 key
        {pointer, mouse(0x001)},       {pointer, mouse(0x002)},   // left
        {pointer, mouse(0x400, 120)},                             // the wheel, whose release makes nothing
        {pointer, mouse(0x800, 120)},                             // the horizontal wheel, to the right
        {pointer, mouse(0x040)},       {pointer, mouse(0x080)},   // X1
        {pointer, mouse(0, 0, -5, 3)},
    };
    ASSERT_TRUE(recorded.wait_for_system_input(expected.size(), GUARD));
    std::vector<std::pair<int, emulated::input_record>> reached;
    for (const emulated::delivered_input& input : recorded.system_input())
        reached.emplace_back(input.slot, input.stroke);
    EXPECT_EQ(reached, expected);
}

TEST_F(DisplayOnTheMachine, TheFilterHoldsThemAsAnyOtherStrokes) {
    const int keyboard = slot_of("Virtual core XTEST keyboard");
    ASSERT_EQ(keyboard, 0);
    // The keyboard test's filter: key downs are held, ups pass.
    const win32::HANDLE file =
        win32::CreateFileA("\\\\.\\interception00", win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    std::uint16_t down = 1;
    win32::DWORD returned = 0;
    ASSERT_TRUE(win32::DeviceIoControl(file, 0x222010, &down, 2, nullptr, 0, &returned, nullptr));
    ASSERT_TRUE(server.xdotool({"key", "b"}));
    ASSERT_TRUE(recorded.wait_for_held(1, GUARD));
    ASSERT_TRUE(recorded.wait_for_system_input(1, GUARD));
    EXPECT_EQ(emulated::machine::held_count(keyboard), 1u);
    EXPECT_EQ(recorded.system_input().at(0).stroke, emulated::input_record(key(0x30, 1)));
    win32::CloseHandle(file);
}

TEST_F(DisplayOnTheMachine, TheDisplayGoingAwayEndsTheInputAndNothingElse) {
    ASSERT_TRUE(server.xdotool({"key", "a"}));
    ASSERT_TRUE(recorded.wait_for_system_input(2, GUARD));
    server.end();
    const auto deadline = std::chrono::steady_clock::now() + GUARD;
    while (input->connected() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(input->connected());
    emulated::machine::arrive(3, key(0x1F, 0));  // the machine answers on
    EXPECT_TRUE(recorded.wait_for_system_input(3, GUARD));
    input.reset();
}

TEST_F(DisplayOnTheMachine, EndingItWhileKeysComeReturns) {
    std::thread typist([this] {
        server.xdotool({"type", "--delay", "1", "the quick brown fox jumps over the lazy dog"});
    });
    ASSERT_TRUE(recorded.wait_for_system_input(4, GUARD));
    input.reset();  // a delivery under way ends first
    typist.join();
    EXPECT_GE(recorded.system_input().size(), 4u);
}

// As the program starts a scenario: the display's devices join when it asks and nothing turns them off.
class DisplayThroughAScenario : public testing::Test {
protected:
    void SetUp() override {
        const char* before = std::getenv("DISPLAY");
        display_before = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        setenv("DISPLAY", server.display().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VORN_DISPLAY_INPUT");
        if (display_before) {
            setenv("DISPLAY", display_before->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
        emulated::machine::load(emulated::scenario{});  // its input ends with its run
    }

    // The demo's keyboards on 0, 1, 2 and 4, and a key that its own input presses at the start.
    static emulated::scenario machine(emulated::display_input_use use) {
        emulated::scenario machine = emulated::demo_scenario();
        machine.display_input = use;
        emulated::scheduled_input at_start;
        at_start.slot = 1;
        at_start.stroke = key(0x2C, 0);
        machine.input = {at_start};
        return machine;
    }

    emulated::x_server server;
    std::optional<std::string> display_before;
};

// Slot 3's hardware-ID reply: the demo's first free keyboard slot.
std::vector<std::uint8_t> reply_of_slot_3() {
    const win32::HANDLE file =
        win32::CreateFileA("\\\\.\\interception03", win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    std::vector<std::uint8_t> reply(1024);
    win32::DWORD returned = 0;
    win32::DeviceIoControl(file, 0x222200, nullptr, 0, reply.data(), 1024, &returned, nullptr);
    win32::CloseHandle(file);
    reply.resize(returned);
    return reply;
}

TEST_F(DisplayThroughAScenario, EachWayOfAskingJoinsOrLeavesTheDisplayAndTheScriptedInput) {
    struct {
        emulated::display_input_use use;
        const char* setting;
        bool joins;
        bool scripted;
    } const cases[] = {
        {emulated::display_input_use::off, nullptr, false, true},
        {emulated::display_input_use::beside_scripted_input, nullptr, true, true},
        {emulated::display_input_use::instead_of_scripted_input, nullptr, true, false},
        {emulated::display_input_use::beside_scripted_input, "0", false, true},
        {emulated::display_input_use::instead_of_scripted_input, "0", false, true},
        {emulated::display_input_use::beside_scripted_input, "1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.use)
                                        << ", VORN_DISPLAY_INPUT=" << (c.setting != nullptr ? c.setting : "unset"));
        if (c.setting != nullptr) {
            setenv("VORN_DISPLAY_INPUT", c.setting, 1);
        } else {
            unsetenv("VORN_DISPLAY_INPUT");
        }
        const emulated::recorder recorded;
        emulated::machine::load(machine(c.use));
        // The scripted key came as the run began, or never.
        EXPECT_EQ(recorded.system_input().size(), c.scripted ? 1u : 0u);
        EXPECT_EQ(reply_of_slot_3().empty(), !c.joins);
        if (!c.joins) continue;
        ASSERT_TRUE(server.xdotool({"key", "a"}));
        ASSERT_TRUE(recorded.wait_for_system_input(c.scripted ? 3 : 2, GUARD));
        const std::vector<emulated::delivered_input> reached = recorded.system_input();
        EXPECT_EQ(reached.back().slot, 3);
        EXPECT_EQ(reached.back().stroke, emulated::input_record(key(0x1E, 1)));
    }
}

}  // namespace
