#include "console_words.h"

#include "coverage_words/coverage_words.h"
#include "interception.h"
#include "language/translation.h"

QString failure_box_text(const std::exception& error, const QString& hint) {
    const QString text = QString::fromUtf8(error.what());
    const driver_error* from_driver = with_windows_error(error);
    if (from_driver == nullptr) return text;
    const QString code = translate("console", "Windows hata kodu: %1").arg(from_driver->windows_error);
    return hint.isEmpty() ? text + QStringLiteral("\n\n") + code
                          : text + QStringLiteral("\n\n") + hint + QStringLiteral("\n\n") + code;
}

failure_words driver_failure_words(const std::exception& error) {
    const QString hint = driver_failure_hint(error);
    return {hint.toStdString(), failure_box_text(error, hint).toStdString(),
            translate("console", "VORN - Mouse & Klavye Cihaz Tespiti").toStdString()};
}
