#include "watch_for_scripts.h"

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "console/console_output.h"
#include "console/exit_status.h"
#include "console_stop.h"
#include "monitor/watch_session.h"
#include "watch_lines.h"

namespace {

using clock_type = std::chrono::steady_clock;

// How long the reader sleeps when nothing is new: the listener never waits
// for it, so this only sets how soon a line appears.
constexpr std::chrono::milliseconds READER_NAP{2};

bool write_out(const QByteArray& line) { return write_line(output_stream::standard_output, line.toStdString()); }

class watch_output {
public:
    explicit watch_output(const command_line& wanted) : wanted_(wanted) {}

    // Writes what the ring holds; false once the watch is done with output:
    // its count is reached or a line could not be written.
    bool write_new(watch_session& session) {
        session.strokes().take([&](const watched_stroke& stroke) {
            if (!write_out(stroke_line(decode(stroke), wanted_.json))) output_closed_ = true;
            ++strokes_;
            return !done();
        });
        const std::uint64_t dropped = session.strokes().take_dropped();
        if (dropped != 0 && !done()) {
            if (!write_out(dropped_line(dropped, wanted_.json))) output_closed_ = true;
            strokes_ += static_cast<long long>(dropped);
        }
        return !done();
    }

private:
    const command_line& wanted_;
    long long strokes_ = 0;  // written or dropped
    bool output_closed_ = false;

    bool done() const { return output_closed_ || (wanted_.watch_count && strokes_ >= *wanted_.watch_count); }
};

}  // namespace

int run_watch(const command_line& wanted) {
    watch_session session(wanted.watch_slots);
    const console_stop stop;
    const auto deadline =
        wanted.watch_seconds
            ? clock_type::now() + std::chrono::duration_cast<clock_type::duration>(
                                      std::chrono::duration<double>(*wanted.watch_seconds))
            : clock_type::time_point::max();
    watch_output output(wanted);
    session.start();
    while (output.write_new(session) && !console_stop::requested() && !session.ended() &&
           clock_type::now() < deadline) {
        std::this_thread::sleep_for(READER_NAP);
    }
    session.stop();
    if (!session.failure()) return status_code(exit_status::done);
    write_line(output_stream::standard_error, driver_failure_text(*session.failure()));
    return status_code(exit_status::driver_unavailable);
}
