#include "command_line_forms.h"

#include "interception.h"
#include "language/translation.h"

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
        return translate("cli", "--kind keyboard ya da mouse olur, '%1' değil.").arg(name);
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
        return translate("cli", "--format kanata ya da ahi olur, '%1' değil.").arg(name);
    }
    return std::nullopt;
}

line_mistake read_slots(const QStringList& values, command_line& wanted) {
    for (const QString& value : values) {
        bool number = false;
        const int slot = value.toInt(&number);
        if (!number || interception::is_invalid(slot)) {
            return translate("cli", "--slot 0 ile 19 arasında bir sayıdır, '%1' değil.").arg(value);
        }
        wanted.watch_slots.push_back(slot);
    }
    return std::nullopt;
}

line_mistake read_count(const QStringList& values, command_line& wanted) {
    bool number = false;
    const long long count = values.first().toLongLong(&number);
    if (!number || count <= 0) {
        return translate("cli", "--count pozitif bir tam sayıdır, '%1' değil.").arg(values.first());
    }
    wanted.watch_count = count;
    return std::nullopt;
}

line_mistake read_seconds(const QStringList& values, command_line& wanted) {
    bool number = false;
    const double seconds = values.first().toDouble(&number);
    if (!number || !(seconds > 0)) return translate("cli", "--seconds pozitif bir sayıdır, '%1' değil.").arg(values.first());
    if (seconds > MOST_WATCH_SECONDS) {
        return translate("cli", "--seconds en çok %1 (366 gün) olur, '%2' değil.")
            .arg(QString::number(static_cast<long long>(MOST_WATCH_SECONDS)), values.first());
    }
    wanted.watch_seconds = seconds;
    return std::nullopt;
}

line_mistake read_language(const QStringList& values, command_line& wanted) {
    wanted.spoken = language_named(values.first());
    if (!wanted.spoken) return translate("cli", "--language tr ya da en olur, '%1' değil.").arg(values.first());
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
    if (wanted.find_id.isEmpty()) return translate("cli", "--find bir donanım kimliği ister.");
    return std::nullopt;
}

line_mistake finish_find(command_line& wanted) {
    if (wanted.format && wanted.json) return translate("cli", "--format ile --json birlikte verilmez.");
    return std::nullopt;
}

// The slots named, else those of the kind, else all twenty.
line_mistake finish_watch(command_line& wanted) {
    for (const int slot : wanted.watch_slots) {
        if (wanted.kind && !is_of_kind(slot, *wanted.kind)) {
            return translate("cli", "Yuva %1 bir %2 yuvası değil (klavyeler 0-9, mouse'lar 10-19).")
                .arg(QString::number(slot), kind_name(*wanted.kind));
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

// Each: its name, its value, its help; whether it repeats, whether it goes
// with every form and the window, and how it reads.
const std::vector<form_option>& form_options() {
    static const std::vector<form_option> options{
        {"kind", "keyboard|mouse", QT_TRANSLATE_NOOP("cli", "yalnız <kind> yuvalarına bak."), false, false, read_kind},
        {"json", nullptr, QT_TRANSLATE_NOOP("cli", "JSON yaz."), false, false, read_json},
        {"format", "kanata|ahi",
         QT_TRANSLATE_NOOP("cli", "bulunan yuvaları bir yeniden eşleyicinin yapılandırmasında yaz: kanata ya da ahi "
                                  "(AutoHotInterception)."),
         false, false, read_format},
        {"slot", "n", QT_TRANSLATE_NOOP("cli", "<n> yuvasını izle (0-19); yinelenebilir."), true, false, read_slots},
        {"count", "k", QT_TRANSLATE_NOOP("cli", "<k> vuruştan sonra dur."), false, false, read_count},
        {"seconds", "s", QT_TRANSLATE_NOOP("cli", "<s> saniye sonra dur, en çok 366 gün."), false, false, read_seconds},
        {"language", "tr|en",
         QT_TRANSLATE_NOOP("cli", "metinlerin dili: tr (Türkçe) ya da en (İngilizce); yoksa VORN_LANGUAGE, sonra "
                                  "pencerede seçilen dil, sonra sistemin dili."),
         false, true, read_language},
    };
    return options;
}

// Each: its mode, its names and value; its help; the options it takes, how it
// reads its value and what it makes of them, and whether it answers any line.
const std::vector<program_form>& program_forms() {
    static const std::vector<program_form> forms{
        {program_mode::list, {QStringLiteral("list")}, nullptr,
         QT_TRANSLATE_NOOP("cli", "Yirmi yuvayı yaz ve çık."),
         {"json"}, nullptr, nullptr, false},
        {program_mode::find, {QStringLiteral("find")}, "id",
         QT_TRANSLATE_NOOP("cli", "Donanım kimlikleri <id> tutan her yuvanın numarasını yaz."),
         {"kind", "json", "format"}, read_find_id, finish_find, false},
        {program_mode::check, {QStringLiteral("check")}, nullptr,
         QT_TRANSLATE_NOOP("cli", "Sürücünün ulaşmadığı cihazları ve nedenlerini yaz ve çık."),
         {"json"}, nullptr, nullptr, false},
        {program_mode::watch, {QStringLiteral("watch")}, nullptr,
         QT_TRANSLATE_NOOP("cli", "Yuvaların her vuruşunu geldikçe, satır satır, durdurulana dek (Ctrl+C) yaz. "
                                  "Vuruşlar sisteme yine ulaşır."),
         {"slot", "kind", "json", "count", "seconds"}, nullptr, finish_watch, false},
        {program_mode::watch_devices, {QStringLiteral("watch-devices")}, nullptr,
         QT_TRANSLATE_NOOP("cli", "Kullanılan yuvaları, sonra başka bir yuvaya geçen, çıkan ya da gelen her cihazı ve "
                                  "uykudan her dönüşü satır satır, durdurulana dek (Ctrl+C) yaz. Süzgeç koymaz, "
                                  "vuruş almaz."),
         {"json", "seconds"}, nullptr, nullptr, false},
        {program_mode::help, {QStringLiteral("h"), QStringLiteral("help")}, nullptr,
         QT_TRANSLATE_NOOP("cli", "Bu yardımı yaz ve çık."),
         {}, nullptr, nullptr, true},
        {program_mode::version, {QStringLiteral("version")}, nullptr,
         QT_TRANSLATE_NOOP("cli", "Sürümü yaz ve çık."),
         {}, nullptr, finish_version, true},
    };
    return forms;
}
