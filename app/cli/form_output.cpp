#include "form_output.h"

#include "console/exit_status.h"
#include "language/translation.h"

void form_output::write(output_stream stream, const QString& text) {
    std::error_code error;
    if (!write_line(stream, text.toStdString(), error) && !lost_) lost_ = lost_line{stream, error};
}

int form_output::finish(int form_status) const {
    if (!lost_) return form_status;
    const QString error = QString::fromLocal8Bit(lost_->error.message().c_str());
    const QString said = lost_->stream == output_stream::standard_output
                             ? translate("cli", "Standart çıktı yazılamadı: %1.").arg(error)
                             : translate("cli", "Standart hata yazılamadı: %1.").arg(error);
    write_line(output_stream::standard_error, said.toStdString());
    return status_code(exit_status::output_lost);
}
