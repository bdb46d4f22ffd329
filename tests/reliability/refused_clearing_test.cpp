// The driver refuses to clear one slot's filter when a test ends and takes
// filters again later: nothing the slot holds meanwhile may be lost.
#include <QLabel>
#include <QPushButton>

#include "gui_fixture.h"
#include "reliability.h"
#include "user.h"

namespace {

using emulated::fault_kind;

class RefusedClearing : public WithContext, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedClearing, StrokesHeldMeanwhileReachTheSystemAtClose) {
    const int stuck = GetParam();
    const bool keyboard = stuck < 10;
    DeviceFinderWindow& w = open_window();
    user person;
    w.start_detect(keyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse"));
    ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
    emulated::machine::set_fault(fault_kind::filter, stuck, true);
    const int answer = (stuck / 10) * 10 + (stuck + 1) % 10;
    person.press(answer, user::stroke_kind::accepted);
    ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
    EXPECT_NE(emulated::machine::filters()[static_cast<std::size_t>(stuck)], 0) << "the driver kept the filter";
    person.press(stuck, user::stroke_kind::accepted);
    EXPECT_EQ(emulated::machine::held_count(stuck), 1u);
    emulated::machine::set_fault(fault_kind::filter, stuck, false);
    close_window();
    expect_nothing_lost(person);
    expect_machine_at_rest();
}

INSTANTIATE_TEST_SUITE_P(EverySlot, RefusedClearing, ::testing::Range(0, 20));

}  // namespace
