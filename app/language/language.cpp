#include "language.h"

QString language_code(language spoken) {
    return spoken == language::english ? QStringLiteral("en") : QStringLiteral("tr");
}

std::optional<language> language_named(const QString& code) {
    const QString name = code.trimmed().toLower();
    if (name == QLatin1String("tr")) return language::turkish;
    if (name == QLatin1String("en")) return language::english;
    return std::nullopt;
}
