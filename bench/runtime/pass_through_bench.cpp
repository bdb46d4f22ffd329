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
// when a user's click comes.
#include <benchmark/benchmark.h>
#include <thread>

#include "consts.h"
#include "context.h"
#include "detect_thread.h"
#include "emulated/machine.h"
#include "latency_samples.h"
#include "raw_slots.h"

namespace {

using std::chrono::steady_clock;

constexpr int SLOT = 12;
constexpr std::chrono::milliseconds GUARD{10000};  // only against a hang

emulated::mouse_input click(std::uint16_t state) {
    emulated::mouse_input stroke;
    stroke.button_flags = state;
    return stroke;
}

const emulated::mouse_input PASSED_ON = click(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN | INTERCEPTION_MOUSE_RIGHT_BUTTON_DOWN);
const emulated::mouse_input ACCEPTED = click(INTERCEPTION_MOUSE_LEFT_BUTTON_DOWN);

void sample_pass_through(benchmark::State& state) {
    latency_samples samples;
    std::size_t reached = emulated::machine::system_input().size();
    for (auto _ : state) {
        if (!emulated::machine::wait_for_waiters(1, GUARD)) {
            state.SkipWithError("the listener never waited");
            break;
        }
        const auto arrived = steady_clock::now();
        emulated::machine::arrive(SLOT, PASSED_ON);
        const auto at_system = emulated::machine::wait_for_system_input(++reached, GUARD);
        if (!at_system) {
            state.SkipWithError("the stroke never reached the system");
            break;
        }
        samples.add(state, *at_system - arrived);
    }
    samples.report(state);
}

void BM_PassThrough_DetectThread(benchmark::State& state) {
    emulated::machine::load(emulated::scenario{});
    context = std::make_unique<interception>();
    {
        DetectThread worker(QStringLiteral("mouse"));
        worker.start();
        sample_pass_through(state);
        emulated::machine::arrive(SLOT, ACCEPTED);  // ends the test
        worker.wait();
    }
    context->_destroy_context();
    context.reset();
}

// Wait, receive, send, with nothing between: the floor the platform sets.
void bare_listen(raw_slots& bare) {
    std::uint8_t stroke[24];
    for (;;) {
        const win32::DWORD index =
            win32::WaitForMultipleObjects(raw_slots::WAIT_COUNT, bare.wait_handles(), win32::FALSE, win32::INFINITE);
        if (index >= raw_slots::COUNT) return;
        const int slot = static_cast<int>(index);
        bare.control(slot, raw_slots::READ, nullptr, 0, stroke, raw_slots::stroke_size(slot));
        bare.control(slot, raw_slots::WRITE, stroke, raw_slots::stroke_size(slot), nullptr, 0);
    }
}

void BM_PassThrough_Baseline(benchmark::State& state) {
    emulated::machine::load(emulated::scenario{});
    {
        raw_slots bare;
        for (int slot = 10; slot < raw_slots::COUNT; ++slot) bare.set_filter(slot, INTERCEPTION_FILTER_MOUSE_LEFT_BUTTON_DOWN);
        std::thread listener(bare_listen, std::ref(bare));
        sample_pass_through(state);
        bare.wake();
        listener.join();
    }
}

BENCHMARK(BM_PassThrough_DetectThread)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassThrough_Baseline)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
