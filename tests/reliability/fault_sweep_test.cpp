// Every fault kind on every slot: the context either opens or fails with the
// fault's text, a detection ends as it should, and afterwards no handle is
// open, every filter is 0 and no stroke is held or lost.
#include <QLabel>
#include <QPushButton>
#include <tuple>

#include "gui_fixture.h"
#include "reliability.h"
#include "user.h"

namespace {

using emulated::fault_kind;

const char* name_of(fault_kind kind) {
    switch (kind) {
        case fault_kind::open: return "open";
        case fault_kind::event: return "event";
        case fault_kind::handshake: return "handshake";
        case fault_kind::filter: return "filter";
        case fault_kind::read: return "read";
        case fault_kind::send: return "send";
        case fault_kind::hardware_id: return "hardware_id";
    }
    return "?";
}

}  // namespace

namespace emulated {
// Names the fault in test listings instead of dumping its bytes.
static void PrintTo(fault_kind kind, std::ostream* out) { *out << name_of(kind); }
}  // namespace emulated

namespace {

class FaultSweep : public WithContext, public ::testing::WithParamInterface<std::tuple<fault_kind, int>> {
protected:
    void SetUp() override {}  // each case builds its own machine
    fault_kind kind() const { return std::get<0>(GetParam()); }
    int slot() const { return std::get<1>(GetParam()); }

    emulated::scenario faulty_machine() const {
        emulated::scenario machine;
        std::set<int>& faulty = kind() == fault_kind::open    ? machine.faults.open
                               : kind() == fault_kind::event ? machine.faults.event
                               : kind() == fault_kind::handshake ? machine.faults.handshake
                                                                 : machine.faults.filter;
        faulty.insert(slot());
        return machine;
    }

    // One test of each kind through the window, answered on a healthy slot.
    void run_test(const QString& mode, int answer_slot, user& person) {
        DeviceFinderWindow& w = *window;
        const bool refused = (slot() < 10) == (mode == QLatin1String("keyboard"));
        w.start_detect(mode);
        if (refused) {
            ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
            EXPECT_EQ(w.status->text(), QString::fromUtf8("\u274C Dinleme başlatılamadı: Can't communicate with driver"));
            return;
        }
        ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
        person.press(answer_slot, user::stroke_kind::accepted);
        ASSERT_TRUE(eventually([&] { return w.btn_kb->isEnabled(); }));
        const std::optional<int> selected = mode == QLatin1String("keyboard") ? w.selected_keyboard_id : w.selected_mouse_id;
        EXPECT_EQ(selected, answer_slot);
    }
};

TEST_P(FaultSweep, EndsAsItShouldAndLeavesNothingBehind) {
    emulated::machine::load(faulty_machine());
    if (kind() != fault_kind::filter) {
        try {
            interception opened;
            ADD_FAILURE() << "a " << name_of(kind()) << " fault on slot " << slot() << " must fail the opening";
        } catch (const driver_error& error) {
            EXPECT_EQ(error.kind, kind() == fault_kind::handshake ? driver_failure::cannot_communicate
                                                                   : driver_failure::cannot_create_device);
        }
        EXPECT_EQ(recorded.opens().size(), static_cast<std::size_t>(slot() + 1)) << "no slot opened after it";
        expect_machine_at_rest();
        return;
    }
    context = std::make_unique<interception>();
    open_window();
    user person;
    run_test(QStringLiteral("keyboard"), (slot() + 3) % 10, person);
    run_test(QStringLiteral("mouse"), 10 + (slot() + 3) % 10, person);
    close_window();
    expect_nothing_lost(person);
    expect_machine_at_rest();
}

INSTANTIATE_TEST_SUITE_P(EverySlotAndKind, FaultSweep,
                         ::testing::Combine(::testing::Values(fault_kind::open, fault_kind::event,
                                                              fault_kind::handshake, fault_kind::filter),
                                            ::testing::Range(0, 20)),
                         [](const auto& info) {
                             return std::string(name_of(std::get<0>(info.param))) + "_slot" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
