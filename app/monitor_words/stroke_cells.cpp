#include "stroke_cells.h"

#include "consts.h"
#include "language/translation.h"
#include "monitor/key_name.h"

namespace {

// Ten button transitions and the two wheels.
constexpr unsigned KNOWN_MOUSE_STATE = 0x0FFF;

QString hex_word(unsigned word) { return QStringLiteral("0x") + QString::number(word, 16).toUpper().rightJustified(4, QLatin1Char('0')); }

QString signed_number(long long value) { return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value); }

void add_word(QString& text, const QString& word) {
    if (word.isEmpty()) return;
    if (!text.isEmpty()) text += QLatin1Char(' ');
    text += word;
}

QString button_name(mouse_button button) {
    switch (button) {
        case mouse_button::left:
            return translate("monitor", "sol");
        case mouse_button::right:
            return translate("monitor", "sağ");
        case mouse_button::middle:
            return translate("monitor", "orta");
        case mouse_button::x1:
            return QStringLiteral("X1");
        case mouse_button::x2:
            break;
    }
    return QStringLiteral("X2");
}

void key_cells(const key_fields& key, stroke_cells& cells) {
    cells[kind_cell] = translate("monitor", "klavye");
    cells[code_cell] = QStringLiteral("%1 (%2)").arg(QString::fromStdString(scan_code_notation(key.code, key.e0))).arg(key.code);
    cells[name_cell] = QString::fromStdU16String(key_name(key.code, key.e0));
    cells[state_cell] = key.up ? translate("monitor", "bırakıldı") : translate("monitor", "basıldı");
    QString bits;
    if (key.e0) add_word(bits, QStringLiteral("E0"));
    if (key.e1) add_word(bits, QStringLiteral("E1"));
    if (key.other_state != 0) add_word(bits, translate("monitor", "diğer %1").arg(hex_word(key.other_state)));
    cells[bits_cell] = bits;
    cells[information_cell] = QString::number(key.information);
}

void mouse_cells(const mouse_fields& mouse, int moves, stroke_cells& cells) {
    cells[kind_cell] = translate("monitor", "mouse");
    QString buttons;
    for (const button_transition& transition : BUTTON_TRANSITIONS) {
        if ((mouse.raw_state & transition.bit) != 0) add_word(buttons, transition_word(transition));
    }
    cells[code_cell] = buttons;
    QString wheels;
    if (mouse.raw_state & INTERCEPTION_MOUSE_WHEEL) {
        add_word(wheels, translate("monitor", "tekerlek %1").arg(signed_number(mouse.wheel)));
    }
    if (mouse.raw_state & INTERCEPTION_MOUSE_HWHEEL) {
        add_word(wheels, translate("monitor", "yatay tekerlek %1").arg(signed_number(mouse.hwheel)));
    }
    cells[name_cell] = wheels;
    QString movement;
    if (mouse.absolute) {
        movement = translate("monitor", "mutlak x %1 y %2").arg(mouse.x).arg(mouse.y);
    } else if (mouse.x != 0 || mouse.y != 0 || mouse.only_moves()) {
        movement = QStringLiteral("x %1 y %2").arg(signed_number(mouse.x), signed_number(mouse.y));
    }
    if (moves > 1) movement += QStringLiteral(" \u00D7%1").arg(moves);
    cells[state_cell] = movement;
    QString bits;
    if (mouse.raw_state & ~KNOWN_MOUSE_STATE) {
        add_word(bits, translate("monitor", "diğer %1").arg(hex_word(mouse.raw_state & ~KNOWN_MOUSE_STATE)));
    }
    if (mouse.other_flags != 0) add_word(bits, translate("monitor", "bayraklar %1").arg(hex_word(mouse.other_flags)));
    cells[bits_cell] = bits;
    cells[information_cell] = QString::number(mouse.information);
}

}  // namespace

QString cell_title(int cell) {
    switch (cell) {
        case time_cell:
            return QStringLiteral("ms");
        case slot_cell:
            return translate("monitor", "Cihaz");
        case kind_cell:
            return translate("monitor", "Tür");
        case code_cell:
            return translate("monitor", "Kod / tuşlar");
        case name_cell:
            return translate("monitor", "Ad / tekerlek");
        case state_cell:
            return translate("monitor", "Durum / hareket");
        case bits_cell:
            return translate("monitor", "Bitler");
        default:
            break;
    }
    return QStringLiteral("information");
}

QString transition_word(const button_transition& transition) {
    return button_name(transition.button) + (transition.down ? QStringLiteral(" \u2193") : QStringLiteral(" \u2191"));
}

stroke_cells cells_of(const decoded_stroke& stroke, int moves) {
    stroke_cells cells;
    cells[time_cell] = QString::number(stroke.t_ms, 'f', 3);
    cells[slot_cell] = QStringLiteral("Device %1").arg(stroke.slot);
    if (const auto* key = std::get_if<key_fields>(&stroke.fields)) {
        key_cells(*key, cells);
    } else {
        mouse_cells(std::get<mouse_fields>(stroke.fields), moves, cells);
    }
    return cells;
}

QString line_of(const stroke_cells& cells) {
    QString line;
    for (const QString& cell : cells) {
        if (cell.isEmpty()) continue;
        if (!line.isEmpty()) line += QStringLiteral("  ");
        line += cell;
    }
    return line;
}

QString dropped_text(std::uint64_t dropped) {
    // The number as it is; only whether it is one picks the form.
    const int form = dropped == 1 ? 1 : 2;
    return translate("monitor", "\u2026 %1 satır atlandı", nullptr, form).arg(dropped);
}
