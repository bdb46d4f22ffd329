#include "language_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <string>

#include "win32.h"

namespace {

const QString LANGUAGE_KEY = QStringLiteral("language");

// The user's settings, named here: before the application exists Qt knows no names.
QSettings user_settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VORN"),
                     QStringLiteral("vorn-device-finder"));
}

std::optional<language> language_in(const QSettings& settings) {
    return language_named(settings.value(LANGUAGE_KEY).toString());
}

bool written(QSettings& settings, language spoken) {
    settings.setValue(LANGUAGE_KEY, language_code(spoken));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace

QString program_folder() {
    std::u16string name(win32::MAX_PATH, u'\0');
    for (;;) {
        const win32::DWORD length = win32::GetModuleFileNameW(nullptr, name.data(), static_cast<win32::DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);  // cut short: a longer path than MAX_PATH
    }
    return QFileInfo(QDir::fromNativeSeparators(QString::fromStdU16String(name))).absolutePath();
}

QString settings_file_beside(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("vorn-device-finder.ini"));
}

std::optional<language> saved_language(const QString& folder) {
    if (!folder.isEmpty() && QFileInfo::exists(settings_file_beside(folder))) {
        const QSettings beside(settings_file_beside(folder), QSettings::IniFormat);
        if (const std::optional<language> saved = language_in(beside)) return saved;
    }
    return language_in(user_settings());
}

std::optional<settings_place> save_language(language spoken, const QString& folder) {
    if (!folder.isEmpty()) {
        QSettings beside(settings_file_beside(folder), QSettings::IniFormat);
        if (written(beside, spoken)) return settings_place::beside_program;
    }
    QSettings user = user_settings();
    if (written(user, spoken)) return settings_place::user_settings;
    return std::nullopt;
}
