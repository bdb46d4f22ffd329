#include "device_watch_lines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

#include "device_changes/slot_change_words.h"
#include "interception.h"
#include "inventory/shown_text.h"

namespace {

const QString NO_DESCRIPTION = QStringLiteral("?");

QString kind_name(device_kind kind) {
    return kind == device_kind::keyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse");
}

device_kind kind_of(int slot) { return interception::is_keyboard(slot) ? device_kind::keyboard : device_kind::mouse; }

QString event_name(slot_change_kind kind) {
    switch (kind) {
        case slot_change_kind::moved:
            return QStringLiteral("moved");
        case slot_change_kind::left:
            return QStringLiteral("left");
        case slot_change_kind::came:
            return QStringLiteral("came");
    }
    return {};
}

QByteArray json_line(double t_ms, QJsonObject object) {
    object.insert(QStringLiteral("t_ms"), std::round(t_ms * 1000) / 1000);  // to the microsecond
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The cells that say something, two blanks apart, after the time: as --watch's lines for people.
QByteArray text_line(double t_ms, QStringList cells) {
    cells.removeAll(QString());
    cells.prepend(QString::number(t_ms, 'f', 3));
    return cells.join(QStringLiteral("  ")).toUtf8();
}

// Its kind, hardware IDs and description, in `object`.
void describe(QJsonObject& object, const device_entry& device) {
    QJsonArray ids;
    for (const std::u16string& id : device.hardware_ids) ids.append(QString::fromStdU16String(id));
    object.insert(QStringLiteral("kind"), kind_name(kind_of(device.dev_id)));
    object.insert(QStringLiteral("hardware_ids"), ids);
    object.insert(QStringLiteral("description"),
                  device.description ? QJsonValue(QString::fromStdU16String(shown_text(*device.description)))
                                     : QJsonValue(QJsonValue::Null));
}

QStringList device_cells(const device_entry& device) {
    return {kind_word(kind_of(device.dev_id)),
            device.description ? QString::fromStdU16String(shown_text(*device.description)) : NO_DESCRIPTION,
            device.hardware_ids.empty() ? QString() : QString::fromStdU16String(shown_text(device.hardware_ids.front()))};
}

}  // namespace

QByteArray present_line(double t_ms, const device_entry& slot, bool json) {
    if (!json) return text_line(t_ms, QStringList{QStringLiteral("Device %1").arg(slot.dev_id)} + device_cells(slot));
    QJsonObject object{{QStringLiteral("event"), QStringLiteral("present")}, {QStringLiteral("slot"), slot.dev_id}};
    describe(object, slot);
    return json_line(t_ms, object);
}

QByteArray change_line(double t_ms, const slot_change& change, const device_entry& device, bool json) {
    if (!json) return text_line(t_ms, QStringList{change_words(change)} + device_cells(device));
    QJsonObject object{{QStringLiteral("event"), event_name(change.kind)}};
    if (change.kind == slot_change_kind::moved) {
        object.insert(QStringLiteral("from"), *change.before);
        object.insert(QStringLiteral("to"), *change.now);
    } else {
        object.insert(QStringLiteral("slot"), change.before ? *change.before : *change.now);
    }
    describe(object, device);
    return json_line(t_ms, object);
}

QByteArray resumed_line(double t_ms, bool json) {
    if (!json) return text_line(t_ms, {woke_words()});
    return json_line(t_ms, {{QStringLiteral("event"), QStringLiteral("resumed")}});
}

QByteArray numbers_left_line(double t_ms, device_kind kind, int at_most, bool json) {
    if (!json) return text_line(t_ms, {numbers_warning(kind, at_most)});
    return json_line(t_ms, {{QStringLiteral("event"), QStringLiteral("numbers_left")},
                            {QStringLiteral("kind"), kind_name(kind)},
                            {QStringLiteral("at_most"), at_most}});
}
