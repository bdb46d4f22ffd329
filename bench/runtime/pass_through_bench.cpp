// Pass-through latency: a stroke the driver holds back waits until the worker
// sends it on, so the worker's round trip is added to the user's own input.
// Measured from the stroke's arrival at its slot to its arrival at the system
// input, beside a bare loop that makes the same platform calls.
//
// One worker run ends with its first accepted stroke. Each sample is a click
// with the right button down as well (state 5): the mouse test's filter holds
// it, the worker receives it, sends it back and listens on, so every sample
// goes through the very loop iteration of an accepted click, up to its send.
// Each sample starts only once the listener sleeps in its wait, as it does
// when a user's click comes. The worker and the bare loop take turns in
// blocks on a fresh machine each, so that both meet the same conditions.
// In every block the listener runs on one CPU and the thread that plays the
// user on another, the same two each time (cpu_placement.h tells why).
#include <benchmark/benchmark.h>
#include <thread>

#include "consts.h"
#include "context/context.h"
#include "cpu_placement.h"
#include "detection/detect_thread.h"
#include "latency_samples.h"
#include "raw_slots.h"
#include "testing/machine.h"
#include "testing/recorder.h"

namespace {

using std::chrono::steady_clock;

constexpr int SLOT = 12;
constexpr int BLOCK = 50;                          // samples of one listener in a row
constexpr std::chrono::milliseconds GUARD{10000};  // only against a hang

emulated::mouse_input click(std::uint16_t state) {
    emulated::mouse_input stroke;
    stroke.button_flags = state;
    return stroke;
}

const emulated::mouse_input PASSED_ON =
    click(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN | INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN);
const emulated::mouse_input ACCEPTED = click(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN);

// BLOCK strokes through whatever listens; false if one never made it.
bool sample_block(const emulated::recorder& recorded, latency_samples& samples) {
    for (std::size_t reached = 1; reached <= BLOCK; ++reached) {
        if (!emulated::machine::wait_for_waiters(1, GUARD)) return false;
        const auto arrived = steady_clock::now();
        emulated::machine::arrive(SLOT, PASSED_ON);
        const auto at_system = recorded.wait_for_system_input(reached, GUARD);
        if (!at_system) return false;
        samples.add(*at_system - arrived);
    }
    return true;
}

bool sample_detect_thread(cpu_placement& placement, latency_samples& samples) {
    emulated::machine::load(emulated::scenario{});
    const emulated::recorder recorded;
    context = std::make_unique<interception>();
    bool complete = false;
    {
        DetectThread worker(QStringLiteral("mouse"));
        placement.start_listener([&] { worker.start(); });
        complete = sample_block(recorded, samples);
        emulated::machine::arrive(SLOT, ACCEPTED);  // ends the test
        worker.wait();
    }
    context->_destroy_context();
    context.reset();
    return complete;
}

bool sample_bare_loop(cpu_placement& placement, latency_samples& samples) {
    emulated::machine::load(emulated::scenario{});
    const emulated::recorder recorded;
    raw_slots bare;
    for (int slot = 10; slot < raw_slots::COUNT; ++slot) {
        bare.set_filter(slot, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN);
    }
    std::thread listener;
    placement.start_listener([&] { listener = std::thread([&bare] { bare.pass_through_until_woken(); }); });
    const bool complete = sample_block(recorded, samples);
    bare.wake();
    listener.join();
    return complete;
}

// The Time column counts the blocks' set-up as well; the figures are the counters.
void BM_PassThrough(benchmark::State& state) {
    cpu_placement placement;
    latency_samples worker;
    latency_samples floor;
    while (state.KeepRunningBatch(2 * BLOCK)) {
        if (!sample_detect_thread(placement, worker) || !sample_bare_loop(placement, floor)) {
            state.SkipWithError("a stroke never reached the system");
            break;
        }
    }
    worker.report(state);
    floor.report(state, "baseline_");
}

BENCHMARK(BM_PassThrough)->Unit(benchmark::kMicrosecond);

}  // namespace
