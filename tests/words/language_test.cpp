// Which language the program speaks, where the window's choice is kept, and
// the translation before any application exists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "language/language_choice.h"
#include "language/language_settings.h"
#include "qt_text.h"
#include "speaking.h"

namespace {

constexpr language TR = language::turkish;
constexpr language EN = language::english;

TEST(Language, IsNamedByItsCodeWhateverTheCaseAndBlanks) {
    EXPECT_EQ(language_named("tr"), TR);
    EXPECT_EQ(language_named(" EN "), EN);
    for (const char* other : {"", "de", "english", "t r", "en_US"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(language_named(other), std::nullopt);
    }
    EXPECT_EQ(language_code(TR), "tr");
    EXPECT_EQ(language_code(EN), "en");
}

TEST(Language, TheLineThenTheEnvironmentThenTheSavedChoiceThenEachOnesDefault) {
    const QStringList turkish_system{"tr-TR", "en-US"};
    const QStringList english_system{"en-GB"};
    struct {
        const char* what;
        language_choices choices;
        language window;
        language command_line_on_a_turkish_system;
        language command_line_on_an_english_system;
    } const cases[] = {
        {"nothing chosen", {std::nullopt, "", std::nullopt}, TR, TR, EN},
        {"saved", {std::nullopt, "", EN}, EN, EN, EN},
        {"saved Turkish", {std::nullopt, "", TR}, TR, TR, TR},
        {"the environment over the saved choice", {std::nullopt, "tr", EN}, TR, TR, TR},
        {"the environment", {std::nullopt, "EN", std::nullopt}, EN, EN, EN},
        {"an environment naming no language is passed over", {std::nullopt, "de", EN}, EN, EN, EN},
        {"an empty environment too", {std::nullopt, "", std::nullopt}, TR, TR, EN},
        {"the line over both", {TR, "en", EN}, TR, TR, TR},
        {"the line", {EN, "", std::nullopt}, EN, EN, EN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(window_language(c.choices), c.window);
        EXPECT_EQ(command_line_language(c.choices, turkish_system), c.command_line_on_a_turkish_system);
        EXPECT_EQ(command_line_language(c.choices, english_system), c.command_line_on_an_english_system);
    }
}

TEST(Language, TheSystemIsTurkishOnlyWhenItsFirstLanguageIs) {
    EXPECT_EQ(system_language({"tr-TR"}), TR);
    EXPECT_EQ(system_language({"tr"}), TR);
    EXPECT_EQ(system_language({"TR_tr"}), TR);
    EXPECT_EQ(system_language({"en-US", "tr-TR"}), EN);
    EXPECT_EQ(system_language({"de-DE"}), EN);
    EXPECT_EQ(system_language({"trk"}), EN);
    EXPECT_EQ(system_language({}), EN);
}

TEST(Translation, WorksWithoutAnApplicationAndChangesBackAndForth) {
    EXPECT_EQ(language_in_use(), TR);
    EXPECT_EQ(translate("startup", "Ekran çözünürlüğü: %1, %2"), u(u"Ekran \u00e7\u00f6z\u00fcn\u00fcrl\u00fc\u011f\u00fc: %1, %2"));
    {
        const speaking english(EN);
        EXPECT_EQ(language_in_use(), EN);
        EXPECT_EQ(translate("startup", "Ekran çözünürlüğü: %1, %2"), "Screen resolution: %1, %2");
        // A number picks the form and stands for %n.
        EXPECT_EQ(translate("coverage", "%n cihaz çalışmıyor", nullptr, 1), "1 device is not working");
        EXPECT_EQ(translate("coverage", "%n cihaz çalışmıyor", nullptr, 4), "4 devices are not working");
        // A text the translation does not know stays as it is.
        EXPECT_EQ(translate("startup", "bilinmeyen"), "bilinmeyen");
    }
    EXPECT_EQ(language_in_use(), TR);
    EXPECT_EQ(translate("coverage", "%n cihaz çalışmıyor", nullptr, 4), u(u"4 cihaz \u00e7al\u0131\u015fm\u0131yor"));
}

class LanguageSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(user.isValid() && beside.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
    }
    QString user_file() const { return QDir(user.path()).filePath("VORN/vorn-device-finder.conf"); }

    QTemporaryDir user;
    QTemporaryDir beside;
};

TEST_F(LanguageSettings, ReadingWritesNothing) {
    EXPECT_EQ(saved_language(beside.path()), std::nullopt);
    EXPECT_TRUE(QDir(beside.path()).isEmpty());
    EXPECT_TRUE(QDir(user.path()).isEmpty());
}

TEST_F(LanguageSettings, AWritableFolderKeepsTheChoiceBesideTheProgram) {
    EXPECT_EQ(save_language(EN, beside.path()), settings_place::beside_program);
    EXPECT_TRUE(QFileInfo::exists(settings_file_beside(beside.path())));
    EXPECT_FALSE(QFileInfo::exists(user_file()));
    EXPECT_EQ(saved_language(beside.path()), EN);
    EXPECT_EQ(save_language(TR, beside.path()), settings_place::beside_program);
    EXPECT_EQ(saved_language(beside.path()), TR);
    QFile file(settings_file_beside(beside.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[General]\nlanguage=tr\n");
}

TEST_F(LanguageSettings, AFolderThatTakesNoFileLeavesItToTheUsersSettings) {
    // Not even root may make a file in /proc.
    EXPECT_EQ(save_language(EN, "/proc"), settings_place::user_settings);
    EXPECT_FALSE(QFileInfo::exists(settings_file_beside("/proc")));
    EXPECT_TRUE(QFileInfo::exists(user_file()));
    EXPECT_EQ(saved_language("/proc"), EN);
    EXPECT_EQ(saved_language(""), EN);
}

TEST_F(LanguageSettings, TheFileBesideTheProgramWinsAndAValueNamingNoLanguageIsPassedOver) {
    ASSERT_EQ(save_language(TR, "/proc"), settings_place::user_settings);
    QSettings(settings_file_beside(beside.path()), QSettings::IniFormat).setValue("language", "en");
    EXPECT_EQ(saved_language(beside.path()), EN);
    QSettings(settings_file_beside(beside.path()), QSettings::IniFormat).setValue("language", "klingon");
    EXPECT_EQ(saved_language(beside.path()), TR);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const QString folder = program_folder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath("vorn_words_tests")).isExecutable()) << folder.toStdString();
}

}  // namespace
