#pragma once
// What the command line asks for: the window, as without options, or one of
// the forms for scripts that open no window and need no display. The forms
// and the options that go with them are one table, command_line_forms.h,
// which the usage is written from too.
//
// Without any of the program's forms and their options named, every
// argument is Qt's and the window opens, whatever else stands there; only
// --language, which goes with the window too, is read, and a wrong one is a
// mistake. With one, the whole line is read strictly: Qt's own options
// (-platform, -style, ...) are left for Qt, and anything else is a mistake,
// as are an option given twice (only --slot repeats), an option without a
// form it goes with, and two forms at once (--help and --version answer any
// line). Mistakes are told in the language in use when the line is read.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "device_kind.h"
#include "language/language.h"

enum class program_mode { window, list, find, check, watch, watch_devices, help, version, mistake };
enum class remapper_format { kanata, ahi };

struct command_line {
    program_mode mode = program_mode::window;
    bool json = false;
    QString find_id;
    std::optional<device_kind> kind;
    std::optional<remapper_format> format;
    std::vector<int> watch_slots;        // --watch: the slots named, else those of the kind, else all twenty
    std::optional<long long> watch_count;  // --watch: stop after this many strokes
    std::optional<double> watch_seconds;   // --watch, --watch-devices: stop after this long
    std::optional<language> spoken;      // --language
    QString text;  // the version line, or what is wrong
};

// The arguments as the process got them, the program's name first.
command_line read_command_line(const QStringList& arguments);

// The line's --language, when it names one well, whatever else is wrong.
std::optional<language> language_on_line(const QStringList& arguments);

// What --help prints. Needs the application object, for the program's name.
QString usage_text();
