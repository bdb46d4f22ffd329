#include "slot_change_words.h"

#include <QStringList>

#include "language/translation.h"

namespace {

constexpr int CHANGES_IN_BRIEF = 3;

}  // namespace

QString change_words(const slot_change& change) {
    switch (change.kind) {
        case slot_change_kind::moved:
            return translate("slot_changes", "Device %1 \u2192 Device %2").arg(*change.before).arg(*change.now);
        case slot_change_kind::left:
            return translate("slot_changes", "Device %1 çıkarıldı").arg(*change.before);
        case slot_change_kind::came:
            return translate("slot_changes", "Device %1 takıldı").arg(*change.now);
    }
    return {};
}

QString changes_in_brief(const std::vector<slot_change>& changes) {
    QStringList told;
    for (std::size_t i = 0; i < changes.size() && i < CHANGES_IN_BRIEF; ++i) told << change_words(changes[i]);
    QString brief = told.join(QStringLiteral(", "));
    if (changes.size() > CHANGES_IN_BRIEF) brief += QStringLiteral(" \u2026 +%1").arg(changes.size() - CHANGES_IN_BRIEF);
    return brief;
}

QString numbers_warning(device_kind kind, int at_most) {
    const bool keyboard = kind == device_kind::keyboard;
    if (at_most <= 0) {
        return keyboard ? translate("slot_changes", "\u26D4 Klavye numarası kalmadı")
                        : translate("slot_changes", "\u26D4 Mouse numarası kalmadı");
    }
    if (at_most <= FEW_NUMBERS_LEFT) {
        return keyboard ? translate("slot_changes", "\u26A0\uFE0F Klavye numarası: en fazla 1 kaldı")
                        : translate("slot_changes", "\u26A0\uFE0F Mouse numarası: en fazla 1 kaldı");
    }
    return {};
}

QString numbers_explanation() {
    return translate("slot_changes",
                     "Sürücü, yeniden takılan ya da uykudan sonra yeniden bağlanan her cihaza yeni ve daha yüksek bir "
                     "numara verir; kullanılan numaralar Windows yeniden başlayana dek boşa çıkmaz. Numaralar bitince "
                     "yeni bağlanan cihaz, bilgisayar yeniden başlatılana dek çalışmayabilir.");
}

QString numbers_left_words(const numbers_left& left) {
    return translate("slot_changes", "Yeniden başlatmaya dek yeni numara: klavye için en fazla %1, mouse için en fazla %2")
        .arg(left.keyboard)
        .arg(left.mouse);
}

QString woke_words() { return translate("slot_changes", "💤 Uykudan dönüldü"); }

QString kind_word(device_kind kind) {
    return kind == device_kind::keyboard ? translate("slot_changes", "klavye") : translate("slot_changes", "mouse");
}
