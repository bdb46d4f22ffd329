#include "form_output.h"

#include "console/exit_status.h"

void form_output::write(output_stream stream, const QString& text) {
    std::error_code error;
    if (!write_line(stream, text.toStdString(), error) && !lost_) lost_ = lost_line{stream, error};
}

int form_output::finish(int form_status) const {
    if (!lost_) return form_status;
    const QString stream = lost_->stream == output_stream::standard_output ? QStringLiteral("Standard output")
                                                                            : QStringLiteral("Standard error");
    write_line(output_stream::standard_error,
               QStringLiteral("%1 could not be written: %2.")
                   .arg(stream, QString::fromLocal8Bit(lost_->error.message().c_str()))
                   .toStdString());
    return status_code(exit_status::output_lost);
}
