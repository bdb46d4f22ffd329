// The driver context against whatever machine it runs on. Every assertion here
// must hold on the emulated machine and on Windows with our test driver alike.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "consts.h"
#include "interception.h"
#include "outside_world.h"
#include "raw_strokes.h"
#include "utf.h"

namespace {

using namespace std::string_literals;

struct construction_failure {
    std::optional<driver_failure> kind;
    win32::DWORD windows_error = 0;
    int slot = -1;
};

construction_failure construction_error() {
    try {
        interception context;
        context._destroy_context();
    } catch (const driver_error& error) {
        return {error.kind, error.windows_error, error.slot};
    }
    return {};
}

class Context : public ::testing::Test {
protected:
    void SetUp() override { outside::reset(); }
};

TEST_F(Context, OpensAllTwentySlotsAndReleasesThemOnDestroy) {
    {
        interception context;
        EXPECT_EQ(outside::open_handles(), 2 * MAX_DEVICES + 1);  // a file and an event per slot, and the wake event
        const std::array<std::uint16_t, 20> no_filters{};
        EXPECT_EQ(outside::filters(), no_filters);
        context._destroy_context();
    }
    EXPECT_EQ(outside::open_handles(), 0);
}

TEST_F(Context, DestructorReleasesAContextNeverDestroyed) {
    { interception context; }
    EXPECT_EQ(outside::open_handles(), 0);
}

TEST(ContextConstruction, FailuresNameTheirCauseAndLeaveNothingOpen) {
    // A missing device name is what Windows reports for a driver that is not installed.
    const auto not_found = static_cast<win32::DWORD>(win32::ERROR_FILE_NOT_FOUND);
    const auto refused = static_cast<win32::DWORD>(win32::ERROR_GEN_FAILURE);
    struct {
        const char* what;
        outside::setup machine;
        driver_failure error;
        win32::DWORD windows_error;
        int slot;
        bool a_slot_opens;  // afterwards, tried alone
    } const cases[] = {
        {"driver not installed", [] { outside::setup s; s.driver_installed = false; return s; }(),
         driver_failure::cannot_create_device, not_found, 0, false},
        {"slot 0 does not open", [] { outside::setup s; s.failing_opens = {0}; return s; }(),
         driver_failure::cannot_create_device, not_found, 0, true},
        {"slot 19 does not open", [] { outside::setup s; s.failing_opens = {19}; return s; }(),
         driver_failure::cannot_create_device, not_found, 19, true},
        {"no slot opens", [] { outside::setup s; for (int i = 0; i < 20; ++i) s.failing_opens.insert(i); return s; }(),
         driver_failure::cannot_create_device, not_found, 0, false},
        {"slot 5 refuses its event", [] { outside::setup s; s.failing_handshakes = {5}; return s; }(),
         driver_failure::cannot_communicate, refused, 5, true},
        {"slot 0 refuses its event", [] { outside::setup s; s.failing_handshakes = {0}; return s; }(),
         driver_failure::cannot_communicate, refused, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        outside::reset(c.machine);
        const construction_failure failure = construction_error();
        EXPECT_EQ(failure.kind, c.error);
        EXPECT_EQ(failure.windows_error, c.windows_error);
        EXPECT_EQ(failure.slot, c.slot);
        EXPECT_EQ(interception::any_slot_opens(), c.a_slot_opens);
        EXPECT_EQ(outside::open_handles(), 0);
    }
}

TEST_F(Context, TimedWaitWithNothingHeldReportsMinusOne) {
    interception context;
    EXPECT_EQ(context.wait(0), -1);
    EXPECT_EQ(context.wait(20), -1);
}

TEST_F(Context, UntimedWaitReturnsOnceAnotherThreadMakesAStrokeArrive) {
    interception context;
    context.set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN);
    std::thread user([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        outside::arrive(7, raw::key(0x1E, 0));
    });
    EXPECT_EQ(context.wait(), 7);
    user.join();
    context.set_filter(interception::is_keyboard, 0);
}

TEST_F(Context, WaitNamesTheLowestSlotHoldingAStroke) {
    interception context;
    context.set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN);
    context.set_filter(interception::is_mouse, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN);
    outside::arrive(12, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN));
    outside::arrive(3, raw::key(0x1E, 0));
    EXPECT_EQ(context.wait(), 3);
    EXPECT_NE(context.receive(3), nullptr);
    EXPECT_EQ(context.wait(), 12);
    EXPECT_NE(context.receive(12), nullptr);
    EXPECT_EQ(context.wait(0), -1);  // the events fell back once the slots held nothing
}

TEST_F(Context, InterruptedWaitReportsMinusOneButHeldStrokesComeFirst) {
    interception context;
    context.set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN);
    outside::arrive(4, raw::key(0x10, 0));
    context.interrupt_wait();
    EXPECT_EQ(context.wait(), 4);
    context.receive(4);
    EXPECT_EQ(context.wait(), -1);
    EXPECT_EQ(context.wait(), -1);
    context.set_filter(interception::is_keyboard, 0);
}

TEST_F(Context, InterruptEndsAWaitBlockedOnAnotherThread) {
    interception context;
    int reported = 0;
    std::thread listener([&] { reported = context.wait(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    context.interrupt_wait();
    listener.join();
    EXPECT_EQ(reported, -1);
}

TEST_F(Context, FiltersGoToTheSlotsThePredicateNames) {
    interception context;
    context.set_filter(interception::is_mouse, INTERCEPTION_FILTER_MOUSE_MOVE);
    std::array<std::uint16_t, 20> expected{};
    for (int i = 10; i < 20; ++i) expected[static_cast<std::size_t>(i)] = INTERCEPTION_FILTER_MOUSE_MOVE;
    EXPECT_EQ(outside::filters(), expected);
    context.set_filter(interception::is_keyboard, 0x10001);  // only the low 16 bits reach the driver
    for (int i = 0; i < 10; ++i) expected[static_cast<std::size_t>(i)] = 1;
    EXPECT_EQ(outside::filters(), expected);
    context.set_filter(interception::is_keyboard, 0);
    context.set_filter(interception::is_mouse, 0);
    EXPECT_EQ(outside::filters(), (std::array<std::uint16_t, 20>{}));
}

TEST(ContextFilters, ARefusedFilterIsReportedAfterTheOtherSlotsAreSet) {
    outside::setup machine;
    machine.failing_filters = {13};
    outside::reset(machine);
    interception context;
    try {
        context.set_filter(interception::is_mouse, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN);
        ADD_FAILURE() << "a refused filter must be reported";
    } catch (const driver_error& error) {
        EXPECT_EQ(error.kind, driver_failure::cannot_communicate);
    }
    const std::array<std::uint16_t, 20> filters = outside::filters();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(filters[static_cast<std::size_t>(i)], (i >= 10 && i != 13) ? 1 : 0) << "slot " << i;
    }
    EXPECT_THROW(context.set_filter(interception::is_mouse, 0), driver_error);
    EXPECT_NO_THROW(context.set_filter(interception::is_keyboard, 0));
}

// The crash guard's path: the slots' own handles and nothing else.
TEST_F(Context, ReleasingTheInputPassesOnWhatEachSlotHoldsInOrderAndClearsEveryFilter) {
    interception context;
    context.set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN | INTERCEPTION_FILTER_KEY_UP);
    context.set_slot_filter(12, INTERCEPTION_FILTER_MOUSE_ALL);
    const std::vector<std::pair<int, outside::bytes>> made = {
        {2, raw::key(0x1E, 0, 1)}, {2, raw::key(0x1E, 1, 2)}, {9, raw::key(0x1D, 2, 3)},
        {12, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN, 0, 0, 0, 0, 4)},
        {12, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_UP, 0, 0, 0, 0, 5)}};
    for (const auto& [slot, stroke] : made) outside::arrive(slot, stroke);
    EXPECT_EQ(outside::held_count(2), 2u);
    context.release_input();
    EXPECT_EQ(outside::filters(), (std::array<std::uint16_t, 20>{}));
    for (const int slot : {2, 9, 12}) EXPECT_EQ(outside::held_count(slot), 0u) << "slot " << slot;
    EXPECT_EQ(outside::system_input(), made);
    outside::arrive(2, raw::key(0x1E, 0, 6));  // no longer held
    EXPECT_EQ(outside::system_input().size(), made.size() + 1);
    context._destroy_context();
    context.release_input();  // a context released already has no handles to use
    EXPECT_EQ(outside::open_handles(), 0);
}

TEST_F(Context, HeldKeyStrokeIsReceivedAndSentBackWithUnitAndReservedZeroed) {
    interception context;
    context.set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN);
    outside::arrive(2, raw::key(0x1E, 0, 0x12345678, 3, 7));
    EXPECT_EQ(outside::held_count(2), 1u);
    EXPECT_TRUE(outside::system_input().empty());

    ASSERT_EQ(context.wait(), 2);
    const std::unique_ptr<stroke> received = context.receive(2);
    const auto* key = dynamic_cast<const key_stroke*>(received.get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(*key, key_stroke(0x1E, 0, 0x12345678));
    context.send(2, received.get());

    const auto delivered = outside::system_input();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].first, 2);
    EXPECT_EQ(delivered[0].second, raw::key(0x1E, 0, 0x12345678));
    context.set_filter(interception::is_keyboard, 0);
}

TEST_F(Context, HeldMouseStrokeRoundTripsThroughTheRawLayout) {
    interception context;
    context.set_filter(interception::is_mouse, INTERCEPTION_FILTER_MOUSE_WHEEL);
    outside::arrive(15, raw::mouse(INTERCEPTION_MOUSE_WHEEL, 0, 0xFF88, -3, 4, 9, 1, 0x55));
    ASSERT_EQ(context.wait(), 15);
    const std::unique_ptr<stroke> received = context.receive(15);
    const auto* wheel = dynamic_cast<const mouse_stroke*>(received.get());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(*wheel, mouse_stroke(INTERCEPTION_MOUSE_WHEEL, 0, 65416, -3, 4, 9));
    context.send(15, received.get());
    const auto delivered = outside::system_input();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], std::make_pair(15, raw::mouse(INTERCEPTION_MOUSE_WHEEL, 0, 0xFF88, -3, 4, 9)));
    context.set_filter(interception::is_mouse, 0);
}

TEST_F(Context, StrokesTheFilterDoesNotNameGoStraightToTheSystem) {
    interception context;
    context.set_filter(interception::is_keyboard, INTERCEPTION_FILTER_KEY_DOWN);
    context.set_filter(interception::is_mouse, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN);
    outside::arrive(1, raw::key(0x1E, INTERCEPTION_KEY_UP));
    outside::arrive(11, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_UP));
    outside::arrive(11, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN | INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN));
    EXPECT_EQ(outside::held_count(1), 0u);
    EXPECT_EQ(outside::held_count(11), 1u);  // the left-button bit matches, whatever else is down
    EXPECT_EQ(outside::system_input().size(), 2u);
    context.receive(11);
    context.set_filter(interception::is_keyboard, 0);
    context.set_filter(interception::is_mouse, 0);
}

TEST_F(Context, StrokesOfTheWrongKindOrForNoSlotAreNotSent) {
    interception context;
    const key_stroke key(0x1E, 0, 0);
    const mouse_stroke click(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN, 0, 0, 0, 0, 0);
    context.send(12, &key);
    context.send(3, &click);
    context.send(3, nullptr);
    context.send(-1, &key);
    context.send(20, &click);
    EXPECT_TRUE(outside::system_input().empty());
    EXPECT_EQ(context.receive(-1), nullptr);
    EXPECT_EQ(context.receive(20), nullptr);
}

TEST(ContextHardwareId, RepliesDecodeAsUtf16) {
    struct {
        const char* what;
        outside::bytes reply;
        std::u16string text;
    } const cases[] = {
        {"little-endian mark", {0xFF, 0xFE, 0x41, 0x00}, u"A"},
        {"big-endian mark", {0xFE, 0xFF, 0x00, 0x41}, u"A"},
        {"no mark", {0x41, 0x00}, u"A"},
        {"odd byte count", {0x41, 0x00, 0x42}, u""},
        {"empty reply", {}, u""},
        {"embedded NUL kept", {0x41, 0x00, 0x00, 0x00, 0x42, 0x00}, u"A\0B"s},
        {"surrogate pair", {0x3D, 0xD8, 0x00, 0xDE}, u"\U0001F600"},
        {"unpaired high surrogate", {0x41, 0x00, 0x3D, 0xD8}, u""},
        {"unpaired low surrogate", {0x00, 0xDE, 0x41, 0x00}, u""},
        {"high surrogate before a letter", {0x3D, 0xD8, 0x41, 0x00}, u""},
        {"multi-string", utf::utf16le_bytes(u"HID\\A\0HID\\B\0\0"s), u"HID\\A\0HID\\B\0\0"s},
        {"full 500 bytes", outside::bytes(500, 0x41), std::u16string(250, u'\x4141')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        outside::setup machine;
        machine.hardware_ids[9] = c.reply;
        outside::reset(machine);
        interception context;
        EXPECT_EQ(context.get_HWID(9), c.text);
    }
}

TEST_F(Context, InvalidNumbersHaveNoHardwareId) {
    interception context;
    EXPECT_EQ(context.get_HWID(-1), u"");
    EXPECT_EQ(context.get_HWID(20), u"");
    EXPECT_EQ(context.get_HWID(0), u"");  // a slot without a device answers nothing
}

TEST(ContextClassification, EveryNumberIsExactlyOneKind) {
    struct {
        int number;
        bool keyboard, mouse, invalid;
    } const cases[] = {
        {-2147483647 - 1, false, false, true}, {-1, false, false, true}, {0, true, false, false},
        {9, true, false, false},               {10, false, true, false}, {19, false, true, false},
        {20, false, false, true},              {2147483647, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(interception::is_keyboard(c.number), c.keyboard);
        EXPECT_EQ(interception::is_mouse(c.number), c.mouse);
        EXPECT_EQ(interception::is_invalid(c.number), c.invalid);
    }
}

}  // namespace
