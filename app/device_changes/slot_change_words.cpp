#include "slot_change_words.h"

#include <QStringList>

namespace {

const QString MOVED = QString::fromUtf8("Device %1 \u2192 Device %2");
const QString LEFT = QString::fromUtf8("Device %1 çıkarıldı");
const QString CAME = QString::fromUtf8("Device %1 takıldı");
const QString MORE_CHANGES = QString::fromUtf8(" \u2026 +%1");
const QString ONE_KEYBOARD_NUMBER_LEFT = QString::fromUtf8("\u26A0\uFE0F Klavye numarası: en fazla 1 kaldı");
const QString ONE_MOUSE_NUMBER_LEFT = QString::fromUtf8("\u26A0\uFE0F Mouse numarası: en fazla 1 kaldı");
const QString NO_KEYBOARD_NUMBER_LEFT = QString::fromUtf8("\u26D4 Klavye numarası kalmadı");
const QString NO_MOUSE_NUMBER_LEFT = QString::fromUtf8("\u26D4 Mouse numarası kalmadı");
const QString NUMBERS_EXPLANATION = QString::fromUtf8(
    "Sürücü, yeniden takılan ya da uykudan sonra yeniden bağlanan her cihaza yeni ve daha yüksek bir numara "
    "verir; kullanılan numaralar Windows yeniden başlayana dek boşa çıkmaz. Numaralar bitince yeni bağlanan "
    "cihaz, bilgisayar yeniden başlatılana dek çalışmayabilir.");
const QString NUMBERS_LEFT =
    QString::fromUtf8("Yeniden başlatmaya dek yeni numara: klavye için en fazla %1, mouse için en fazla %2");
const QString WOKE = QString::fromUtf8("\U0001F4A4 Uykudan dönüldü");

constexpr int CHANGES_IN_BRIEF = 3;

}  // namespace

QString change_words(const slot_change& change) {
    switch (change.kind) {
        case slot_change_kind::moved:
            return MOVED.arg(*change.before).arg(*change.now);
        case slot_change_kind::left:
            return LEFT.arg(*change.before);
        case slot_change_kind::came:
            return CAME.arg(*change.now);
    }
    return {};
}

QString changes_in_brief(const std::vector<slot_change>& changes) {
    QStringList told;
    for (std::size_t i = 0; i < changes.size() && i < CHANGES_IN_BRIEF; ++i) told << change_words(changes[i]);
    QString brief = told.join(QStringLiteral(", "));
    if (changes.size() > CHANGES_IN_BRIEF) brief += MORE_CHANGES.arg(changes.size() - CHANGES_IN_BRIEF);
    return brief;
}

QString numbers_warning(device_kind kind, int at_most) {
    const bool keyboard = kind == device_kind::keyboard;
    if (at_most <= 0) return keyboard ? NO_KEYBOARD_NUMBER_LEFT : NO_MOUSE_NUMBER_LEFT;
    if (at_most <= FEW_NUMBERS_LEFT) return keyboard ? ONE_KEYBOARD_NUMBER_LEFT : ONE_MOUSE_NUMBER_LEFT;
    return {};
}

QString numbers_explanation() { return NUMBERS_EXPLANATION; }

QString numbers_left_words(const numbers_left& left) { return NUMBERS_LEFT.arg(left.keyboard).arg(left.mouse); }

QString woke_words() { return WOKE; }
