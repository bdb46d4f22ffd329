#include "watch_lines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "monitor/key_name.h"
#include "monitor_words/stroke_cells.h"

namespace {

QJsonObject key_object(const key_fields& key) {
    return {
        {QStringLiteral("kind"), QStringLiteral("keyboard")},
        {QStringLiteral("code"), key.code},
        {QStringLiteral("sc"), QString::fromStdString(scan_code_notation(key.code, key.e0))},
        {QStringLiteral("name"), QString::fromStdU16String(key_name(key.code, key.e0))},
        {QStringLiteral("state"), key.up ? QStringLiteral("up") : QStringLiteral("down")},
        {QStringLiteral("e0"), key.e0},
        {QStringLiteral("e1"), key.e1},
        {QStringLiteral("raw_state"), key.raw_state},
        {QStringLiteral("information"), static_cast<double>(key.information)},
    };
}

QJsonObject mouse_object(const mouse_fields& mouse) {
    QJsonArray buttons;
    for (const button_transition& transition : BUTTON_TRANSITIONS) {
        if ((mouse.raw_state & transition.bit) != 0) {
            buttons.append(QString::fromLatin1(transition.name.data(), static_cast<int>(transition.name.size())));
        }
    }
    return {
        {QStringLiteral("kind"), QStringLiteral("mouse")},
        {QStringLiteral("buttons"), buttons},
        {QStringLiteral("wheel"), mouse.wheel},
        {QStringLiteral("hwheel"), mouse.hwheel},
        {QStringLiteral("x"), mouse.x},
        {QStringLiteral("y"), mouse.y},
        {QStringLiteral("absolute"), mouse.absolute},
        {QStringLiteral("raw_state"), mouse.raw_state},
        {QStringLiteral("flags"), mouse.flags},
        {QStringLiteral("information"), static_cast<double>(mouse.information)},
    };
}

}  // namespace

QByteArray stroke_line(const decoded_stroke& stroke, bool json) {
    if (!json) return line_of(cells_of(stroke)).toUtf8();
    QJsonObject object = std::holds_alternative<key_fields>(stroke.fields)
                             ? key_object(std::get<key_fields>(stroke.fields))
                             : mouse_object(std::get<mouse_fields>(stroke.fields));
    object.insert(QStringLiteral("t_ms"), std::round(stroke.t_ms * 1000) / 1000);  // to the microsecond
    object.insert(QStringLiteral("slot"), stroke.slot);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray dropped_line(std::uint64_t dropped, bool json) {
    if (json) {
        return QJsonDocument(QJsonObject{{QStringLiteral("dropped"), static_cast<double>(dropped)}})
            .toJson(QJsonDocument::Compact);
    }
    return dropped_text(dropped).toUtf8();
}
