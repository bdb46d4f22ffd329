#pragma once
// The program's forms for scripts and the options that go with them, in two
// tables that command_line.cpp reads every line, writes the usage and names
// every mistake with. A new form is one entry of the forms: its option, its
// help, the options it takes and how it reads them; a new option for forms is
// one entry of the options, and its name in the forms that take it, or its
// flag when it goes with every form and the window. The helps and mistakes
// are the program's Turkish texts, given in the language in use.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "command_line.h"

// What is wrong with a value or with the line, in a sentence; nothing when all is well.
using line_mistake = std::optional<QString>;

// An option that goes with some of the forms.
struct form_option {
    const char* name;
    const char* value_name;  // nullptr for a flag
    const char* help;        // what it does; the usage puts "--find ya da --watch ile: " before it
    bool repeats;            // only such an option may be given more than once
    bool with_every_form;    // it goes with the window and every form, and is named in none
    // Its values into the request: one, or one each time it was given.
    line_mistake (*read)(const QStringList& values, command_line& wanted);
};

// A form of the program. Naming it asks for it, and for the strict reading of
// the whole line.
struct program_form {
    program_mode mode;
    QStringList names;       // the last is the one messages name: "h" and "help" give "--help"
    const char* value_name;  // nullptr when the form takes no value
    const char* help;
    std::vector<const char*> options;  // the options that go with it, read in this order
    // Its own value (--find's ID) into the request, before its options; may be none.
    line_mistake (*read_value)(const QString& value, command_line& wanted);
    // Once its options are read: what they say together, and what the form
    // makes of them (--watch's slots, --version's line); may be none.
    line_mistake (*finish)(command_line& wanted);
    // --help and --version answer whatever else stands on the line.
    bool answers_any_line;
};

const std::vector<form_option>& form_options();
const std::vector<program_form>& program_forms();
