#include "language_choice.h"

#include <QtGlobal>

namespace {

std::optional<language> chosen(const language_choices& choices) {
    if (choices.command_line) return choices.command_line;
    if (const std::optional<language> from_environment = language_named(choices.environment)) return from_environment;
    return choices.saved;
}

}  // namespace

language window_language(const language_choices& choices) { return chosen(choices).value_or(language::turkish); }

language command_line_language(const language_choices& choices, const QStringList& ui_languages) {
    return chosen(choices).value_or(system_language(ui_languages));
}

language system_language(const QStringList& ui_languages) {
    if (ui_languages.isEmpty()) return language::english;
    // "tr", "tr-TR", "tr_TR": the language before any region.
    const QString first = ui_languages.first().section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    return first.compare(QLatin1String("tr"), Qt::CaseInsensitive) == 0 ? language::turkish : language::english;
}

QString language_from_environment() { return qEnvironmentVariable("VORN_LANGUAGE"); }
