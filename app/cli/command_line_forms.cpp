#include "command_line_forms.h"

#include "interception.h"

namespace {

// Beyond a leap year is no time a watch is meant to end at, and would overflow a clock.
constexpr double MOST_WATCH_SECONDS = 366.0 * 24 * 3600;

line_mistake read_json(const QStringList& /*values*/, command_line& wanted) {
    wanted.json = true;
    return std::nullopt;
}

line_mistake read_kind(const QStringList& values, command_line& wanted) {
    const QString& name = values.first();
    if (name == QLatin1String("keyboard")) {
        wanted.kind = device_kind::keyboard;
    } else if (name == QLatin1String("mouse")) {
        wanted.kind = device_kind::mouse;
    } else {
        return QStringLiteral("--kind is keyboard or mouse, not '%1'.").arg(name);
    }
    return std::nullopt;
}

line_mistake read_format(const QStringList& values, command_line& wanted) {
    const QString& name = values.first();
    if (name == QLatin1String("kanata")) {
        wanted.format = remapper_format::kanata;
    } else if (name == QLatin1String("ahi")) {
        wanted.format = remapper_format::ahi;
    } else {
        return QStringLiteral("--format is kanata or ahi, not '%1'.").arg(name);
    }
    return std::nullopt;
}

line_mistake read_slots(const QStringList& values, command_line& wanted) {
    for (const QString& value : values) {
        bool number = false;
        const int slot = value.toInt(&number);
        if (!number || interception::is_invalid(slot)) {
            return QStringLiteral("--slot is a number from 0 to 19, not '%1'.").arg(value);
        }
        wanted.watch_slots.push_back(slot);
    }
    return std::nullopt;
}

line_mistake read_count(const QStringList& values, command_line& wanted) {
    bool number = false;
    const long long count = values.first().toLongLong(&number);
    if (!number || count <= 0) return QStringLiteral("--count is a positive whole number, not '%1'.").arg(values.first());
    wanted.watch_count = count;
    return std::nullopt;
}

line_mistake read_seconds(const QStringList& values, command_line& wanted) {
    bool number = false;
    const double seconds = values.first().toDouble(&number);
    if (!number || !(seconds > 0)) return QStringLiteral("--seconds is a positive number, not '%1'.").arg(values.first());
    if (seconds > MOST_WATCH_SECONDS) {
        return QStringLiteral("--seconds is at most %1 (366 days), not '%2'.")
            .arg(static_cast<long long>(MOST_WATCH_SECONDS))
            .arg(values.first());
    }
    wanted.watch_seconds = seconds;
    return std::nullopt;
}

bool is_of_kind(int slot, device_kind kind) {
    return kind == device_kind::keyboard ? interception::is_keyboard(slot) : interception::is_mouse(slot);
}

QString kind_name(device_kind kind) {
    return kind == device_kind::keyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse");
}

line_mistake read_find_id(const QString& value, command_line& wanted) {
    wanted.find_id = value.trimmed();
    if (wanted.find_id.isEmpty()) return QStringLiteral("--find needs a hardware ID.");
    return std::nullopt;
}

line_mistake finish_find(command_line& wanted) {
    if (wanted.format && wanted.json) return QStringLiteral("--format and --json go alone.");
    return std::nullopt;
}

// The slots named, else those of the kind, else all twenty.
line_mistake finish_watch(command_line& wanted) {
    for (const int slot : wanted.watch_slots) {
        if (wanted.kind && !is_of_kind(slot, *wanted.kind)) {
            return QStringLiteral("Slot %1 is not a %2 slot (keyboards 0-9, mice 10-19).")
                .arg(slot)
                .arg(kind_name(*wanted.kind));
        }
    }
    if (wanted.watch_slots.empty()) {
        for (int slot = 0; slot < MAX_DEVICES; ++slot) {
            if (!wanted.kind || is_of_kind(slot, *wanted.kind)) wanted.watch_slots.push_back(slot);
        }
    }
    return std::nullopt;
}

line_mistake finish_version(command_line& wanted) {
    wanted.text = QStringLiteral("vorn-device-finder " VORN_VERSION);
    return std::nullopt;
}

}  // namespace

// Each: its name, its value, its help; whether it repeats, and how it reads.
const std::vector<form_option>& form_options() {
    static const std::vector<form_option> options{
        {"kind", "keyboard|mouse", "look only at <kind> slots.", false, read_kind},
        {"json", nullptr, "print JSON.", false, read_json},
        {"format", "kanata|ahi",
         "print the found slots in the configuration of a remapper, kanata or ahi (AutoHotInterception).",
         false, read_format},
        {"slot", "n", "watch slot <n> (0-19); repeatable.", true, read_slots},
        {"count", "k", "stop after <k> strokes.", false, read_count},
        {"seconds", "s", "stop after <s> seconds, at most 366 days.", false, read_seconds},
    };
    return options;
}

// Each: its mode, its names and value; its help; the options it takes, how it
// reads its value and what it makes of them, and whether it answers any line.
const std::vector<program_form>& program_forms() {
    static const std::vector<program_form> forms{
        {program_mode::list, {QStringLiteral("list")}, nullptr,
         "Print the twenty slots and exit.",
         {"json"}, nullptr, nullptr, false},
        {program_mode::find, {QStringLiteral("find")}, "id",
         "Print the number of every slot whose hardware IDs hold <id>.",
         {"kind", "json", "format"}, read_find_id, finish_find, false},
        {program_mode::check, {QStringLiteral("check")}, nullptr,
         "Print the devices that the driver does not reach, and why, and exit.",
         {"json"}, nullptr, nullptr, false},
        {program_mode::watch, {QStringLiteral("watch")}, nullptr,
         "Print every stroke of the slots as it comes, one a line, until stopped (Ctrl+C). The strokes still reach "
         "the system.",
         {"slot", "kind", "json", "count", "seconds"}, nullptr, finish_watch, false},
        {program_mode::help, {QStringLiteral("h"), QStringLiteral("help")}, nullptr,
         "Print this help and exit.",
         {}, nullptr, nullptr, true},
        {program_mode::version, {QStringLiteral("version")}, nullptr,
         "Print the version and exit.",
         {}, nullptr, finish_version, true},
    };
    return forms;
}
