// The remappers' forms against whatever machine they run on: kanata's byte
// list, read back as kanata reads it, is the driver's own 1,024-byte buffer
// byte for byte, and the entry holds the reply whole, as 8 KiB take it.
#include <gtest/gtest.h>

#include <array>

#include "bound_slot.h"
#include "context/context.h"
#include "inventory/inventory.h"
#include "kanata_reading.h"
#include "outside_world.h"
#include "real_replies.h"
#include "remapper_forms/kanata_form.h"
#include "remapper_forms/remapper_forms.h"

namespace {

constexpr win32::DWORD GET_HARDWARE_ID = 0x222200;

// One exchange on the slot's own file, the way kanata asks: a zero-filled
// buffer, and nothing of it when the driver fails the call.
template <std::size_t Room>
struct raw_read {
    bool given = false;
    win32::DWORD returned = 0;
    std::array<std::uint8_t, Room> buffer{};

    real_replies::bytes reply() const {
        return given ? real_replies::bytes(buffer.begin(), buffer.begin() + returned) : real_replies::bytes();
    }
};

template <std::size_t Room>
raw_read<Room> read_with_room(int slot) {
    const win32::HANDLE file = bound_slot::open(slot);
    raw_read<Room> read;
    read.given = file != win32::INVALID_HANDLE_VALUE &&
                 win32::DeviceIoControl(file, GET_HARDWARE_ID, nullptr, 0, read.buffer.data(), Room, &read.returned,
                                        nullptr) != 0;
    if (file != win32::INVALID_HANDLE_VALUE) win32::CloseHandle(file);
    return read;
}

struct reply_case {
    const char* what;
    int slot;
    real_replies::bytes reply;
};

class RemapperFormsContract : public ::testing::Test {
protected:
    void TearDown() override {
        if (context) context->_destroy_context();
        context.reset();
        EXPECT_EQ(outside::open_handles(), 0);
    }
};

TEST_F(RemapperFormsContract, KanatasByteListIsTheDriversBufferByteForByte) {
    const reply_case cases[] = {
        {"a PS/2 keyboard", 0, real_replies::PS2_KEYBOARD},
        {"a receiver's keyboard", 2, real_replies::RECEIVER_KEYBOARD},
        {"a receiver's mouse", 12, real_replies::RECEIVER_MOUSE},
        {"a Bluetooth mouse", 13, real_replies::BLUETOOTH_MOUSE},
        {"a byte-order mark", 4, real_replies::MARKED_KEYBOARD},
        {"a big-endian byte-order mark", 5, real_replies::big_endian_marked_keyboard()},
        {"an odd length", 6, real_replies::ODD_UNENDED},
        {"an odd byte after the first ID", 16, real_replies::ODD_AFTER_THE_FIRST_ID},
        {"over 500 bytes, under 1,024", 7, real_replies::long_list(8)},
        {"exactly 1,024 bytes", 17, real_replies::bytes(1024, 0x5A)},
        {"over 1,024 bytes", 8, real_replies::long_list(15)},
        {"5,000 bytes", 18, real_replies::keyboard_list_of_size(5000)},
        {"exactly 8 KiB", 19, real_replies::keyboard_list_of_size(8192)},
        {"over 8 KiB", 3, real_replies::keyboard_list_of_size(8194)},
        {"no device", 9, {}},
    };
    outside::setup machine;
    for (const reply_case& c : cases) machine.hardware_ids[c.slot] = c.reply;
    outside::reset(machine);
    context = std::make_unique<interception>();
    auto [entries, mice] = enumerate_devices();
    entries.insert(entries.end(), mice.begin(), mice.end());
    const std::vector<remapper_forms> forms = remapper_forms_of(entries);
    for (const reply_case& c : cases) {
        SCOPED_TRACE(c.what);
        const device_entry& entry = entries[static_cast<std::size_t>(c.slot)];
        const remapper_forms& form = forms[static_cast<std::size_t>(c.slot)];
        const auto kanata = read_with_room<KANATA_BUFFER_SIZE>(c.slot);
        const bool fits = c.reply.size() <= KANATA_BUFFER_SIZE;
        EXPECT_EQ(kanata.given, fits);
        EXPECT_EQ(form.reply_bytes.has_value(), fits && !c.reply.empty());
        if (form.reply_bytes) {
            EXPECT_EQ(as_kanata_reads(*form.reply_bytes), kanata.buffer);
        }
        // What does not fit reaches the buffer not at all: it stays zero-filled.
        EXPECT_EQ(kanata.buffer, fits ? in_kanata_buffer(c.reply) : kanata_buffer{});
        // The entry's reading: the reply whole, with 8 KiB where 1,024 bytes do not take it.
        const auto whole = read_with_room<8192>(c.slot);
        EXPECT_EQ(whole.given, c.reply.size() <= 8192);
        EXPECT_EQ(entry.reply, whole.reply());
        EXPECT_EQ(entry.reply, c.reply.size() <= 8192 ? c.reply : real_replies::bytes());
        EXPECT_EQ(entry.reply_too_long, c.reply.size() > 8192);
        EXPECT_EQ(form.has_reply, !c.reply.empty());
    }
}

TEST_F(RemapperFormsContract, AReplyThatDoesNotFitIsRefusedWholeEvenAfterALongerOne) {
    // A failed exchange leaves the counter as the one before set it under Wine:
    // no read may pass off those bytes as this slot's reply.
    outside::setup machine;
    machine.hardware_ids[3] = real_replies::long_list(8);
    machine.hardware_ids[4] = real_replies::long_list(15);
    machine.hardware_ids[5] = real_replies::keyboard_list_of_size(5000);
    machine.hardware_ids[6] = real_replies::keyboard_list_of_size(9000);
    outside::reset(machine);
    context = std::make_unique<interception>();
    struct {
        int slot;
        hardware_id_read::outcome how;
        real_replies::bytes reply;
    } const reads[] = {
        {3, hardware_id_read::outcome::given, real_replies::long_list(8)},
        {4, hardware_id_read::outcome::given, real_replies::long_list(15)},
        {5, hardware_id_read::outcome::given, real_replies::keyboard_list_of_size(5000)},
        {6, hardware_id_read::outcome::too_long, {}},
        {5, hardware_id_read::outcome::given, real_replies::keyboard_list_of_size(5000)},
        {6, hardware_id_read::outcome::too_long, {}},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.slot);
        const hardware_id_read got = context->hardware_id_reply(read.slot);
        EXPECT_EQ(got.how, read.how);
        EXPECT_EQ(got.reply, read.reply);
    }
    for (const int invalid : {20, -1}) EXPECT_EQ(context->hardware_id_reply(invalid).reply, real_replies::bytes());
}

}  // namespace
