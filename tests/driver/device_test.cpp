// The exact exchanges of one slot channel and of the context, read back from
// the emulated machine's record of every DeviceIoControl call.
#include <gtest/gtest.h>

#include "consts.h"
#include "testing/machine.h"
#include "testing/recorder.h"
#include "bound_slot.h"
#include "interception.h"
#include "recorded_event.h"

namespace {

byte_string bytes(std::initializer_list<int> values) {
    byte_string out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// A slot bound by hand, with the records of its binding forgotten.
struct recorded_slot : bound_slot {
    recorded_slot(int number, emulated::recorder& recorded) : bound_slot(number) { recorded.forget(); }
};

class Device : public ::testing::Test {
protected:
    void SetUp() override { emulated::machine::load(emulated::scenario{}); }

    emulated::recorder recorded;
};

TEST_F(Device, HandshakeSendsTheEventValueThenZero) {
    const win32::HANDLE file = bound_slot::open(0);
    recorded.forget();
    // Not an event the machine knows, so the driver refuses it; the bytes still show.
    EXPECT_THROW(device(file, reinterpret_cast<win32::HANDLE>(0x1A4), true), driver_error);
    const auto calls = recorded.exchanges();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x222040u);
    EXPECT_EQ(calls[0].input, bytes({0xA4, 0x01, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(calls[0].output_size, 0u);
    EXPECT_EQ(device::_c_int_2[1], 0);
    win32::CloseHandle(file);
}

TEST_F(Device, RejectedHandlesMakeNoExchangeAndStayWithTheCaller) {
    const win32::HANDLE event = win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
    const win32::HANDLE file = bound_slot::open(3);
    recorded.forget();
    using pair = std::pair<win32::HANDLE, win32::HANDLE>;
    for (const auto& [handle, ev] : {pair{win32::INVALID_HANDLE_VALUE, event}, pair{file, nullptr}}) {
        try {
            device rejected(handle, ev, true);
            ADD_FAILURE() << "an unusable handle must be refused";
        } catch (const driver_error& error) {
            EXPECT_EQ(error.kind, driver_failure::cannot_create_device);
        }
    }
    EXPECT_TRUE(recorded.exchanges().empty());
    EXPECT_EQ(emulated::machine::open_handles(), 2);
    EXPECT_TRUE(win32::CloseHandle(event));
    EXPECT_TRUE(win32::CloseHandle(file));
}

TEST_F(Device, FailedHandshakeLeavesBothHandlesOpen) {
    emulated::machine::set_fault(emulated::fault_kind::handshake, 4, true);
    const win32::HANDLE file = bound_slot::open(4);
    const win32::HANDLE event = win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
    try {
        device refused(file, event, true);
        ADD_FAILURE() << "a refused handshake must be reported";
    } catch (const driver_error& error) {
        EXPECT_EQ(error.kind, driver_failure::cannot_communicate);
    }
    EXPECT_TRUE(win32::CloseHandle(file));
    EXPECT_TRUE(win32::CloseHandle(event));
}

TEST_F(Device, EachCommandNamesItsCodeAndBuffers) {
    recorded_slot s(12, recorded);
    struct {
        const char* what;
        device_io_result (*call)(device&);
        std::uint32_t code;
        byte_string input;
        std::uint32_t output_size;
    } const commands[] = {
        {"set_filter", [](device& d) { return d.set_filter(0x10001); }, 0x222010, bytes({1, 0}), 0},
        {"get_filter", [](device& d) { return d.get_filter(); }, 0x222020, {}, 2},
        {"set_precedence", [](device& d) { return d.set_precedence(0x1'0000'0007LL); }, 0x222004,
         bytes({7, 0, 0, 0}), 0},
        {"get_precedence", [](device& d) { return d.get_precedence(); }, 0x222008, {}, 4},
        {"_get_HWID", [](device& d) { return d._get_HWID(); }, 0x222200, {}, 500},
        {"_receive", [](device& d) { return d._receive(); }, 0x222100, {}, 24},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        recorded.forget();
        const device_io_result result = c.call(s.slot);
        EXPECT_NE(result.result, 0);
        const auto calls = recorded.exchanges();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, c.code);
        EXPECT_EQ(calls[0].input, c.input);
        EXPECT_EQ(calls[0].output_size, c.output_size);
        EXPECT_EQ(result.data.has_value(), c.output_size != 0);
        EXPECT_EQ(result.data_bytes.has_value(), c.output_size != 0);
        if (result.data_bytes) {
            EXPECT_EQ(result.data_bytes->size(), c.output_size);
        }
    }
}

// The whole-reply reads ask as the 500-byte one does, each with its own room.
TEST_F(Device, WholeHardwareIdReadsAskWithTheirBuffersSize) {
    emulated::machine::set_hardware_id(12, {0x41, 0x00, 0x42, 0x00});
    recorded_slot s(12, recorded);
    struct {
        const char* what;
        hardware_id_read (*read)(device&);
        std::uint32_t output_size;
    } const reads[] = {
        {"get_HWID_1024", [](device& d) { return d.get_HWID_1024(); }, 1024},
        {"get_HWID_8192", [](device& d) { return d.get_HWID_8192(); }, 8192},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        recorded.forget();
        const hardware_id_read read = r.read(s.slot);
        EXPECT_EQ(read.how, hardware_id_read::outcome::given);
        EXPECT_EQ(read.reply, bytes({0x41, 0x00, 0x42, 0x00}));
        const auto calls = recorded.exchanges();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, 0x222200u);
        EXPECT_EQ(calls[0].input, byte_string());
        EXPECT_EQ(calls[0].output_size, r.output_size);
    }
}

// Filter and precedence read-back are contract tests; the byte buffer's elements are this one's.
TEST_F(Device, HardwareIdResultListsEveryByteAsASignedElement) {
    emulated::machine::set_hardware_id(1, {0x41, 0x00, 0xFF, 0x80});
    recorded_slot s(1, recorded);
    const device_io_result hwid = s.slot._get_HWID();
    ASSERT_EQ(hwid.data->size(), 500u);
    EXPECT_EQ(std::vector<std::int32_t>(hwid.data->begin(), hwid.data->begin() + 4),
              (std::vector<std::int32_t>{0x41, 0, -1, -128}));
    EXPECT_EQ(hwid.data_bytes->size(), 500u);
}

TEST_F(Device, SendWritesTheRawLayoutOfItsOwnKindOnly) {
    recorded_slot s(2, recorded);
    const key_stroke a(0x1E, 0, 0);
    s.slot.send(&a);
    auto calls = recorded.exchanges();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x222080u);
    EXPECT_EQ(calls[0].input, bytes({0, 0, 0x1E, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    recorded.forget();
    const mouse_stroke click(1, 0, 0, 0, 0, 0);
    s.slot.send(&click);
    s.slot.send(nullptr);
    EXPECT_TRUE(recorded.exchanges().empty());
    // The stroke buffer still holds the key that went out; a receive that gets nothing returns it.
    const std::unique_ptr<stroke> stale = s.slot.receive();
    EXPECT_EQ(*dynamic_cast<const key_stroke*>(stale.get()), a);
}

TEST_F(Device, ContextOpensSlotFiles00To19ExistingOnlyForExclusiveReading) {
    interception context;
    const auto opens = recorded.opens();
    ASSERT_EQ(opens.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "\\\\.\\interception%02d", i);
        EXPECT_EQ(opens[static_cast<std::size_t>(i)].name, name);
        EXPECT_EQ(opens[static_cast<std::size_t>(i)].desired_access, 0x80000000u);
        EXPECT_EQ(opens[static_cast<std::size_t>(i)].share_mode, 0u);
        EXPECT_EQ(opens[static_cast<std::size_t>(i)].creation_disposition, 3u);
        EXPECT_EQ(opens[static_cast<std::size_t>(i)].flags_and_attributes, 0u);
    }
    context._destroy_context();
}

TEST_F(Device, FailingSlotStopsConstructionThere) {
    struct {
        emulated::fault_kind kind;
        int slot;
        std::size_t opens_made;
        driver_failure error;
    } const cases[] = {
        {emulated::fault_kind::open, 0, 1, driver_failure::cannot_create_device},
        {emulated::fault_kind::event, 11, 12, driver_failure::cannot_create_device},
        {emulated::fault_kind::handshake, 5, 6, driver_failure::cannot_communicate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        emulated::machine::load(emulated::scenario{});
        recorded.forget();
        emulated::machine::set_fault(c.kind, c.slot, true);
        try {
            interception context;
            ADD_FAILURE() << "construction must fail";
        } catch (const driver_error& error) {
            EXPECT_EQ(error.kind, c.error);
        }
        EXPECT_EQ(recorded.opens().size(), c.opens_made);
        EXPECT_EQ(emulated::machine::open_handles(), 0);
    }
}

TEST_F(Device, AReadTheDriverFailsThrowsInsteadOfHandingBackTheBuffer) {
    const win32::HANDLE file = bound_slot::open(4);
    const win32::HANDLE event = win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
    device slot(file, event, true);
    ASSERT_TRUE(win32::CloseHandle(file));
    try {
        slot.receive();
        ADD_FAILURE() << "a failed read must not pass for a stroke";
    } catch (const driver_error& error) {
        EXPECT_EQ(error.kind, driver_failure::cannot_communicate);
        EXPECT_EQ(error.windows_error, static_cast<win32::DWORD>(win32::ERROR_INVALID_HANDLE));
    }
    EXPECT_TRUE(win32::CloseHandle(event));
}

TEST_F(Device, AWaitThatFailsThrowsWhileTheWakeStillReportsMinusOne) {
    interception context;
    context.interrupt_wait();
    EXPECT_EQ(context.wait(), -1);
    const win32::HANDLE event = recorded_event_of(recorded, 6);
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(win32::CloseHandle(event));  // a wait on a closed handle fails at once
    for (const std::int32_t milliseconds : {-1, 0}) {
        SCOPED_TRACE(milliseconds);
        try {
            context.wait(milliseconds);
            ADD_FAILURE() << "a failed wait must not pass for the wake-up";
        } catch (const driver_error& error) {
            EXPECT_EQ(error.kind, driver_failure::cannot_wait);
        }
    }
    context._destroy_context();
    EXPECT_EQ(emulated::machine::open_handles(), 0);
}

TEST_F(Device, ContextSetsFiltersInSlotOrderAndAsksNothingOfInvalidNumbers) {
    interception context;
    recorded.forget();
    context.set_filter(interception::is_mouse, 0);
    const auto calls = recorded.exchanges();
    ASSERT_EQ(calls.size(), 10u);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].slot, static_cast<int>(10 + i));

    recorded.forget();
    context.get_HWID(-1);
    context.get_HWID(20);
    EXPECT_EQ(context.hardware_id_reply(-1).how, hardware_id_read::outcome::failed);
    EXPECT_EQ(context.hardware_id_reply(20).how, hardware_id_read::outcome::failed);
    context.send(20, nullptr);
    context.receive(-5);
    EXPECT_TRUE(recorded.exchanges().empty());
}

}  // namespace
