#pragma once
// The program's one translation, for the language in use: the translator of
// the program's resources (translations/vorn_en.qm; Turkish needs none, its
// texts are the sources). It translates before any application exists too,
// as start-up's first line and its message box need; once an application
// exists it is installed there, and a change sends every widget
// QEvent::LanguageChange.

#include <QString>

#include "language.h"

// Turkish until this is called. Called again once the application exists, it
// installs the translator there; a change of language replaces the one before.
void use_language(language spoken);

language language_in_use();

// QCoreApplication::translate, with or without an application; lupdate reads
// its calls as it reads that one's.
QString translate(const char* context, const char* source_text, const char* disambiguation = nullptr, int n = -1);

// While one lives, translate gives its thread the program's own texts as
// written, whatever the language in use: for what must read the same in
// every language, as the texts in --check --json do.
class texts_as_written {
public:
    texts_as_written();
    ~texts_as_written();
    texts_as_written(const texts_as_written&) = delete;
    texts_as_written& operator=(const texts_as_written&) = delete;

private:
    bool before_;
};
