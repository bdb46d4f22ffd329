#include "for_scripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <exception>
#include <memory>

#include "console/exit_status.h"
#include "coverage/coverage_check.h"
#include "coverage/driver_failure_hint.h"
#include "coverage/driver_health_reading.h"
#include "coverage_report.h"
#include "device_watch_for_scripts.h"
#include "driver_use.h"
#include "form_output.h"
#include "interception.h"
#include "inventory/hardware_id_list.h"
#include "inventory/shown_text.h"
#include "remapper_configuration.h"
#include "remapper_forms/remapper_forms.h"
#include "watch_for_scripts.h"

namespace {

QByteArray numbers_json(const std::vector<int>& numbers) {
    QJsonArray array;
    for (const int number : numbers) array.append(number);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// A number of the entry as four upper-case hexadecimal digits, or null.
QJsonValue hex_or_null(const std::optional<std::uint16_t>& number) {
    if (!number) return QJsonValue::Null;
    return QStringLiteral("%1").arg(*number, 4, 16, QLatin1Char('0')).toUpper();
}

QJsonValue number_or_null(const std::optional<int>& number) {
    return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

int run_check(bool json, form_output& output) {
    const auto check = [json, &output] {
        const auto [keyboards, mice] = enumerate_devices();
        const coverage_findings findings = check_coverage(keyboards, mice);
        const driver_health health = read_driver_health();
        slot_numbers_seen seen;
        seen.take(slots_in_use(keyboards, mice));
        output.write(output_stream::standard_output,
                     json ? QString::fromUtf8(coverage_json({driver_state::running, {}}, findings, health, seen.left()))
                          : coverage_text(findings, seen.left(), health));
        return status_code(check_finds_something(findings, health, seen.left()) ? exit_status::finding
                                                                                : exit_status::done);
    };
    const auto tell_state = [json, &output](const std::exception& error) {
        if (!json) return;
        const driver_health health = read_driver_health();
        output.write(output_stream::standard_output,
                     QString::fromUtf8(coverage_json({driver_state_now(error), QString::fromUtf8(error.what())}, {},
                                                     health, std::nullopt)));
    };
    return with_driver(check, true, tell_state);
}

// Every slot, keyboards first.
std::vector<device_entry> all_slots() {
    auto [entries, mice] = enumerate_devices();
    entries.insert(entries.end(), mice.begin(), mice.end());
    return entries;
}

int list_or_find(const command_line& wanted, form_output& output) {
    const std::vector<device_entry> entries = all_slots();
    if (wanted.mode == program_mode::list) {
        output.write(output_stream::standard_output,
                     wanted.json ? QString::fromUtf8(listing_json(entries)) : listing_text(entries));
        return status_code(exit_status::done);
    }
    const std::vector<int> found = slots_holding(entries, wanted.find_id, wanted.kind);
    QStringList lines;
    for (const int number : found) lines << QString::number(number);
    if (wanted.format) {
        const remapper_configuration configuration = configuration_for(entries, found, *wanted.format);
        if (!configuration.lines.isEmpty()) {
            output.write(output_stream::standard_output, configuration.lines.join(QLatin1Char('\n')));
        }
        if (!configuration.notes.isEmpty()) {
            output.write(output_stream::standard_error, configuration.notes.join(QLatin1Char('\n')));
        }
    } else if (wanted.json) {
        output.write(output_stream::standard_output, QString::fromUtf8(numbers_json(found)));
    } else if (!found.empty()) {
        output.write(output_stream::standard_output, lines.join(QLatin1Char('\n')));
    }
    return status_code(found.empty() ? exit_status::not_found : exit_status::done);
}

}  // namespace

QString listing_text(const std::vector<device_entry>& entries) {
    QStringList lines;
    for (const device_entry& slot : entries) {
        lines << QString::fromStdU16String(slot.text).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    }
    return lines.join(QLatin1Char('\n'));
}

QByteArray listing_json(const std::vector<device_entry>& entries) {
    const std::vector<remapper_forms> forms = remapper_forms_of(entries);
    QJsonArray array;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const device_entry& slot = entries[i];
        QJsonArray ids;
        for (const std::u16string& id : slot.hardware_ids) ids.append(QString::fromStdU16String(id));
        array.append(QJsonObject{
            {QStringLiteral("slot"), slot.dev_id},
            {QStringLiteral("kind"), interception::is_keyboard(slot.dev_id) ? QStringLiteral("keyboard")
                                                                            : QStringLiteral("mouse")},
            {QStringLiteral("hardware_ids"), ids},
            {QStringLiteral("vid"), hex_or_null(slot.vid)},
            {QStringLiteral("pid"), hex_or_null(slot.pid)},
            {QStringLiteral("duplicate"), slot.duplicate},
            {QStringLiteral("description"),
             slot.description ? QJsonValue(QString::fromStdU16String(shown_text(*slot.description)))
                              : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("label"), QString::fromStdU16String(slot.text)},
            {QStringLiteral("interception_id"), forms[i].interception_id},
            {QStringLiteral("reply_bytes"), forms[i].reply_bytes
                                                ? QJsonValue(QString::fromStdString(*forms[i].reply_bytes))
                                                : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("ahi_handle_instance"), number_or_null(forms[i].ahi_handle_instance)},
            {QStringLiteral("ahi_vid_pid_instance"), number_or_null(forms[i].ahi_vid_pid_instance)},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented).trimmed();
}

std::vector<int> slots_holding(const std::vector<device_entry>& entries, const QString& id,
                               std::optional<device_kind> kind) {
    const std::u16string wanted = id.toStdU16String();
    std::vector<int> numbers;
    for (const device_entry& slot : entries) {
        if (kind && (*kind == device_kind::keyboard) != interception::is_keyboard(slot.dev_id)) continue;
        for (const std::u16string& held : slot.hardware_ids) {
            if (same_hardware_id(held, wanted)) {
                numbers.push_back(slot.dev_id);
                break;
            }
        }
    }
    return numbers;
}

int run_for_scripts(const command_line& wanted) {
    form_output output;
    switch (wanted.mode) {
        case program_mode::help:
            output.write(output_stream::standard_output, usage_text().trimmed());
            return output.finish(status_code(exit_status::done));
        case program_mode::version:
            output.write(output_stream::standard_output, wanted.text);
            return output.finish(status_code(exit_status::done));
        case program_mode::mistake:
            output.write(output_stream::standard_error, wanted.text);
            return status_code(exit_status::mistake);
        case program_mode::check:
            return output.finish(run_check(wanted.json, output));
        case program_mode::watch:
            // A closed output is one of the ways a watch stops.
            return with_driver([&wanted] { return run_watch(wanted); });
        case program_mode::watch_devices:
            return with_driver([&wanted] { return run_device_watch(wanted); });
        case program_mode::list:
        case program_mode::find:
        case program_mode::window:
            break;
    }
    return output.finish(with_driver([&wanted, &output] { return list_or_find(wanted, output); }));
}
