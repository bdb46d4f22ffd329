// The display's input against the emulation's own strokes. From an X key
// event's making (through XTEST, as xdotool makes it) to the stroke's return
// to the system input through a bare listener on its slot: the X server, the
// emulation's X thread and its translation, and the driver's hold and pass.
// Beside it, in the same run and on the same machine, a stroke that the
// scenario makes on its own timer (after_filter_ms 0, as soon as the slot's
// filter is set) through the same listener. The two take turns in blocks;
// the listener on one fixed CPU, and the emulation's two threads, the X
// thread and the timer's, on the user's.
#include <benchmark/benchmark.h>
#include <thread>

#include "cpu_placement.h"
#include "display/display_input.h"
#include "latency_samples.h"
#include "raw_slots.h"
#include "testing/machine.h"
#include "testing/recorder.h"
#include "testing/x_server.h"
#include "x_keyboard.h"

namespace {

using std::chrono::steady_clock;

constexpr int BLOCK = 50;
constexpr int TIMED_SLOT = 9;  // the keyboard slot that no display device takes
constexpr unsigned KEYCODE_A = 38;
constexpr std::chrono::milliseconds GUARD{10000};  // only against a hang

emulated::scenario machine_with_timed_key() {
    emulated::scheduled_input timed;
    timed.slot = TIMED_SLOT;
    timed.after_filter_ms = 0;
    timed.repeat = true;
    timed.stroke = emulated::keyboard_input{0, 0x1E, 0, 0, 0};
    emulated::scenario machine;
    machine.input = {timed};
    return machine;
}

class round_trips {
public:
    explicit round_trips(const emulated::recorder& recorded) : recorded_(recorded) {}

    // One stroke made by `make`, timed from just before it to its arrival at the system input.
    template <typename Make>
    bool sample(Make&& make, latency_samples& samples) {
        if (!emulated::machine::wait_for_waiters(1, GUARD)) return false;
        const auto made = steady_clock::now();
        make();
        const auto at_system = recorded_.wait_for_system_input(++reached_, GUARD);
        if (!at_system) return false;
        samples.add(*at_system - made);
        return true;
    }

private:
    const emulated::recorder& recorded_;
    std::size_t reached_ = 0;
};

void BM_DisplayInputRoundTrip(benchmark::State& state) {
    std::optional<emulated::x_server> server;
    std::optional<x_keyboard> keyboard;
    try {
        server.emplace();
        keyboard.emplace(server->display());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    emulated::scenario machine = machine_with_timed_key();
    emulated::machine::load(machine);
    const emulated::recorder recorded;
    raw_slots bare;
    for (int slot = 0; slot < TIMED_SLOT; ++slot) bare.set_filter(slot, 0xFFFF);  // wherever XTEST's keyboard is
    cpu_placement placement;
    std::thread listener;
    placement.start_listener([&] { listener = std::thread([&bare] { bare.pass_through_until_woken(); }); });
    // On the user's CPU now: the X thread starts there, as the timer's thread will.
    std::unique_ptr<emulated::display_input> input = emulated::display_input::connect(server->display().c_str());
    if (input) {
        // The strokes arrive at the slots the join gives, whatever those reply.
        input->deliver(emulated::join_display_devices(machine, input->devices(), {TIMED_SLOT}),
                       [](int slot, const emulated::input_record& stroke) { emulated::machine::arrive(slot, stroke); });
    }
    round_trips trips(recorded);
    latency_samples from_display;
    latency_samples timed;
    bool pressed = false;
    while (input && state.KeepRunningBatch(2 * BLOCK)) {
        bool complete = true;
        for (int i = 0; i < BLOCK && complete; ++i) {
            complete = trips.sample([&] { keyboard->key(KEYCODE_A, pressed = !pressed); }, from_display);
        }
        for (int i = 0; i < BLOCK && complete; ++i) {
            bare.set_filter(TIMED_SLOT, 0);
            complete = trips.sample([&] { bare.set_filter(TIMED_SLOT, 0xFFFF); }, timed);
        }
        if (!complete) {
            state.SkipWithError("a stroke never reached the system");
            break;
        }
    }
    if (!input) state.SkipWithError("the private X server has no XInput 2.2");
    input.reset();
    bare.wake();
    listener.join();
    from_display.report(state);
    timed.report(state, "baseline_");
}

BENCHMARK(BM_DisplayInputRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
