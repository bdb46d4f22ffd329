#pragma once
// The two languages the program speaks. Its own texts are written in
// Turkish; English comes from the translation in translations/vorn_en.ts.

#include <QString>
#include <optional>

enum class language { turkish, english };

// "tr" or "en": how the command line, VORN_LANGUAGE and the settings name it.
QString language_code(language spoken);

// The language of "tr" or "en", ASCII case ignored and blanks around left
// out; none for anything else.
std::optional<language> language_named(const QString& code);
