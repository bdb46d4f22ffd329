#pragma once
// Which language the program speaks: an explicit choice first, in this order:
// the command line's --language, then VORN_LANGUAGE, then the choice saved
// from the window. Without one the window speaks Turkish, and the command
// line's text follows the system's user-interface language, as the scripts
// and threads it is pasted into do.

#include <QString>
#include <QStringList>
#include <optional>

#include "language.h"

struct language_choices {
    std::optional<language> command_line;
    QString environment;  // VORN_LANGUAGE as it is set; a value that names no language is passed over
    std::optional<language> saved;
};

language window_language(const language_choices& choices);

// `ui_languages`: the system's, most wanted first (QLocale::uiLanguages()).
language command_line_language(const language_choices& choices, const QStringList& ui_languages);

// Turkish when the system's first user-interface language is Turkish, English otherwise.
language system_language(const QStringList& ui_languages);

// VORN_LANGUAGE from the process's environment.
QString language_from_environment();
