#include "device_watch_for_scripts.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <limits>

#include "console/console_output.h"
#include "console/exit_status.h"
#include "console_stop.h"
#include "device_changes/device_change_watch.h"
#include "device_watch.h"

namespace {

using clock_type = std::chrono::steady_clock;

// A timer's interval is an int of milliseconds: a longer wait is taken in parts.
constexpr std::chrono::milliseconds LONGEST_TIMER{std::numeric_limits<int>::max()};

bool write_out(const QByteArray& line) { return write_line(output_stream::standard_output, line.toStdString()); }

// Ends the loop at the deadline, in one timer or in parts.
void quit_at(QEventLoop& loop, QTimer& timer, clock_type::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock_type::now());
    if (left <= std::chrono::milliseconds::zero()) {
        loop.quit();
        return;
    }
    timer.start(static_cast<int>(std::min(left, LONGEST_TIMER).count()));
}

}  // namespace

int run_device_watch(const command_line& wanted) {
    QEventLoop loop;
    // From the console's thread: the loop ends once it next runs, even if that is yet to come.
    const console_stop stop([&loop] { QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection); });
    device_watch watch(wanted.json, write_out);
    // Before the first reading: a change from then on is heard.
    const DeviceChangeWatch heard(nullptr);
    QObject::connect(&heard, &DeviceChangeWatch::changed, &loop, [&](bool after_wake) {
        if (!watch.changed(after_wake)) loop.quit();
    });
    QTimer deadline_timer;
    deadline_timer.setSingleShot(true);
    deadline_timer.setTimerType(Qt::PreciseTimer);
    if (wanted.watch_seconds) {
        const auto deadline = clock_type::now() + std::chrono::duration_cast<clock_type::duration>(
                                                      std::chrono::duration<double>(*wanted.watch_seconds));
        QObject::connect(&deadline_timer, &QTimer::timeout, &loop,
                         [&, deadline] { quit_at(loop, deadline_timer, deadline); });
        quit_at(loop, deadline_timer, deadline);
    }
    if (watch.start() && !console_stop::requested()) loop.exec();
    return status_code(exit_status::done);
}
