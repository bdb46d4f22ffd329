// The refresh blocks the window: enumerate_devices and a whole refresh_lists
// over twenty slots with registry descriptions, beside the bare platform calls
// they must make (forty hardware-ID exchanges and the registry reads).
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "bench_machine.h"
#include "context.h"
#include "device_finder_window.h"
#include "emulated/machine.h"
#include "inventory.h"
#include "latency_samples.h"
#include "raw_slots.h"

namespace {

using std::chrono::steady_clock;

constexpr std::size_t HARDWARE_ID_EXCHANGES = 40;

// Says whether the last refresh made exactly the calls the baseline makes.
void check_calls(benchmark::State& state) {
    std::size_t exchanges = 0;
    for (const auto& exchange : emulated::machine::exchanges()) {
        exchanges += exchange.code == raw_slots::GET_HARDWARE_ID ? 1 : 0;
    }
    if (exchanges != HARDWARE_ID_EXCHANGES || emulated::machine::key_opens().size() != bench_machine::key_opens_per_refresh()) {
        state.SkipWithError("a refresh made other platform calls than the baseline");
    }
}

void start_full_machine() {
    emulated::machine::load(bench_machine::full());
    context = std::make_unique<interception>();
}

void stop_machine() {
    context->_destroy_context();
    context.reset();
}

// Each call timed on its own, so that every figure here is a median.
template <typename Refresh>
void time_each(benchmark::State& state, Refresh refresh) {
    latency_samples samples;
    for (auto _ : state) {
        const auto start = steady_clock::now();
        refresh();
        samples.add(state, steady_clock::now() - start);
    }
    samples.report(state);
}

void BM_Refresh_EnumerateDevices(benchmark::State& state) {
    start_full_machine();
    time_each(state, [] { benchmark::DoNotOptimize(enumerate_devices()); });
    emulated::machine::forget_records();
    enumerate_devices();
    check_calls(state);
    stop_machine();
}

// On a shown window, one refresh after the other like the baseline's calls.
void BM_Refresh_RefreshLists(benchmark::State& state) {
    start_full_machine();
    {
        DeviceFinderWindow window;
        window.show();
        QCoreApplication::processEvents();
        time_each(state, [&] { window.refresh_lists(); });
        emulated::machine::forget_records();
        window.refresh_lists();
        check_calls(state);
    }
    stop_machine();
}

// What the user waits for after a click: the refresh, then the events it
// leaves, which lay out the lists' new rows and paint what changed.
void BM_Refresh_RefreshListsAndRepaint(benchmark::State& state) {
    start_full_machine();
    {
        DeviceFinderWindow window;
        window.show();
        QCoreApplication::processEvents();
        time_each(state, [&] {
            window.refresh_lists();
            QCoreApplication::processEvents();
        });
    }
    stop_machine();
}

// The calls in the inventory's order: every hardware ID, then per slot its
// hardware ID again and its registry lookups (open, size, text, close).
void bare_refresh(raw_slots& bare, const std::vector<bench_machine::registry_lookup>& lookups) {
    std::uint8_t reply[500];
    win32::BYTE text[512];
    for (int slot = 0; slot < raw_slots::COUNT; ++slot) {
        bare.control(slot, raw_slots::GET_HARDWARE_ID, nullptr, 0, reply, sizeof reply);
    }
    for (int slot = 0; slot < raw_slots::COUNT; ++slot) {
        bare.control(slot, raw_slots::GET_HARDWARE_ID, nullptr, 0, reply, sizeof reply);
        const bench_machine::registry_lookup& lookup = lookups[static_cast<std::size_t>(slot)];
        for (const std::u16string& name : lookup.value_names) {
            win32::HKEY key = nullptr;
            if (win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, lookup.key.c_str(), 0, win32::KEY_READ, &key) !=
                win32::ERROR_SUCCESS) {
                continue;
            }
            win32::DWORD type = 0;
            win32::DWORD size = 0;
            if (win32::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == win32::ERROR_SUCCESS) {
                size = sizeof text;
                win32::RegQueryValueExW(key, name.c_str(), nullptr, &type, text, &size);
            }
            win32::RegCloseKey(key);
        }
    }
}

void BM_Refresh_Baseline(benchmark::State& state) {
    emulated::machine::load(bench_machine::full());
    {
        raw_slots bare;
        const auto lookups = bench_machine::registry_lookups();
        time_each(state, [&] { bare_refresh(bare, lookups); });
        emulated::machine::forget_records();
        bare_refresh(bare, lookups);
        check_calls(state);
    }
}

BENCHMARK(BM_Refresh_EnumerateDevices)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh_RefreshLists)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh_RefreshListsAndRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh_Baseline)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
