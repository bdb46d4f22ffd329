#include "status_message.h"

#include <QTextDocument>

#include "device_changes/slot_change_words.h"
#include "language/translation.h"

namespace {

QString argument(const status_message& message, int at) {
    return at < message.arguments.size() ? message.arguments.at(at) : QString();
}

QString message_text(const status_message& message) {
    using kind = status_message::kind;
    const QString first = argument(message, 0);
    switch (message.what) {
        case kind::ready:
            return translate("status", "Hazır.");
        case kind::refreshed:
            return translate("status", "Hazır. Taranan: %1 klavye, %2 mouse").arg(first, argument(message, 1));
        case kind::copied:
            return translate("status", "📋 Kopyalandı: %1").arg(first);
        case kind::devices_changed:
            return translate("status", "🔌 Cihazlar değişti, liste yenilendi");
        case kind::woke:
            return translate("status", "💤 Uykudan dönüldü, liste yenilendi");
        case kind::listening_started:
            return translate("status", "Dinleme başladı... (İşlem bitince otomatik seçilecek)");
        case kind::keyboard_listening:
            return translate("status", "\u2328\uFE0F Dinleniyor... GERÇEK klavyeden 1 tuşa bas.");
        case kind::mouse_listening:
            return translate("status", "🖱\uFE0F Dinleniyor... GERÇEK mouse ile 1 kez SOL TIK yap.");
        case kind::listening_not_started:
            return translate("status", "\u274C Dinleme başlatılamadı: %1").arg(first);
        case kind::listening_stopped:
            return translate("status", "\u274C Dinleme durdu: %1").arg(first);
        case kind::keyboard_found:
            return translate("status", "\u2705 Gerçek Klavye bulundu: Device %1").arg(first);
        case kind::mouse_found:
            return translate("status", "\u2705 Gerçek Mouse bulundu: Device %1").arg(first);
        case kind::watching:
            return translate("status", "👁\uFE0F Canlı izleniyor: Device %1").arg(first);
        case kind::watch_ended: {
            const int form = argument(message, 1) == QLatin1String("1") ? 1 : 2;
            return translate("status", "\u23F9\uFE0F İzleme bitti: Device %1, %2 olay", nullptr, form)
                .arg(first, argument(message, 1));
        }
        case kind::watch_stopped:
            return translate("status", "\u274C İzleme durdu: %1").arg(first);
    }
    return {};
}

}  // namespace

status_message status_message::of(DetectThread::news news, const QString& driver_text) {
    switch (news) {
        case DetectThread::news::keyboard_listening:
            return of(kind::keyboard_listening);
        case DetectThread::news::mouse_listening:
            return of(kind::mouse_listening);
        case DetectThread::news::not_started:
            return of(kind::listening_not_started, {driver_text});
        case DetectThread::news::stopped:
            break;
    }
    return of(kind::listening_stopped, {driver_text});
}

QString status_text(const status_message& message) {
    QString text = message_text(message);
    if (message.list_refreshed) text = translate("status", "%1 \u00B7 🔌 liste yenilendi").arg(text);
    if (message.changes.empty()) return text;
    std::vector<slot_change> changes;
    for (const changed_slot& changed : message.changes) changes.push_back(changed.change);
    return text + QStringLiteral(" \u00B7 ") + changes_in_brief(changes);
}

QString changes_details(const status_message& message) {
    QStringList lines;
    for (const changed_slot& changed : message.changes) {
        lines << QStringLiteral("%1 \u2014 %2").arg(change_words(changed.change), changed.description);
    }
    return lines.isEmpty() ? QString() : Qt::convertFromPlainText(lines.join(QLatin1Char('\n')), Qt::WhiteSpaceNoWrap);
}
