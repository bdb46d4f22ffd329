#include "command_line.h"

#include <QCommandLineParser>
#include <algorithm>

#include "command_line_forms.h"

namespace {

// Qt's own options, which QApplication takes off the command line: named here
// so that they are no unknown options, and hidden from our usage.
const char* const QT_OPTIONS_WITH_VALUE[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                             "style", "stylesheet", "display", "geometry"};
const char* const QT_FLAGS[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

command_line mistake(const QString& what) {
    command_line wrong;
    wrong.mode = program_mode::mistake;
    wrong.text = what + QStringLiteral(" (see --help)");
    return wrong;
}

QString dashed(const QString& name) { return QStringLiteral("--") + name; }

// "--a", "--a or --b", "--a, --b or --c"
QString one_of(QStringList names, const QString& last_word) {
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + last_word + last;
}

const program_form* form_named(const QString& name) {
    for (const program_form& form : program_forms()) {
        if (form.names.contains(name)) return &form;
    }
    return nullptr;
}

const form_option* option_named(const QString& name) {
    for (const form_option& option : form_options()) {
        if (name == QLatin1String(option.name)) return &option;
    }
    return nullptr;
}

bool takes(const program_form& form, const form_option& option) {
    return std::any_of(form.options.begin(), form.options.end(),
                       [&option](const char* name) { return qstrcmp(name, option.name) == 0; });
}

// "--find or --watch": the forms an option goes with.
QString forms_taking(const form_option& option) {
    QStringList names;
    for (const program_form& form : program_forms()) {
        if (takes(form, option)) names << dashed(form.names.last());
    }
    return one_of(names, QStringLiteral(" or "));
}

QCommandLineOption parser_option(const program_form& form) {
    if (form.value_name == nullptr) return {form.names, QString::fromUtf8(form.help)};
    return {form.names, QString::fromUtf8(form.help), QString::fromUtf8(form.value_name)};
}

QCommandLineOption parser_option(const form_option& option) {
    const QString help = QStringLiteral("With %1: %2").arg(forms_taking(option), QString::fromUtf8(option.help));
    const QString name = QString::fromUtf8(option.name);
    if (option.value_name == nullptr) return {name, help};
    return {name, help, QString::fromUtf8(option.value_name)};
}

// The parser with every option of the program, and Qt's. The usage lists the
// forms, the options that go with them, then the forms that answer any line.
void add_options(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const program_form& form : program_forms()) {
        if (!form.answers_any_line) parser.addOption(parser_option(form));
    }
    for (const form_option& option : form_options()) parser.addOption(parser_option(option));
    for (const program_form& form : program_forms()) {
        if (form.answers_any_line) parser.addOption(parser_option(form));
    }
    for (const char* name : QT_OPTIONS_WITH_VALUE) {
        QCommandLineOption qt_option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qt_option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt_option);
    }
    for (const char* name : QT_FLAGS) {
        QCommandLineOption qt_flag(QString::fromLatin1(name));
        qt_flag.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt_flag);
    }
}

bool is_ours(const QString& name) { return form_named(name) != nullptr || option_named(name) != nullptr; }

// Whether an argument before any "--" names one of the program's options as
// the parser reads them, single-dash words as long options: "-name" or
// "--name", maybe with "=value".
bool names_one_of_ours(const QStringList& arguments) {
    for (int at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (argument == QLatin1String("--")) return false;
        if (!argument.startsWith(QLatin1Char('-'))) continue;
        const int dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        if (is_ours(argument.mid(dashes).section(QLatin1Char('='), 0, 0))) return true;
    }
    return false;
}

// The program's options the parser found, in the order of the line, each as
// often as it was given and by the name messages use; Qt's are left out.
QStringList ours_given(const QCommandLineParser& parser) {
    QStringList given;
    for (const QString& name : parser.optionNames()) {
        if (const program_form* form = form_named(name)) {
            given << form->names.last();
        } else if (option_named(name) != nullptr) {
            given << name;
        }
    }
    return given;
}

line_mistake given_twice(const QStringList& given) {
    for (const QString& name : given) {
        const form_option* option = option_named(name);
        if ((option == nullptr || !option->repeats) && given.count(name) > 1) {
            return QStringLiteral("%1 may be given only once.").arg(dashed(name));
        }
    }
    return std::nullopt;
}

// --help or --version, whatever else the line names.
const program_form* form_answering_any_line(const QStringList& given) {
    for (const program_form& form : program_forms()) {
        if (form.answers_any_line && given.contains(form.names.last())) return &form;
    }
    return nullptr;
}

// The other forms the line names, in its order.
std::vector<const program_form*> forms_given(const QStringList& given) {
    std::vector<const program_form*> forms;
    for (const QString& name : given) {
        if (const program_form* form = form_named(name)) forms.push_back(form);
    }
    return forms;
}

QString forms_go_alone() {
    QStringList alone;
    for (const program_form& form : program_forms()) {
        if (!form.answers_any_line) alone << dashed(form.names.last());
    }
    return QStringLiteral("%1 go alone.").arg(one_of(alone, QStringLiteral(" and ")));
}

QString goes_with(const form_option& option) {
    return QStringLiteral("%1 goes with %2.").arg(dashed(QString::fromUtf8(option.name)), forms_taking(option));
}

// The form's own value, then the options that go with it, into the request,
// each checked; what the form makes of them last. A form that answers any
// line takes none and refuses none.
line_mistake read_form(const program_form& form, const QCommandLineParser& parser, const QStringList& given,
                       command_line& wanted) {
    if (!form.answers_any_line) {
        for (const QString& name : given) {
            const form_option* option = option_named(name);
            if (option != nullptr && !takes(form, *option)) return goes_with(*option);
        }
    }
    if (form.read_value != nullptr) {
        if (line_mistake wrong = form.read_value(parser.value(form.names.last()), wanted)) return wrong;
    }
    for (const char* name : form.options) {
        const QString option_name = QString::fromUtf8(name);
        if (!parser.isSet(option_name)) continue;
        if (line_mistake wrong = option_named(option_name)->read(parser.values(option_name), wanted)) return wrong;
    }
    return form.finish != nullptr ? form.finish(wanted) : std::nullopt;
}

}  // namespace

QString usage_text() {
    QCommandLineParser parser;
    add_options(parser);
    parser.setApplicationDescription(
        QStringLiteral("Lists the Interception driver's twenty device slots and finds the one of your keyboard "
                       "and mouse.\nWithout any of the options below it opens the window, and leaves every "
                       "argument to Qt."));
    return parser.helpText() + QStringLiteral(R"(
The forms for remappers, for every slot that holds the ID:
  --format kanata   windows-interception-keyboard-hwids ("65,0,67,0,...")
                    (or -mouse-hwids): the driver's reply, byte by byte, as
                    kanata compares it; put it in kanata's defcfg:
                      (defcfg
                        windows-interception-keyboard-hwids ("65,0,67,0,80,0,73,0,92,0,80,0,78,0,80,0,48,0,51,0,48,0,51,0,0,0,42,0,80,0,78,0,80,0,48,0,51,0,48,0,51")
                      )
  --format ahi      AHI.GetMouseIdFromHandle("HID\VID_046D&PID_C52B&MI_01&Col01", 2):
                    AutoHotInterception's call that finds the slot's ID (1-20)
                    by its handle; in an AutoHotkey v2 script:
                      #Include Lib\AutoHotInterception.ahk
                      AHI := AutoHotInterception()
                      keyboardId := AHI.GetKeyboardIdFromHandle("ACPI\PNP0303")
                      AHI.SubscribeKey(keyboardId, GetKeySC("a"), true, (state) => ToolTip("a: " state))
--list --json gives each slot's interception_id (1-20), reply_bytes (kanata's
list), ahi_handle_instance and ahi_vid_pid_instance, null where a form cannot
be made.)");
}

command_line read_command_line(const QStringList& arguments) {
    if (!names_one_of_ours(arguments)) return command_line{};
    QCommandLineParser parser;
    add_options(parser);
    if (!parser.parse(arguments)) return mistake(parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return mistake(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    }
    const QStringList given = ours_given(parser);
    if (given.isEmpty()) return command_line{};  // the option's name was the value of one of Qt's: the window's
    if (line_mistake wrong = given_twice(given)) return mistake(*wrong);
    const program_form* form = form_answering_any_line(given);
    if (form == nullptr) {
        const std::vector<const program_form*> named = forms_given(given);
        if (named.size() > 1) return mistake(forms_go_alone());
        if (named.empty()) return mistake(goes_with(*option_named(given.first())));
        form = named.front();
    }
    command_line wanted;
    wanted.mode = form->mode;
    if (line_mistake wrong = read_form(*form, parser, given, wanted)) return mistake(*wrong);
    return wanted;
}
