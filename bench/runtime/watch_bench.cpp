// The live monitor's cost to the user's input and to the window.
//
// Pass-through while watching: from a stroke's arrival at its slot to its
// arrival at the system input, through a watch (its listener, and a reader
// that takes and writes out every line as --watch does, or one that has
// stopped reading and lets a small ring fill), beside the bare wait, receive
// and send on the same slot. Strokes come at a steady 1,000 a second or in a
// burst at 8,000 a second. Watch and bare loop take turns in blocks, each on
// a fresh machine, the listener on one fixed CPU and the user on another.
//
// The window: the GUI thread's share of one CPU while a monitor window shows
// 8,000 strokes a second, and resident memory after 1,000,000 strokes through
// a monitor window against after 10,000.
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <thread>

#include "context/context.h"
#include "cpu_placement.h"
#include "latency_samples.h"
#include "monitor/watch_session.h"
#include "monitor_words/stroke_cells.h"
#include "monitor_window/monitor_rows.h"
#include "monitor_window/monitor_window.h"
#include "raw_slots.h"
#include "testing/machine.h"
#include "testing/recorder.h"

namespace {

using std::chrono::steady_clock;

constexpr int SLOT = 12;
constexpr int BLOCK = 50;  // short blocks: the two sides take turns often and meet the same load
constexpr std::size_t STALLED_RING = 16;  // a reader that stopped: the ring is full after a few strokes
constexpr std::chrono::milliseconds GUARD{20000};
constexpr std::size_t HELD_AT_MOST = 64;
constexpr int LOOK_MS = 50;

emulated::mouse_input move(std::uint32_t information) {
    emulated::mouse_input stroke;
    stroke.last_x = 1;
    stroke.extra_information = information;
    return stroke;
}

// Plays BLOCK strokes `gap` apart and adds each one's way to the system.
bool play_block(const emulated::recorder& recorded, std::chrono::nanoseconds gap, latency_samples& samples) {
    std::vector<steady_clock::time_point> arrived(BLOCK);
    steady_clock::time_point next = steady_clock::now();
    for (int i = 0; i < BLOCK; ++i) {
        while (steady_clock::now() < next) {
        }
        arrived[static_cast<std::size_t>(i)] = steady_clock::now();
        emulated::machine::arrive(SLOT, move(static_cast<std::uint32_t>(i)));
        next += gap;
    }
    if (!recorded.wait_for_system_input(BLOCK, GUARD)) return false;
    const std::vector<emulated::delivered_input> reached = recorded.system_input();
    for (std::size_t i = 0; i < arrived.size(); ++i) samples.add(reached[i].at - arrived[i]);
    return true;
}

// Takes every line and writes it out as text, as --watch does, to nowhere,
// on a CPU of its own: on the user's it would hold up the strokes' arrival.
class line_reader {
public:
    line_reader(watch_session& session, const cpu_placement& placement)
        : thread_([this, &session, &placement] {
              placement.run_on_spare();
              run(session);
          }) {}
    ~line_reader() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::size_t written_ = 0;

    void run(watch_session& session) {
        while (!stop_) {
            session.strokes().take(
                [&](const watched_stroke& stroke) {
                    written_ += line_of(cells_of(decode(stroke))).size();
                    return true;
                },
                [](std::uint64_t) { return true; });
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        benchmark::DoNotOptimize(written_);
    }
};

bool watched_block(cpu_placement& placement, std::chrono::nanoseconds gap, bool reading, latency_samples& samples) {
    emulated::machine::load(emulated::scenario{});
    const emulated::recorder recorded;
    context = std::make_unique<interception>();
    bool complete = false;
    {
        watch_session session({SLOT}, reading ? watch_session::RING_CAPACITY : STALLED_RING);
        placement.start_listener([&] { session.start(); });
        if (emulated::machine::wait_for_waiters(1, GUARD)) {
            std::optional<line_reader> reader;
            if (reading) reader.emplace(session, placement);
            complete = play_block(recorded, gap, samples);
        }
        session.stop();
    }
    context->_destroy_context();
    context.reset();
    return complete;
}

bool bare_block(cpu_placement& placement, std::chrono::nanoseconds gap, latency_samples& samples) {
    emulated::machine::load(emulated::scenario{});
    const emulated::recorder recorded;
    raw_slots bare;
    bare.set_filter(SLOT, 0xFFFF);
    std::thread listener;
    placement.start_listener([&] { listener = std::thread([&bare] { bare.pass_through_until_woken(); }); });
    const bool complete = emulated::machine::wait_for_waiters(1, GUARD) && play_block(recorded, gap, samples);
    bare.wake();
    listener.join();
    return complete;
}

// Arguments: the gap between strokes in microseconds, and whether the reader reads.
void BM_WatchPassThrough(benchmark::State& state) {
    const std::chrono::microseconds gap(state.range(0));
    const bool reading = state.range(1) != 0;
    cpu_placement placement;
    latency_samples watched;
    latency_samples floor;
    while (state.KeepRunningBatch(2 * BLOCK)) {
        if (!watched_block(placement, gap, reading, watched) || !bare_block(placement, gap, floor)) {
            state.SkipWithError("a stroke never reached the system");
            break;
        }
    }
    watched.report(state);
    floor.report(state, "baseline_");
}

BENCHMARK(BM_WatchPassThrough)->Args({1000, 1})->Args({125, 1})->Args({1000, 0})->Args({125, 0})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);  // thousands of samples: a 99th percentile to trust

double thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// A shown monitor of a keyboard slot, and a user on another thread.
class watched_window {
public:
    watched_window() {
        emulated::machine::load(emulated::scenario{});
        context = std::make_unique<interception>();
        window_ = std::make_unique<MonitorWindow>(3);
        window_->show();
        emulated::machine::wait_for_waiters(1, GUARD);
    }
    ~watched_window() {
        window_.reset();
        context->_destroy_context();
        context.reset();
    }

    // Key presses and releases until `count` more have come, `gap` apart (none: at once).
    void play(std::uint32_t count, std::chrono::nanoseconds gap) {
        std::atomic<bool> done{false};
        std::thread user([&] {
            steady_clock::time_point next = steady_clock::now();
            for (std::uint32_t i = 0; i < count; ++i) {
                while (gap.count() != 0 && steady_clock::now() < next) {
                }
                emulated::keyboard_input key;
                key.make_code = 0x1E;
                key.flags = static_cast<std::uint16_t>(made_ % 2);
                key.extra_information = ++made_;
                // No hand outruns the driver: at most a few strokes wait in it.
                while (emulated::machine::held_count(3) > HELD_AT_MOST) std::this_thread::yield();
                emulated::machine::arrive(3, key);
                next += gap;
            }
            done = true;
        });
        // The window's own event loop, looked in on now and then; the last
        // looks come after the last stroke so that it has shown all.
        QEventLoop loop;
        QTimer look;
        int looks_after_done = 0;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (done && emulated::machine::held_count(3) == 0 && ++looks_after_done == 3) loop.quit();
        });
        look.start(LOOK_MS);
        loop.exec();
        user.join();
    }

private:
    std::unique_ptr<MonitorWindow> window_;
    std::uint32_t made_ = 0;
};

void BM_MonitorWindowGuiShare(benchmark::State& state) {
    watched_window window;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpu_before = thread_cpu_seconds();
        const auto wall_before = steady_clock::now();
        window.play(8000, std::chrono::microseconds(125));  // a second at 8,000 a second
        cpu += thread_cpu_seconds() - cpu_before;
        wall += std::chrono::duration<double>(steady_clock::now() - wall_before).count();
    }
    state.counters["gui_share"] = cpu / wall;
}

BENCHMARK(BM_MonitorWindowGuiShare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonitorWindowMemory(benchmark::State& state) {
    for (auto _ : state) {
        watched_window window;
        window.play(10000, {});
        const long after_ten_thousand = resident_kb();
        window.play(990000, {});
        state.counters["rss_10k_kb"] = static_cast<double>(after_ten_thousand);
        state.counters["rss_1m_kb"] = static_cast<double>(resident_kb());
    }
}

BENCHMARK(BM_MonitorWindowMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
