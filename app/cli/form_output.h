#pragma once
// What a form for scripts writes as its answer, and whether all of it got
// there: a script must never take a lost answer for an empty one.

#include <QString>
#include <optional>
#include <system_error>

#include "console/console_output.h"

class form_output {
public:
    // One line of the answer; the first line that cannot be written whole is kept.
    void write(output_stream stream, const QString& text);

    // Ends the form: its own status while its answer got there whole. Once a
    // line was lost, standard error names the stream and its error, and the
    // status is exit_status::output_lost.
    int finish(int form_status) const;

private:
    struct lost_line {
        output_stream stream;
        std::error_code error;
    };
    std::optional<lost_line> lost_;
};
