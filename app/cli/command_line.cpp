#include "command_line.h"

#include <QCommandLineParser>
#include <vector>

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

// The program's options, and Qt's, known to the parser.
struct options {
    QCommandLineOption list{QStringLiteral("list"), QStringLiteral("Print the twenty slots and exit.")};
    QCommandLineOption find{QStringLiteral("find"),
                            QStringLiteral("Print the number of every slot whose hardware IDs hold <id>."),
                            QStringLiteral("id")};
    QCommandLineOption kind{QStringLiteral("kind"),
                            QStringLiteral("With --find or --watch: look only at <kind> slots."),
                            QStringLiteral("keyboard|mouse")};
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Print the devices that the driver does not reach, and why, and exit.")};
    QCommandLineOption json{QStringLiteral("json"),
                            QStringLiteral("With --list, --find, --check or --watch: print JSON.")};
    QCommandLineOption format{QStringLiteral("format"),
                              QStringLiteral("With --find: print the found slots in the configuration of a remapper, "
                                             "kanata or ahi (AutoHotInterception)."),
                              QStringLiteral("kanata|ahi")};
    QCommandLineOption watch{QStringLiteral("watch"),
                             QStringLiteral("Print every stroke of the slots as it comes, one a line, until stopped "
                                            "(Ctrl+C). The strokes still reach the system.")};
    QCommandLineOption slot{QStringLiteral("slot"), QStringLiteral("With --watch: watch slot <n> (0-19); repeatable."),
                            QStringLiteral("n")};
    QCommandLineOption count{QStringLiteral("count"), QStringLiteral("With --watch: stop after <k> strokes."),
                             QStringLiteral("k")};
    QCommandLineOption seconds{QStringLiteral("seconds"), QStringLiteral("With --watch: stop after <s> seconds."),
                               QStringLiteral("s")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Print this help and exit.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Print the version and exit.")};

    // The program's forms: naming one asks for the strict reading of the whole
    // line. Without one, every argument is Qt's.
    std::vector<const QCommandLineOption*> forms() const { return {&list, &find, &check, &watch, &help, &version}; }

    // "--list, --find, --check, --watch, --help or --version"
    QString forms_named() const {
        QStringList names;
        for (const QCommandLineOption* form : forms()) names << QStringLiteral("--") + form->names().last();
        const QString last = names.takeLast();
        return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    }

    explicit options(QCommandLineParser& parser) {
        parser.setApplicationDescription(
            QStringLiteral("Lists the Interception driver's twenty device slots and finds the one of your keyboard "
                           "and mouse.\nWithout %1 it opens the window, and leaves every argument to Qt.")
                .arg(forms_named()));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        for (const QCommandLineOption& option :
             {list, find, check, watch, slot, kind, json, format, count, seconds, help, version}) {
            parser.addOption(option);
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
};

// --format, which goes with --find alone; nothing when it is not given.
std::optional<command_line> read_format(const QCommandLineParser& parser, const options& known, command_line& wanted) {
    if (!parser.isSet(known.format)) return std::nullopt;
    if (!parser.isSet(known.find)) return mistake(QStringLiteral("--format goes with --find."));
    if (parser.isSet(known.json)) return mistake(QStringLiteral("--format and --json go alone."));
    const QString name = parser.value(known.format);
    if (name == QLatin1String("kanata")) {
        wanted.format = remapper_format::kanata;
    } else if (name == QLatin1String("ahi")) {
        wanted.format = remapper_format::ahi;
    } else {
        return mistake(QStringLiteral("--format is kanata or ahi, not '%1'.").arg(name));
    }
    return std::nullopt;
}

// Whether an argument before any "--" names a form as the parser reads it,
// single-dash words as long options: "-name" or "--name", maybe with "=value".
bool names_a_form(const QStringList& arguments, const options& known) {
    for (int at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (argument == QLatin1String("--")) return false;
        if (!argument.startsWith(QLatin1Char('-'))) continue;
        const int dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        const QString name = argument.mid(dashes).section(QLatin1Char('='), 0, 0);
        for (const QCommandLineOption* form : known.forms()) {
            if (form->names().contains(name)) return true;
        }
    }
    return false;
}

std::optional<device_kind> kind_named(const QString& name) {
    if (name == QLatin1String("keyboard")) return device_kind::keyboard;
    if (name == QLatin1String("mouse")) return device_kind::mouse;
    return std::nullopt;
}

bool is_of_kind(int slot, device_kind kind) { return (slot < 10) == (kind == device_kind::keyboard); }

// --watch and what goes with it; the watch or the mistake.
command_line watch_of(const QCommandLineParser& parser, const options& known) {
    command_line wanted;
    wanted.mode = program_mode::watch;
    wanted.json = parser.isSet(known.json);
    if (parser.isSet(known.kind)) {
        wanted.kind = kind_named(parser.value(known.kind));
        if (!wanted.kind) {
            return mistake(QStringLiteral("--kind is keyboard or mouse, not '%1'.").arg(parser.value(known.kind)));
        }
    }
    for (const QString& value : parser.values(known.slot)) {
        bool number = false;
        const int slot = value.toInt(&number);
        if (!number || slot < 0 || slot > 19) {
            return mistake(QStringLiteral("--slot is a number from 0 to 19, not '%1'.").arg(value));
        }
        if (wanted.kind && !is_of_kind(slot, *wanted.kind)) {
            return mistake(QStringLiteral("Slot %1 is not a %2 slot (keyboards 0-9, mice 10-19).")
                               .arg(slot)
                               .arg(parser.value(known.kind)));
        }
        wanted.watch_slots.push_back(slot);
    }
    if (wanted.watch_slots.empty()) {
        for (int slot = 0; slot < 20; ++slot) {
            if (!wanted.kind || is_of_kind(slot, *wanted.kind)) wanted.watch_slots.push_back(slot);
        }
    }
    if (parser.isSet(known.count)) {
        bool number = false;
        const long long count = parser.value(known.count).toLongLong(&number);
        if (!number || count <= 0) {
            return mistake(QStringLiteral("--count is a positive whole number, not '%1'.").arg(parser.value(known.count)));
        }
        wanted.watch_count = count;
    }
    if (parser.isSet(known.seconds)) {
        bool number = false;
        const double seconds = parser.value(known.seconds).toDouble(&number);
        // Beyond a year is no time a watch is meant to end at, and would overflow a clock.
        if (!number || !(seconds > 0) || seconds > 366.0 * 24 * 3600) {
            return mistake(QStringLiteral("--seconds is a positive number, not '%1'.").arg(parser.value(known.seconds)));
        }
        wanted.watch_seconds = seconds;
    }
    return wanted;
}

}  // namespace

QString usage_text() {
    QCommandLineParser parser;
    const options known(parser);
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
    QCommandLineParser parser;
    const options known(parser);
    const QCommandLineOption& list = known.list;
    const QCommandLineOption& find = known.find;
    const QCommandLineOption& kind = known.kind;
    const QCommandLineOption& check = known.check;
    const QCommandLineOption& json = known.json;
    const QCommandLineOption& help = known.help;
    const QCommandLineOption& version = known.version;
    if (!names_a_form(arguments, known)) return command_line{};
    if (!parser.parse(arguments)) return mistake(parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return mistake(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    }
    command_line wanted;
    if (parser.isSet(help)) {
        wanted.mode = program_mode::help;
        return wanted;
    }
    if (parser.isSet(version)) {
        wanted.mode = program_mode::version;
        wanted.text = QStringLiteral("vorn-device-finder " VORN_VERSION);
        return wanted;
    }
    if (int(parser.isSet(list)) + int(parser.isSet(find)) + int(parser.isSet(check)) + int(parser.isSet(known.watch)) >
        1) {
        return mistake(QStringLiteral("--list, --find, --check and --watch go alone."));
    }
    if (parser.isSet(known.watch)) {
        if (parser.isSet(known.format)) return mistake(QStringLiteral("--format goes with --find."));
        return watch_of(parser, known);
    }
    for (const QCommandLineOption* watching : {&known.slot, &known.count, &known.seconds}) {
        if (parser.isSet(*watching)) {
            return mistake(QStringLiteral("--%1 goes with --watch.").arg(watching->names().first()));
        }
    }
    if (std::optional<command_line> wrong = read_format(parser, known, wanted)) return *wrong;
    wanted.json = parser.isSet(json);
    if (parser.isSet(check)) {
        if (parser.isSet(kind)) return mistake(QStringLiteral("--kind goes with --find or --watch."));
        wanted.mode = program_mode::check;
        return wanted;
    }
    if (parser.isSet(list)) {
        if (parser.isSet(kind)) return mistake(QStringLiteral("--kind goes with --find or --watch."));
        wanted.mode = program_mode::list;
        return wanted;
    }
    if (parser.isSet(find)) {
        wanted.mode = program_mode::find;
        wanted.find_id = parser.value(find).trimmed();
        if (wanted.find_id.isEmpty()) return mistake(QStringLiteral("--find needs a hardware ID."));
        if (parser.isSet(kind)) {
            wanted.kind = kind_named(parser.value(kind));
            if (!wanted.kind) {
                return mistake(QStringLiteral("--kind is keyboard or mouse, not '%1'.").arg(parser.value(kind)));
            }
        }
        return wanted;
    }
    return command_line{};  // the form's name was the value of one of Qt's options: the window's
}
