#include "script_copy_menu.h"

#include <QListWidget>
#include <QMenu>

#include "interception.h"
#include "remapper_forms/remapper_forms.h"

namespace {

// The item data of the reply read with 1,024 bytes: apart from the roles of the row's other uses.
constexpr int REPLY_1024_ROLE = Qt::UserRole + 0x100;

QString text_of(const std::optional<std::u16string>& form) {
    return form ? QString::fromStdU16String(*form) : QString();
}
QString text_of(const std::optional<std::string>& form) {
    return form ? QString::fromStdString(*form) : QString();
}

// The forms of the row's slot, among the slots of the row's list.
remapper_forms forms_of(const QListWidgetItem& row) {
    const QListWidget* list = row.listWidget();
    std::vector<device_entry> slots_of_the_list;
    std::size_t wanted = 0;
    for (int i = 0; list != nullptr && i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item == &row) wanted = slots_of_the_list.size();
        device_entry slot;
        slot.dev_id = item->data(Qt::UserRole).toInt();
        const QByteArray reply = item->data(REPLY_1024_ROLE).toByteArray();
        slot.reply_1024.assign(reply.begin(), reply.end());
        slots_of_the_list.push_back(std::move(slot));
    }
    if (slots_of_the_list.empty()) return {};
    return remapper_forms_of(slots_of_the_list)[wanted];
}

struct script_entry {
    QString text;
    QString form;
    QString tooltip;
};

}  // namespace

void hold_script_reply(QListWidgetItem& row, const device_entry& entry) {
    if (entry.reply_1024.empty()) return;
    row.setData(REPLY_1024_ROLE, QByteArray(reinterpret_cast<const char*>(entry.reply_1024.data()),
                                            static_cast<int>(entry.reply_1024.size())));
}

void add_script_menu(QMenu& menu, const QListWidgetItem& row, const std::function<void(const QString&)>& copy) {
    const int dev_id = row.data(Qt::UserRole).toInt();
    const bool keyboard = interception::is_keyboard(dev_id);
    const remapper_forms forms = forms_of(row);
    const script_entry entries[] = {
        {keyboard ? QStringLiteral("kanata: windows-interception-keyboard-hwids")
                  : QStringLiteral("kanata: windows-interception-mouse-hwids"),
         text_of(forms.kanata_option),
         QString::fromUtf8("kanata yapılandırmasının defcfg bölümüne yapıştırın: kanata bu cihazı yalnız bu "
                           "bayt listesiyle tanır.")},
        {QStringLiteral("AutoHotInterception: kimlikten"), text_of(forms.ahi_handle_call),
         QString::fromUtf8("AutoHotkey v2 betiğinize yapıştırın: AutoHotInterception cihazın numarasını donanım "
                           "kimliğinden bulur.")},
        {QStringLiteral("AutoHotInterception: VID/PID'den"), text_of(forms.ahi_vid_pid_call),
         QString::fromUtf8("AutoHotkey v2 betiğinize yapıştırın: AutoHotInterception cihazın numarasını VID ve "
                           "PID'sinden bulur.")},
        {QString::fromUtf8("Interception numarası (1\u201320): ") + QString::number(dev_id + 1),
         forms.has_reply ? QString::number(forms.interception_id) : QString(),
         QString::fromUtf8("Interception sürücüsünün C arayüzünü ya da AutoHotInterception'ı kullanan betiğe cihaz "
                           "numarası olarak yazın.")},
    };
    QMenu* scripts = menu.addMenu(QString::fromUtf8("\U0001F4CB Betik için kopyala"));
    scripts->setToolTipsVisible(true);
    for (const script_entry& entry : entries) {
        QAction* action = scripts->addAction(entry.text);
        action->setToolTip(entry.tooltip);
        action->setEnabled(!entry.form.isEmpty());
        if (!entry.form.isEmpty()) {
            QObject::connect(action, &QAction::triggered, scripts, [copy, form = entry.form] { copy(form); });
        }
    }
}
