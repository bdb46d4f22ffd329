#pragma once
// Where the language chosen in the window is kept: an INI file beside the
// program when its folder takes one (the portable zip), otherwise the user's
// own settings (the registry on Windows). Reading writes nothing: without a
// press of the window's language button the program writes no file.

#include <QString>
#include <optional>

#include "language.h"

enum class settings_place { beside_program, user_settings };

// The folder of the running program, as Windows names its file.
QString program_folder();

// "vorn-device-finder.ini" in that folder.
QString settings_file_beside(const QString& folder);

// The choice in the INI file beside the program, else the one in the user's
// settings; none where neither names a language.
std::optional<language> saved_language(const QString& folder);

// Beside the program when the file can be written there, else in the user's
// settings; none when neither took it.
std::optional<settings_place> save_language(language spoken, const QString& folder);
