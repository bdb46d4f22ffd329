#include "device_watch_for_scripts.h"

#include <QEventLoop>
#include <chrono>

#include "console/console_output.h"
#include "console/exit_status.h"
#include "device_changes/device_change_watch.h"
#include "device_watch.h"
#include "device_watch_stop.h"

namespace {

using clock_type = std::chrono::steady_clock;

bool write_out(const QByteArray& line) { return write_line(output_stream::standard_output, line.toStdString()); }

}  // namespace

int run_device_watch(const command_line& wanted) {
    QEventLoop loop;
    const auto deadline =
        wanted.watch_seconds
            ? clock_type::now() + std::chrono::duration_cast<clock_type::duration>(
                                      std::chrono::duration<double>(*wanted.watch_seconds))
            : clock_type::time_point::max();
    device_watch_stop stop(loop, deadline);
    device_watch watch(wanted.json, write_out);
    // Before the first reading: a change from then on is heard.
    const DeviceChangeWatch heard(nullptr);
    QObject::connect(&heard, &DeviceChangeWatch::changed, &loop, [&](bool after_wake) {
        if (!watch.changed(after_wake)) loop.quit();
    });
    if (watch.start() && !stop.requested()) loop.exec();
    return status_code(exit_status::done);
}
