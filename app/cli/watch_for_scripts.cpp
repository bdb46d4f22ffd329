#include "watch_for_scripts.h"

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "console/console_output.h"
#include "console/exit_status.h"
#include "context/context.h"
#include "monitor/watch_session.h"
#include "watch_lines.h"
#include "watch_stop.h"

namespace {

// How long the reader sleeps when nothing is new: the listener never waits
// for it, so this only sets how soon a line appears.
constexpr std::chrono::milliseconds READER_NAP{2};

bool write_out(const QByteArray& line) { return write_line(output_stream::standard_output, line.toStdString()); }

class watch_output {
public:
    explicit watch_output(const command_line& wanted) : wanted_(wanted) {}

    // Writes what the ring holds, each loss where it happened; false once the
    // watch is done with output: its count of strokes seen is reached (those
    // dropped count too), or a line could not be written.
    bool write_new(watch_session& session) {
        session.strokes().take(
            [&](const watched_stroke& stroke) {
                return written(stroke_line(decode(stroke), wanted_.json), 1);
            },
            [&](std::uint64_t dropped) {
                return written(dropped_line(dropped, wanted_.json), static_cast<long long>(dropped));
            });
        return !done();
    }

private:
    const command_line& wanted_;
    long long seen_ = 0;  // written or dropped
    bool output_closed_ = false;

    bool written(const QByteArray& line, long long strokes) {
        if (!write_out(line)) output_closed_ = true;
        seen_ += strokes;
        return !done();
    }

    bool done() const { return output_closed_ || (wanted_.watch_count && seen_ >= *wanted_.watch_count); }
};

}  // namespace

int run_watch(const command_line& wanted) {
    watch_session session(wanted.watch_slots);
    // The listener, woken, clears the filters and passes on what is held, then ends.
    watch_stop stop([] { context->interrupt_wait(); }, [&session] { return session.ended(); },
                    watch_stop::deadline_after(wanted.watch_seconds));
    watch_output output(wanted);
    session.start();
    while (output.write_new(session) && !stop.requested() && !session.ended()) std::this_thread::sleep_for(READER_NAP);
    session.stop();
    if (!session.failure()) return status_code(exit_status::done);
    write_line(output_stream::standard_error, driver_failure_text(*session.failure()));
    return status_code(exit_status::driver_unavailable);
}
