// The window's record of the slots, alone: each slot found by its number, and
// the forms for remappers of the refresh that listed it, never an older one's.
#include <gtest/gtest.h>

#include "real_replies.h"
#include "window/listed_slots.h"

namespace {

// Ten keyboard slots and ten mouse slots, empty but for the replies given.
std::pair<std::vector<device_entry>, std::vector<device_entry>> slots_with(
    const std::vector<std::pair<int, real_replies::bytes>>& replies) {
    std::pair<std::vector<device_entry>, std::vector<device_entry>> found;
    for (int slot = 0; slot < 20; ++slot) {
        device_entry entry;
        entry.dev_id = slot;
        for (const auto& [with_reply, reply] : replies) {
            if (with_reply == slot) entry.reply = reply;
        }
        (slot < 10 ? found.first : found.second).push_back(entry);
    }
    return found;
}

TEST(ListedSlots, FindsEachListedSlotByItsNumberAndNoOther) {
    listed_slots listed;
    EXPECT_EQ(listed.entry(0), nullptr);
    EXPECT_EQ(listed.forms(0), nullptr);
    listed.take(slots_with({}));
    for (int slot = 0; slot < 20; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(listed.entry(slot), nullptr);
        EXPECT_EQ(listed.entry(slot)->dev_id, slot);
        ASSERT_NE(listed.forms(slot), nullptr);
        EXPECT_EQ(listed.forms(slot)->interception_id, slot + 1);
    }
    for (int outside : {-1, 20, 1000}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(listed.entry(outside), nullptr);
        EXPECT_EQ(listed.forms(outside), nullptr);
    }
    EXPECT_EQ(listed.keyboards().size(), 10u);
    EXPECT_EQ(listed.mice().size(), 10u);
}

// An instance counts the lower slots of the same kind: forms kept from the
// refresh before would name a slot that has gone.
TEST(ListedSlots, FormsAreTheLastRefreshsOwn) {
    listed_slots listed;
    listed.take(slots_with({{3, real_replies::RECEIVER_MOUSE},
                            {12, real_replies::RECEIVER_MOUSE},
                            {14, real_replies::RECEIVER_MOUSE}}));
    ASSERT_NE(listed.forms(14), nullptr);
    EXPECT_EQ(listed.forms(14)->ahi_handle_instance, 2);  // the keyboard slot is of another kind
    EXPECT_EQ(listed.forms(3)->ahi_handle_instance, 1);

    listed.take(slots_with({{14, real_replies::RECEIVER_MOUSE}}));
    EXPECT_EQ(listed.forms(14)->ahi_handle_instance, 1);
    EXPECT_FALSE(listed.forms(12)->has_reply);
    EXPECT_FALSE(listed.forms(3)->has_reply);
    EXPECT_TRUE(listed.entry(12)->reply.empty());
}

}  // namespace
