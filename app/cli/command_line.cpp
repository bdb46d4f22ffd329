#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

#include "command_line_forms.h"
#include "language/translation.h"

namespace {

// Qt's own options, which QApplication takes off the command line: named here
// so that they are no unknown options, and hidden from our usage.
const char* const QT_OPTIONS_WITH_VALUE[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                             "style", "stylesheet", "display", "geometry"};
const char* const QT_FLAGS[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The usage's lines are at most this long, as Qt's own.
constexpr int LINE_WIDTH = 79;

QString dashed(const QString& name) { return QStringLiteral("--") + name; }

// "--a", "--a ya da --b", "--a, --b ya da --c"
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
    return option.with_every_form || std::any_of(form.options.begin(), form.options.end(), [&option](const char* name) {
               return qstrcmp(name, option.name) == 0;
           });
}

// "--find ya da --watch": the forms an option goes with.
QString forms_taking(const form_option& option) {
    QStringList names;
    for (const program_form& form : program_forms()) {
        if (takes(form, option)) names << dashed(form.names.last());
    }
    return one_of(names, translate("cli", " ya da "));
}

QString option_help(const form_option& option) {
    const QString help = translate("cli", option.help);
    if (option.with_every_form) return translate("cli", "Her biçimle ve pencereyle: %1").arg(help);
    return translate("cli", "%1 ile: %2").arg(forms_taking(option), help);
}

void add_option(QCommandLineParser& parser, const QStringList& names, const char* value_name) {
    if (value_name == nullptr) {
        parser.addOption(QCommandLineOption(names));
    } else {
        parser.addOption(QCommandLineOption(names, QString(), QString::fromUtf8(value_name)));
    }
}

// The parser with every option of the program, and Qt's.
void add_options(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const program_form& form : program_forms()) add_option(parser, form.names, form.value_name);
    for (const form_option& option : form_options()) add_option(parser, {QString::fromUtf8(option.name)}, option.value_name);
    for (const char* name : QT_OPTIONS_WITH_VALUE) add_option(parser, {QString::fromLatin1(name)}, "value");
    for (const char* name : QT_FLAGS) add_option(parser, {QString::fromLatin1(name)}, nullptr);
}

bool takes_a_value(const QString& name) {
    if (const program_form* form = form_named(name)) return form->value_name != nullptr;
    if (const form_option* option = option_named(name)) return option->value_name != nullptr;
    return std::any_of(std::begin(QT_OPTIONS_WITH_VALUE), std::end(QT_OPTIONS_WITH_VALUE),
                       [&name](const char* qt_option) { return name == QLatin1String(qt_option); });
}

bool is_known(const QString& name) {
    return takes_a_value(name) || std::any_of(std::begin(QT_FLAGS), std::end(QT_FLAGS), [&name](const char* qt_flag) {
               return name == QLatin1String(qt_flag);
           }) || form_named(name) != nullptr || option_named(name) != nullptr;
}

// The option an argument names as the parser reads it, single-dash words as
// long options: "-name" or "--name", maybe with "=value"; empty for one that
// names none.
QString option_in(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) return {};
    const int dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

// Whether an argument before any "--" names one of the program's forms or
// the options that go with them only.
bool names_a_form_or_its_option(const QStringList& arguments) {
    for (int at = 1; at < arguments.size(); ++at) {
        if (arguments[at] == QLatin1String("--")) return false;
        const QString name = option_in(arguments[at]);
        if (form_named(name) != nullptr) return true;
        if (const form_option* option = option_named(name)) {
            if (!option->with_every_form) return true;
        }
    }
    return false;
}

// What the parser refused, in the words of the language in use: a value
// missing at the end, a value given to a flag, or options it does not know.
QString parser_mistake(const QStringList& arguments, const QCommandLineParser& parser) {
    QString flag_given_a_value;
    for (int at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (argument == QLatin1String("--")) break;
        const QString name = option_in(argument);
        if (name.isEmpty() || !is_known(name)) continue;
        const bool assigned = argument.contains(QLatin1Char('='));
        if (takes_a_value(name) && !assigned && at == arguments.size() - 1) {
            return translate("cli", "'%1' bir değer ister.").arg(argument);
        }
        if (!takes_a_value(name) && assigned) flag_given_a_value = argument.section(QLatin1Char('='), 0, 0);
    }
    if (!flag_given_a_value.isEmpty()) return translate("cli", "'%1' değer almaz.").arg(flag_given_a_value);
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1) return translate("cli", "Bilinmeyen seçenek '%1'.").arg(unknown.first());
    return translate("cli", "Bilinmeyen seçenekler: %1.").arg(unknown.join(QStringLiteral(", ")));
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
            return translate("cli", "%1 yalnız bir kez verilebilir.").arg(dashed(name));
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
    return translate("cli", "%1 tek başına verilir.").arg(one_of(alone, translate("cli", " ve ")));
}

QString goes_with(const form_option& option) {
    return translate("cli", "%1, %2 ile verilir.").arg(dashed(QString::fromUtf8(option.name)), forms_taking(option));
}

// The options that go with every form, into the request; the first one
// wrong is the mistake.
line_mistake read_every_form_options(const QCommandLineParser& parser, command_line& wanted) {
    for (const form_option& option : form_options()) {
        const QString name = QString::fromUtf8(option.name);
        // Given twice, it names no one language: the mistake is told in the one chosen otherwise.
        if (!option.with_every_form || parser.values(name).size() != 1) continue;
        if (line_mistake wrong = option.read(parser.values(name), wanted)) return wrong;
    }
    return std::nullopt;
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

command_line mistake(const QString& what, std::optional<language> spoken) {
    command_line wrong;
    wrong.mode = program_mode::mistake;
    wrong.spoken = spoken;
    wrong.text = translate("cli", "%1 (bkz. --help)").arg(what);
    return wrong;
}

// Without a form only --language is the program's: every other argument is
// Qt's, and nothing else is refused.
command_line read_window_line(const QStringList& arguments) {
    QCommandLineParser parser;
    add_options(parser);
    parser.parse(arguments);
    command_line wanted;
    const QStringList given = ours_given(parser);
    if (given.isEmpty()) return wanted;  // an option's name was the value of one of Qt's
    if (line_mistake wrong = given_twice(given)) return mistake(*wrong, std::nullopt);
    for (const QString& name : given) {
        if (parser.values(name).isEmpty()) return mistake(parser_mistake(arguments, parser), std::nullopt);
    }
    if (line_mistake wrong = read_every_form_options(parser, wanted)) return mistake(*wrong, std::nullopt);
    return wanted;
}

// What Qt's own wrapping does for an option and its help: the names in a
// column `width` wide, the help beside them, broken at blanks.
QString help_lines(const QString& names, int width, const QString& help) {
    const int room = LINE_WIDTH - (2 + width + 1);
    QString text;
    QString line;
    const auto finish_line = [&](bool first) {
        text += QStringLiteral("  ") + (first ? names : QString()).leftJustified(width) + QLatin1Char(' ') + line +
                QLatin1Char('\n');
        line.clear();
    };
    bool first = true;
    for (const QString& word : help.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > room) {
            finish_line(first);
            first = false;
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    finish_line(first);
    return text;
}

QString names_of(const QStringList& names, const char* value_name) {
    QStringList dashed_names;
    for (const QString& name : names) dashed_names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    const QString value = value_name == nullptr ? QString() : QStringLiteral(" <%1>").arg(QString::fromUtf8(value_name));
    return dashed_names.join(QStringLiteral(", ")) + value;
}

// Lines after the first of a paragraph, indented to stand under its first.
QString indented(const QString& paragraph, int by) {
    QString text = paragraph;
    return text.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(by, QLatin1Char(' ')));
}

QString remapper_forms_help() {
    const QString kanata_example = QStringLiteral(
        "                      (defcfg\n"
        "                        windows-interception-keyboard-hwids (\"65,0,67,0,80,0,73,0,92,0,80,0,78,0,80,0,48,0,51,"
        "0,48,0,51,0,0,0,42,0,80,0,78,0,80,0,48,0,51,0,48,0,51\")\n"
        "                      )\n");
    const QString ahi_example = QStringLiteral(
        "                      #Include Lib\\AutoHotInterception.ahk\n"
        "                      AHI := AutoHotInterception()\n"
        "                      keyboardId := AHI.GetKeyboardIdFromHandle(\"ACPI\\PNP0303\")\n"
        "                      AHI.SubscribeKey(keyboardId, GetKeySC(\"a\"), true, (state) => ToolTip(\"a: \" state))\n");
    return translate("cli", "Yeniden eşleyiciler için biçimler, kimliği tutan her yuva için:") +
           QStringLiteral("\n  --format kanata   ") +
           indented(translate("cli",
                              "windows-interception-keyboard-hwids (\"65,0,67,0,...\")\n"
                              "(ya da -mouse-hwids): sürücünün yanıtı, bayt bayt,\n"
                              "kanata'nın karşılaştırdığı gibi; kanata'nın defcfg'sine yazın:"),
                    20) +
           QLatin1Char('\n') + kanata_example +
           QStringLiteral("  --format ahi      AHI.GetMouseIdFromHandle(\"HID\\VID_046D&PID_C52B&MI_01&Col01\", 2):\n"
                          "                    ") +
           indented(translate("cli",
                              "AutoHotInterception'ın yuvanın kimliğini (1-20) tutamacından\n"
                              "bulan çağrısı; bir AutoHotkey v2 betiğinde:"),
                    20) +
           QLatin1Char('\n') + ahi_example +
           translate("cli",
                     "--list --json her yuvanın interception_id (1-20), reply_bytes (kanata'nın\n"
                     "listesi), ahi_handle_instance ve ahi_vid_pid_instance değerlerini verir; bir\n"
                     "biçim yapılamayan yerde null.");
}

}  // namespace

QString usage_text() {
    struct entry {
        QString names;
        QString help;
    };
    std::vector<entry> entries;
    for (const program_form& form : program_forms()) {
        if (!form.answers_any_line) entries.push_back({names_of(form.names, form.value_name), translate("cli", form.help)});
    }
    for (const form_option& option : form_options()) {
        entries.push_back({names_of({QString::fromUtf8(option.name)}, option.value_name), option_help(option)});
    }
    for (const program_form& form : program_forms()) {
        if (form.answers_any_line) entries.push_back({names_of(form.names, form.value_name), translate("cli", form.help)});
    }
    int width = 0;
    for (const entry& shown : entries) width = std::max(width, static_cast<int>(shown.names.size()));
    width = std::min(50, width + 1);
    QString text = translate("cli", "Kullanım: %1 [seçenekler]").arg(QCoreApplication::arguments().constFirst()) +
                   QLatin1Char('\n') +
                   translate("cli",
                             "Interception sürücüsünün yirmi cihaz yuvasını listeler ve klavyenizin ve mouse'unuzun "
                             "yuvasını bulur.\nAşağıdaki seçeneklerden --language dışında hiçbiri verilmezse "
                             "pencereyi açar ve diğer her değişkeni Qt'ye bırakır.") +
                   QStringLiteral("\n\n") + translate("cli", "Seçenekler:") + QLatin1Char('\n');
    for (const entry& shown : entries) text += help_lines(shown.names, width, shown.help);
    return text + QLatin1Char('\n') + remapper_forms_help();
}

std::optional<language> language_on_line(const QStringList& arguments) { return read_command_line(arguments).spoken; }

command_line read_command_line(const QStringList& arguments) {
    if (!names_a_form_or_its_option(arguments)) return read_window_line(arguments);
    QCommandLineParser parser;
    add_options(parser);
    const bool parsed = parser.parse(arguments);
    command_line wanted;
    // First, so that every mistake of the line is told in the language it asks for.
    const line_mistake wrong_language = read_every_form_options(parser, wanted);
    const std::optional<language> spoken = wanted.spoken;
    if (!parsed) return mistake(parser_mistake(arguments, parser), spoken);
    if (!parser.positionalArguments().isEmpty()) {
        return mistake(translate("cli", "Beklenmeyen değişken '%1'.").arg(parser.positionalArguments().first()), spoken);
    }
    const QStringList given = ours_given(parser);
    if (line_mistake wrong = given_twice(given)) return mistake(*wrong, spoken);
    if (wrong_language) return mistake(*wrong_language, spoken);
    const program_form* form = form_answering_any_line(given);
    if (form == nullptr) {
        const std::vector<const program_form*> named = forms_given(given);
        if (named.size() > 1) return mistake(forms_go_alone(), spoken);
        if (named.empty()) {
            // The first of the forms' options on the line.
            const auto alone = std::find_if(given.begin(), given.end(),
                                            [](const QString& name) { return !option_named(name)->with_every_form; });
            return mistake(goes_with(*option_named(*alone)), spoken);
        }
        form = named.front();
    }
    wanted.mode = form->mode;
    if (line_mistake wrong = read_form(*form, parser, given, wanted)) return mistake(*wrong, spoken);
    return wanted;
}
