#include "slot_changes/slot_matching.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Beside the type, where GoogleTest looks for it.
void PrintTo(const slot_change& change, std::ostream* out) {
    const char* kinds[] = {"moved", "left", "came"};
    *out << kinds[static_cast<int>(change.kind)] << "(" << change.before.value_or(-1) << ", "
         << change.now.value_or(-1) << ")";
}

namespace {

using slots = std::vector<slot_device>;
using changes = std::vector<slot_change>;

// A reply as short text bytes, kept for the test's run: only whether two are the same counts here.
const byte_string* reply_of(const std::string& device) {
    static std::set<byte_string> replies;
    return &*replies.insert(byte_string(device.begin(), device.end())).first;
}

slot_device on(int slot, const std::string& device) { return {slot, reply_of(device)}; }

slot_change moved(int before, int now) { return {slot_change_kind::moved, before, now}; }
slot_change left(int before) { return {slot_change_kind::left, before, std::nullopt}; }
slot_change came(int now) { return {slot_change_kind::came, std::nullopt, now}; }

struct matching_case {
    const char* name;
    slots before;
    slots now;
    changes found;
};

TEST(SlotMatching, TellsWhatMovedLeftAndCame) {
    const matching_case cases[] = {
        {"nothing changed", {on(0, "A"), on(12, "M")}, {on(0, "A"), on(12, "M")}, {}},
        {"nothing at all", {}, {}, {}},
        {"a replug gives a higher number", {on(1, "A"), on(3, "B")}, {on(1, "A"), on(4, "B")}, {moved(3, 4)}},
        {"a device leaves", {on(3, "A"), on(11, "M")}, {on(11, "M")}, {left(3)}},
        {"a device comes", {on(11, "M")}, {on(6, "K"), on(11, "M")}, {came(6)}},
        {"a wake renumbers two", {on(1, "A"), on(2, "B"), on(12, "M")}, {on(2, "B"), on(3, "A"), on(13, "M")},
         {moved(1, 3), moved(12, 13)}},
        // The one that stays keeps its slot: only the other has moved.
        {"of two identical keyboards the first moves", {on(1, "same"), on(2, "same")},
         {on(2, "same"), on(3, "same")}, {moved(1, 3)}},
        {"of two identical keyboards the second moves", {on(1, "same"), on(2, "same")},
         {on(1, "same"), on(3, "same")}, {moved(2, 3)}},
        {"identical ones all renumbered, in slot order", {on(1, "same"), on(2, "same")},
         {on(5, "same"), on(4, "same")}, {moved(1, 4), moved(2, 5)}},
        {"one of three identical ones leaves", {on(1, "same"), on(2, "same"), on(3, "same")},
         {on(1, "same"), on(3, "same")}, {left(2)}},
        {"a reply on one slot replaced by another", {on(6, "A")}, {on(6, "B")}, {left(6), came(6)}},
        {"a move and an arrival name one slot", {on(3, "A")}, {on(3, "B"), on(6, "A")}, {moved(3, 6), came(3)}},
        // A keyboard's reply on a mouse slot is another device: kinds never match.
        {"the same reply of the other kind", {on(3, "X")}, {on(13, "X")}, {left(3), came(13)}},
        {"in the order of the slots they name first", {on(2, "B"), on(14, "M")},
         {on(1, "N"), on(5, "B"), on(15, "M"), on(16, "P")}, {came(1), moved(2, 5), moved(14, 15), came(16)}},
    };
    for (const matching_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(match_slots(c.before, c.now), c.found);
    }
}

TEST(SlotMatching, RepliesCompareWhole) {
    // Alike up to their last byte, or one the other's beginning: other devices.
    using namespace std::string_literals;
    const changes found = match_slots({on(1, "HID\\A\0B"s), on(2, "HID\\A"s)},
                                      {on(3, "HID\\A\0C"s), on(4, "HID\\A\0"s)});
    EXPECT_EQ(found, (changes{left(1), left(2), came(3), came(4)}));
}

// A reply too long to read names no device: only its slot does.
TEST(SlotMatching, ADeviceWhoseReplyCouldNotBeReadIsTheSameOnlyOnItsSlot) {
    const auto unread_on = [](int slot) { return on(slot, ""); };
    EXPECT_EQ(match_slots({unread_on(3), on(4, "A")}, {unread_on(3), on(5, "A")}), (changes{moved(4, 5)}));
    EXPECT_EQ(match_slots({unread_on(3)}, {unread_on(6)}), (changes{left(3), came(6)}));
    EXPECT_EQ(match_slots({unread_on(3), unread_on(13)}, {unread_on(13)}), (changes{left(3)}));
}

TEST(SlotMatching, TheSelectionFollowsItsDevice) {
    const changes found = {moved(1, 3), left(12), came(2)};
    const struct {
        int selected;
        std::optional<int> now;
    } cases[] = {{1, 3}, {12, std::nullopt}, {2, 2}, {5, 5}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        EXPECT_EQ(followed(c.selected, found), c.now);
    }
}

}  // namespace
