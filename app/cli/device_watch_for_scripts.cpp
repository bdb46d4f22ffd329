#include "device_watch_for_scripts.h"

#include <QEventLoop>

#include "console/console_output.h"
#include "console/exit_status.h"
#include "device_changes/device_change_watch.h"
#include "device_watch.h"
#include "watch_stop.h"

namespace {

bool write_out(const QByteArray& line) { return write_line(output_stream::standard_output, line.toStdString()); }

}  // namespace

int run_device_watch(const command_line& wanted) {
    QEventLoop loop;
    // Queued: the loop ends once it next runs, even if it is yet to start. It holds no input.
    watch_stop stop([&loop] { QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection); },
                    [] { return true; }, watch_stop::deadline_after(wanted.watch_seconds));
    device_watch watch(wanted.json, write_out);
    // Before the first reading: a change from then on is heard.
    const DeviceChangeWatch heard(nullptr);
    QObject::connect(&heard, &DeviceChangeWatch::changed, &loop, [&](bool after_wake) {
        if (!watch.changed(after_wake)) loop.quit();
    });
    if (watch.start() && !stop.requested()) loop.exec();
    return status_code(exit_status::done);
}
