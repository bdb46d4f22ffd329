#include "coverage_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "coverage/recovery_sheet.h"
#include "coverage_words/coverage_words.h"
#include "device_changes/slot_change_words.h"
#include "inventory/shown_text.h"
#include "language/translation.h"

namespace {


QString driver_name(driver_state driver) {
    switch (driver) {
        case driver_state::running:
            return QStringLiteral("running");
        case driver_state::not_installed:
            return QStringLiteral("not_installed");
        case driver_state::installed_not_running:
            return QStringLiteral("installed_not_running");
        case driver_state::incomplete:
            return QStringLiteral("incomplete");
        case driver_state::failing:
            return QStringLiteral("failing");
    }
    return {};
}

QString cause_name(finding_cause cause) {
    switch (cause) {
        case finding_cause::slots_full:
            return QStringLiteral("slots_full");
        case finding_cause::restart_needed:
            return QStringLiteral("restart_needed");
        case finding_cause::disabled:
            return QStringLiteral("disabled");
        case finding_cause::problem:
            return QStringLiteral("problem");
        case finding_cause::not_started:
            return QStringLiteral("not_started");
    }
    return {};
}

QJsonArray findings_json(const std::vector<finding>& findings) {
    QJsonArray array;
    for (const finding& found : findings) {
        QJsonArray ids;
        for (const std::u16string& id : found.device.hardware_ids) ids.append(QString::fromStdU16String(id));
        const bool has_problem = found.cause == finding_cause::disabled || found.cause == finding_cause::problem;
        array.append(QJsonObject{
            {QStringLiteral("kind"), found.device.kind == device_kind::keyboard ? QStringLiteral("keyboard")
                                                                                : QStringLiteral("mouse")},
            {QStringLiteral("hardware_ids"), ids},
            {QStringLiteral("description"),
             found.device.description.empty()
                 ? QJsonValue(QJsonValue::Null)
                 : QJsonValue(QString::fromStdU16String(shown_text(found.device.description)))},
            {QStringLiteral("instance"), QString::fromStdU16String(found.device.instance_id)},
            {QStringLiteral("cause"), cause_name(found.cause)},
            {QStringLiteral("problem_code"), has_problem ? QJsonValue(static_cast<double>(found.device.problem_code))
                                                         : QJsonValue(QJsonValue::Null)},
        });
    }
    return array;
}

QJsonObject filter_json(const filter_reading& filter, const driver_installation& installation) {
    QJsonArray upper_filters;
    for (const std::u16string& entry : filter.upper_filters.value_or(std::vector<std::u16string>{})) {
        upper_filters.append(QString::fromStdU16String(entry));
    }
    const auto text_or_null = [](const std::optional<QString>& text) {
        return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
    };
    return QJsonObject{
        {QStringLiteral("verdict"), QString::fromLatin1(verdict_code(verdict_of(filter, installation)))},
        {QStringLiteral("file"), text_or_null(filter.image_path ? std::optional<QString>(QString::fromStdU16String(filter.file))
                                                                : std::nullopt)},
        {QStringLiteral("exists"), filter.file_exists},
        {QStringLiteral("size"), filter.file_size ? QJsonValue(static_cast<double>(*filter.file_size))
                                                  : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("version"),
         text_or_null(filter.version ? std::optional<QString>(QString::fromStdString(version_string(*filter.version)))
                                     : std::nullopt)},
        {QStringLiteral("service"), QString::fromLatin1(service_code(filter.service))},
        {QStringLiteral("upper_filters"), upper_filters},
    };
}

std::optional<QString> recovery_of(const driver_health& health) {
    const std::optional<recovery_sheet> sheet = recovery_sheet_of(health);
    if (!sheet) return std::nullopt;
    return recovery_text(*sheet);
}

// The JSON's text is the same whatever the language: scripts compare it.
std::optional<QString> recovery_as_written(const driver_health& health) {
    const texts_as_written as_written;
    return recovery_of(health);
}

}  // namespace

bool check_finds_something(const coverage_findings& findings, const driver_health& health, const numbers_left& left) {
    return !findings.empty() || verdict_of(health.keyboard, health.installation) != filter_verdict::ok ||
           verdict_of(health.mouse, health.installation) != filter_verdict::ok || left.keyboard <= 0 ||
           left.mouse <= 0;
}

QString coverage_text(const coverage_findings& findings, const numbers_left& left) {
    QString text = translate("cli", "Klavye yuvaları: %1/10 dolu, mouse yuvaları: %2/10 dolu")
                       .arg(findings.keyboard_slots_in_use)
                       .arg(findings.mouse_slots_in_use) +
                   QLatin1Char('\n') + numbers_left_words(left) + QLatin1Char('\n');
    if (findings.empty()) {
        text += translate("cli", "Her cihaz sürücüye ulaşıyor.");
    } else {
        text += QStringLiteral("\u26A0\uFE0F ") + findings_summary(findings) + QLatin1Char('\n') +
                findings_details(findings);
    }
    QStringList warnings;
    for (const device_kind kind : {device_kind::keyboard, device_kind::mouse}) {
        const QString warning = numbers_warning(kind, left.of(kind));
        if (!warning.isEmpty()) warnings << warning;
    }
    if (warnings.isEmpty()) return text;
    return text + QLatin1Char('\n') + warnings.join(QLatin1Char('\n')) + QLatin1Char('\n') + numbers_explanation();
}

QString coverage_text(const coverage_findings& findings, const numbers_left& left, const driver_health& health) {
    QString text = coverage_text(findings, left);
    for (const filter_reading* filter : {&health.keyboard, &health.mouse}) {
        text += QLatin1Char('\n') + filter_report(*filter, health.installation);
    }
    if (const std::optional<QString> recovery = recovery_of(health)) text += QLatin1Char('\n') + *recovery;
    return text;
}

QByteArray coverage_json(const driver_report& driver, const coverage_findings& findings, const driver_health& health,
                         const std::optional<numbers_left>& left) {
    const std::optional<QString> recovery = recovery_as_written(health);
    const QJsonObject document{
        {QStringLiteral("driver"), driver_name(driver.state)},
        {QStringLiteral("driver_error"), driver.error.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(driver.error)},
        {QStringLiteral("unreached"), findings_json(findings.unreached)},
        {QStringLiteral("not_working"), findings_json(findings.not_working)},
        {QStringLiteral("slots_in_use"), QJsonObject{{QStringLiteral("keyboard"), findings.keyboard_slots_in_use},
                                                     {QStringLiteral("mouse"), findings.mouse_slots_in_use}}},
        {QStringLiteral("numbers_left"),
         left ? QJsonValue(QJsonObject{{QStringLiteral("keyboard"), left->keyboard},
                                       {QStringLiteral("mouse"), left->mouse}})
              : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("filters"),
         QJsonObject{{QStringLiteral("keyboard"), filter_json(health.keyboard, health.installation)},
                     {QStringLiteral("mouse"), filter_json(health.mouse, health.installation)}}},
        {QStringLiteral("recovery"), recovery ? QJsonValue(*recovery) : QJsonValue(QJsonValue::Null)},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented).trimmed();
}
