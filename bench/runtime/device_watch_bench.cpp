// --watch-devices between changes and at one.
//
// Idle: the real program's --watch-devices over the built-in demo machine, a
// process of its own with no display. Once it has written the slots in use and
// had half a second to settle, the CPU time all its threads spend over the next
// ten seconds, read from each thread's schedstat in nanoseconds. It should be
// asleep throughout: no timer, no poll.
//
// A change: from Windows' message (the emulated machine calls the hidden
// window's procedure as a device comes or goes) to the change's line being
// written, the 300 ms quiet time included, through the watch the program
// runs: DeviceChangeWatch and device_watch, in this process.
//
// VORN_BENCH_SMOKE shortens both: one second idle, reported per ten, and three
// changes.
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "cli/device_watch.h"
#include "context/context.h"
#include "device_changes/device_change_watch.h"
#include "latency_samples.h"
#include "testing/machine.h"

namespace {

using std::chrono::steady_clock;

constexpr std::chrono::seconds IDLE{10};
constexpr std::chrono::milliseconds SETTLE{500};
constexpr int GUARD_MS = 20000;
constexpr int CHANGE_SLOT = 3;

bool smoke() { return std::getenv("VORN_BENCH_SMOKE") != nullptr; }

// The time on a CPU of every thread of the process, in nanoseconds.
double cpu_ns_of(qint64 pid) {
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream schedstat(tasks.filePath(task).toStdString() + "/schedstat");
        double on_cpu = 0;
        if (schedstat >> on_cpu) total += on_cpu;
    }
    return total;
}

void BM_WatchDevicesIdle(benchmark::State& state) {
    const auto idle = smoke() ? std::chrono::seconds(1) : IDLE;
    double spent = 0;
    int runs = 0;
    for (auto _ : state) {
        QProcess watch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "VORN_SCENARIO"}) env.remove(QString::fromLatin1(name));
        watch.setProcessEnvironment(env);
        watch.start(QStringLiteral(VORN_PROGRAM), {QStringLiteral("--watch-devices"), QStringLiteral("--json")});
        if (!watch.waitForStarted(GUARD_MS) || !watch.waitForReadyRead(GUARD_MS)) {
            state.SkipWithError("--watch-devices wrote nothing");
            return;
        }
        std::this_thread::sleep_for(SETTLE);
        const double before = cpu_ns_of(watch.processId());
        std::this_thread::sleep_for(idle);
        const double after = cpu_ns_of(watch.processId());
        watch.terminate();
        if (!watch.waitForFinished(GUARD_MS) || watch.exitCode() != 0) {
            state.SkipWithError("--watch-devices did not stop cleanly");
            return;
        }
        spent += after - before;
        ++runs;
    }
    state.counters["idle_cpu_ns_per_10s"] = spent / runs * (IDLE / std::chrono::duration<double>(idle));
}

BENCHMARK(BM_WatchDevicesIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WatchDevicesTellsAChange(benchmark::State& state) {
    emulated::scenario machine;
    machine.hardware_ids[0] = {'A', 0, 0, 0};
    emulated::machine::load(machine);
    context = std::make_unique<interception>();
    steady_clock::time_point told;
    bool any_told = false;
    device_watch watch(true, [&](const QByteArray&) {
        told = steady_clock::now();
        any_told = true;
        return true;
    });
    const DeviceChangeWatch heard(nullptr);
    QEventLoop loop;
    QObject::connect(&heard, &DeviceChangeWatch::changed, &loop, [&](bool after_wake) {
        watch.changed(after_wake);
        loop.quit();
    });
    watch.start();
    latency_samples samples;
    const int changes = smoke() ? 3 : static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < changes; ++i) {
            any_told = false;
            // In, then out again: each a change the watch tells.
            const std::vector<std::uint8_t> reply = i % 2 == 0 ? std::vector<std::uint8_t>{'B', 0, 0, 0}
                                                                : std::vector<std::uint8_t>{};
            const steady_clock::time_point message = steady_clock::now();
            emulated::machine::plug(CHANGE_SLOT, reply);
            QTimer::singleShot(GUARD_MS, &loop, [&] { loop.quit(); });
            loop.exec();
            if (!any_told) {
                state.SkipWithError("the change was not told");
                break;
            }
            samples.add(told - message);
        }
    }
    samples.report(state);
    context->_destroy_context();
    context.reset();
}

BENCHMARK(BM_WatchDevicesTellsAChange)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
