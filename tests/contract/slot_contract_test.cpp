// One slot channel against whatever machine it runs on: what the driver does
// with each exchange, seen through the device object. Every assertion here
// must hold on the emulated machine and on Windows with our test driver alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "bound_slot.h"
#include "consts.h"
#include "interception.h"
#include "outside_world.h"
#include "raw_strokes.h"

namespace {

key_stroke key_in(const std::unique_ptr<stroke>& received) {
    const auto* key = dynamic_cast<const key_stroke*>(received.get());
    if (key == nullptr) throw std::logic_error("a keyboard slot gave something else than a key stroke");
    return *key;
}

class Slot : public ::testing::Test {
protected:
    void SetUp() override { outside::reset(); }
};

TEST_F(Slot, ReadsBackItsFilterAndPrecedence) {
    bound_slot s(1);
    s.slot.set_filter(INTERCEPTION_FILTER_KEY_DOWN | INTERCEPTION_FILTER_KEY_UP);
    s.slot.set_precedence(-2);
    EXPECT_EQ(s.slot.get_filter().data, std::vector<std::int32_t>{3});
    EXPECT_EQ(s.slot.get_precedence().data, std::vector<std::int32_t>{-2});
    EXPECT_EQ(outside::filters()[1], 3);
    s.slot.set_filter(0);
}

TEST_F(Slot, HandshakeRefusesAHandleThatIsNoEvent) {
    const win32::HANDLE file = bound_slot::open(4);
    const win32::HANDLE other_file = bound_slot::open(5);
    ASSERT_NE(other_file, win32::INVALID_HANDLE_VALUE);
    try {
        device refused(file, other_file, true);
        ADD_FAILURE() << "the driver must refuse a file as the slot's event";
    } catch (const driver_error& error) {
        EXPECT_EQ(error.kind, driver_failure::cannot_communicate);
    }
    win32::CloseHandle(other_file);
    win32::CloseHandle(file);
    EXPECT_EQ(outside::open_handles(), 0);
}

TEST_F(Slot, HeldStrokesComeOutOldestFirstAndTheEventFallsWithTheLast) {
    bound_slot s(6);
    s.slot.set_filter(INTERCEPTION_FILTER_KEY_ALL);
    EXPECT_FALSE(s.signalled());
    outside::arrive(6, raw::key(0x10, INTERCEPTION_KEY_DOWN, 1));
    outside::arrive(6, raw::key(0x10, INTERCEPTION_KEY_UP, 2));
    EXPECT_TRUE(s.signalled());
    EXPECT_EQ(key_in(s.slot.receive()), key_stroke(0x10, INTERCEPTION_KEY_DOWN, 1));
    EXPECT_TRUE(s.signalled());
    EXPECT_EQ(key_in(s.slot.receive()), key_stroke(0x10, INTERCEPTION_KEY_UP, 2));
    EXPECT_FALSE(s.signalled());
    EXPECT_EQ(outside::held_count(6), 0u);
    s.slot.set_filter(0);
}

TEST_F(Slot, ReceiveThatGetsNothingReturnsTheBufferAsItStands) {
    bound_slot s(5);
    EXPECT_EQ(key_in(s.slot.receive()), key_stroke(0, 0, 0));
    s.slot.set_filter(INTERCEPTION_FILTER_KEY_ALL);
    outside::arrive(5, raw::key(0x2C, INTERCEPTION_KEY_UP, 42));
    EXPECT_EQ(key_in(s.slot.receive()), key_stroke(0x2C, INTERCEPTION_KEY_UP, 42));
    EXPECT_EQ(key_in(s.slot.receive()), key_stroke(0x2C, INTERCEPTION_KEY_UP, 42));
    s.slot.set_filter(0);
}

// The path that every end and every listener takes: a raw read with nothing
// held gives nothing at once rather than wait, so a slot can be drained by
// reading it alone.
TEST_F(Slot, RawReadsGiveWholeRecordsOldestFirstThenNothing) {
    bound_slot s(14);
    std::array<std::uint8_t, 24> record{};
    EXPECT_EQ(s.slot.receive_raw(record.data()), 0u);
    s.slot.set_filter(INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN | INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_UP);
    outside::arrive(14, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN, 0, 0, 0, 0, 1));
    outside::arrive(14, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_UP, 0, 0, 0, 0, 2));
    for (const std::uint32_t n : {1u, 2u}) {
        ASSERT_EQ(s.slot.receive_raw(record.data()), 24u);
        EXPECT_TRUE(s.slot.send_raw(record.data()));
        EXPECT_EQ(outside::system_input().back(),
                  std::make_pair(14, raw::mouse(n == 1 ? INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN
                                                       : INTERCEPTION_MOUSE_LEFT_BUTTON_UP,
                                                0, 0, 0, 0, n)));
    }
    EXPECT_FALSE(s.signalled());
    EXPECT_EQ(s.slot.receive_raw(record.data()), 0u);
    EXPECT_EQ(outside::system_input().size(), 2u);
    s.slot.set_filter(0);
}

TEST(SlotHardwareId, ReplyIsCutToTheCountTheDriverReturned) {
    outside::setup machine;
    machine.hardware_ids[6] = byte_string(40, 0x58);
    machine.hardware_ids[7] = {0x41, 0, 0x42, 0, 0x43, 0};
    outside::reset(machine);
    bound_slot longer(6);
    bound_slot shorter(7);
    EXPECT_EQ(longer.slot.get_HWID().size(), 40u);
    EXPECT_EQ(shorter.slot.get_HWID(), byte_string({0x41, 0, 0x42, 0, 0x43, 0}));
    EXPECT_EQ(device::_c_byte_500[6], 0x58);  // the earlier, longer answer is still in the shared buffer
}

TEST(SlotHardwareId, ReplyLongerThanTheBufferGivesNothing) {
    for (const std::size_t size : {501u, 502u, 1000u}) {
        SCOPED_TRACE(size);
        outside::setup machine;
        machine.hardware_ids[8] = byte_string(size, 0x41);
        outside::reset(machine);
        bound_slot s(8);
        EXPECT_TRUE(s.slot.get_HWID().empty());
    }
}

TEST(SlotHardwareId, RefusedReplyNeverShowsTheSlotBefore) {
    outside::setup machine;
    machine.hardware_ids[6] = byte_string(40, 0x58);
    machine.hardware_ids[8] = byte_string(9000, 0x41);  // past both of the whole read's buffers
    outside::reset(machine);
    interception context;
    EXPECT_EQ(context.get_HWID(6).size(), 20u);
    EXPECT_EQ(context.get_HWID(8), u"");
}

// The whole read's two exchanges: what each buffer is given of replies that
// fit it and of those that do not. A reply that does not fit fails the call
// with ERROR_INSUFFICIENT_BUFFER and reaches neither buffer at all.
TEST(SlotHardwareId, EachBufferTakesAReplyWholeOrTellsThatItDoesNotFit) {
    using outcome = hardware_id_read::outcome;
    struct {
        std::size_t size;
        outcome in_1024;
        outcome in_8192;
    } const cases[] = {
        {1024, outcome::given, outcome::given},       {1025, outcome::too_long, outcome::given},
        {5000, outcome::too_long, outcome::given},    {8192, outcome::too_long, outcome::given},
        {8193, outcome::too_long, outcome::too_long}, {9000, outcome::too_long, outcome::too_long},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        outside::setup machine;
        byte_string reply(c.size, 0);
        for (std::size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<std::uint8_t>(i % 251 + 1);
        machine.hardware_ids[8] = reply;
        outside::reset(machine);
        bound_slot s(8);
        device::_c_byte_1024.fill(0xEE);
        device::_c_byte_8192.fill(0xEE);
        const auto check = [&reply](const hardware_id_read& read, win32::DWORD error, outcome wanted,
                                    const std::uint8_t* buffer, std::size_t room) {
            EXPECT_EQ(read.how, wanted);
            EXPECT_EQ(read.reply, wanted == outcome::given ? reply : byte_string());
            if (wanted != outcome::too_long) return;
            EXPECT_EQ(error, static_cast<win32::DWORD>(win32::ERROR_INSUFFICIENT_BUFFER));
            EXPECT_TRUE(std::all_of(buffer, buffer + room, [](std::uint8_t b) { return b == 0xEE; }))
                << "a refused reply left bytes in the buffer";
        };
        const hardware_id_read in_1024 = s.slot.get_HWID_1024();
        check(in_1024, win32::GetLastError(), c.in_1024, device::_c_byte_1024.data(), device::_c_byte_1024.size());
        const hardware_id_read in_8192 = s.slot.get_HWID_8192();
        check(in_8192, win32::GetLastError(), c.in_8192, device::_c_byte_8192.data(), device::_c_byte_8192.size());
    }
}

TEST(SlotHardwareId, TheContextReadsAgainWith8KiBOnlyWhatDidNotFit) {
    outside::setup machine;
    machine.hardware_ids[1] = byte_string(1024, 0x41);
    machine.hardware_ids[2] = byte_string(1026, 0x42);
    machine.hardware_ids[3] = byte_string(8194, 0x43);
    machine.failing_hardware_ids = {4};
    machine.hardware_ids[4] = byte_string(5000, 0x44);
    outside::reset(machine);
    interception context;
    using outcome = hardware_id_read::outcome;
    struct {
        int slot;
        outcome how;
        std::size_t size;
        std::size_t queries;
    } const cases[] = {
        {0, outcome::given, 0, 1},        // no device: an empty reply, given
        {1, outcome::given, 1024, 1},
        {2, outcome::given, 1026, 2},
        {3, outcome::too_long, 0, 2},
        {4, outcome::failed, 0, 1},       // a failed query is no reply that did not fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const hardware_id_read read = context.hardware_id_reply(c.slot);
        EXPECT_EQ(read.how, c.how);
        EXPECT_EQ(read.reply.size(), c.size);
        EXPECT_EQ(outside::hardware_id_queries(c.slot), c.queries);
    }
    EXPECT_EQ(context.get_HWID(2), std::u16string(513, u'\x4242'));  // the text of the whole reply
    EXPECT_EQ(context.get_HWID(3), u"");
}

TEST(SlotFilter, HoldsBackExactlyTheStrokesItNames) {
    // The keyboard test's filter and the mouse test's: no release may pass a press held before it.
    constexpr std::uint16_t KEYBOARD_TEST = INTERCEPTION_FILTER_KEY_DOWN | INTERCEPTION_FILTER_KEY_UP;
    constexpr std::uint16_t MOUSE_TEST =
        INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN | INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_UP;
    struct {
        const char* what;
        int slot;
        std::uint16_t filter;
        outside::bytes stroke;
        bool held;
    } const cases[] = {
        {"no filter, key down", 0, INTERCEPTION_FILTER_KEY_NONE, raw::key(0x1E, INTERCEPTION_KEY_DOWN), false},
        {"key-down filter, key down", 0, INTERCEPTION_FILTER_KEY_DOWN, raw::key(0x1E, INTERCEPTION_KEY_DOWN), true},
        {"key-down filter, key up", 0, INTERCEPTION_FILTER_KEY_DOWN, raw::key(0x1E, INTERCEPTION_KEY_UP), false},
        {"key-down filter, E0 key down", 3, INTERCEPTION_FILTER_KEY_DOWN, raw::key(0x48, INTERCEPTION_KEY_E0), true},
        {"key-up filter, key up", 9, INTERCEPTION_FILTER_KEY_UP, raw::key(0x1E, INTERCEPTION_KEY_UP), true},
        {"E0 filter, E0 key up", 0, INTERCEPTION_FILTER_KEY_E0, raw::key(0x48, INTERCEPTION_KEY_E0 | INTERCEPTION_KEY_UP),
         true},
        {"E1 filter, plain key down", 0, INTERCEPTION_FILTER_KEY_E1, raw::key(0x1E, INTERCEPTION_KEY_DOWN), false},
        {"every key", 0, INTERCEPTION_FILTER_KEY_ALL, raw::key(0x1E, INTERCEPTION_KEY_UP), true},
        {"left-down filter, left down", 10, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN,
         raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN), true},
        {"left-down filter, right down", 10, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN,
         raw::mouse(INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN), false},
        {"left-down filter, a move", 19, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN, raw::mouse(0, 0, 0, 5, 0), false},
        {"move filter, a relative move", 10, INTERCEPTION_FILTER_MOUSE_MOVE, raw::mouse(0, 0, 0, 0, -3), true},
        {"move filter, an absolute move to the origin", 10, INTERCEPTION_FILTER_MOUSE_MOVE,
         raw::mouse(0, INTERCEPTION_MOUSE_MOVE_ABSOLUTE), true},
        {"move filter, a click in place", 10, INTERCEPTION_FILTER_MOUSE_MOVE,
         raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN), false},
        {"wheel filter, the wheel", 15, INTERCEPTION_FILTER_MOUSE_WHEEL, raw::mouse(INTERCEPTION_MOUSE_WHEEL, 0, 120),
         true},
        {"every mouse stroke, an empty one", 10, INTERCEPTION_FILTER_MOUSE_ALL, raw::mouse(0), true},
        {"keyboard test, key down", 2, KEYBOARD_TEST, raw::key(0x1E, INTERCEPTION_KEY_DOWN), true},
        {"keyboard test, key up", 2, KEYBOARD_TEST, raw::key(0x1E, INTERCEPTION_KEY_UP), true},
        {"keyboard test, E0 key down", 2, KEYBOARD_TEST, raw::key(0x1D, INTERCEPTION_KEY_E0), true},
        {"keyboard test, E0 key up", 2, KEYBOARD_TEST, raw::key(0x1D, INTERCEPTION_KEY_E0 | INTERCEPTION_KEY_UP), true},
        {"keyboard test, E1 key down", 2, KEYBOARD_TEST, raw::key(0x1D, INTERCEPTION_KEY_E1), true},
        {"keyboard test, E1 key up", 2, KEYBOARD_TEST, raw::key(0x1D, INTERCEPTION_KEY_E1 | INTERCEPTION_KEY_UP), true},
        {"mouse test, left down", 13, MOUSE_TEST, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN), true},
        {"mouse test, left up", 13, MOUSE_TEST, raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_UP), true},
        {"mouse test, left up and right down", 13, MOUSE_TEST,
         raw::mouse(INTERCEPTION_MOUSE_LEFT_BUTTON_UP | INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN), true},
        {"mouse test, right down", 13, MOUSE_TEST, raw::mouse(INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN), false},
        {"mouse test, a move", 13, MOUSE_TEST, raw::mouse(0, 0, 0, 5, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        outside::reset();
        bound_slot s(c.slot);
        s.slot.set_filter(c.filter);
        outside::arrive(c.slot, c.stroke);
        EXPECT_EQ(outside::held_count(c.slot), c.held ? 1u : 0u);
        EXPECT_EQ(s.signalled(), c.held);
        const auto passed_on = std::vector<std::pair<int, outside::bytes>>{{c.slot, c.stroke}};
        EXPECT_EQ(outside::system_input(), c.held ? decltype(passed_on){} : passed_on);
        s.slot.set_filter(0);
    }
}

}  // namespace
