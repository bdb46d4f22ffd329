#include "script_copy_menu.h"

#include <QListWidgetItem>
#include <QMenu>

#include "interception.h"

namespace {

// Item data of the forms: apart from the roles that the row's other uses take.
enum script_form_role : int {
    KANATA_OPTION_ROLE = Qt::UserRole + 0x100,
    AHI_HANDLE_CALL_ROLE,
    AHI_VID_PID_CALL_ROLE,
    INTERCEPTION_ID_ROLE,
};

QString from_utf16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

void hold(QListWidgetItem& row, int role, const std::optional<QString>& text) {
    if (text) row.setData(role, *text);
}

struct script_entry {
    QString text;
    int role;
    QString tooltip;
};

}  // namespace

void hold_script_forms(QListWidgetItem& row, const remapper_forms& forms) {
    if (!forms.has_reply) return;
    hold(row, KANATA_OPTION_ROLE,
         forms.kanata_option ? std::optional(QString::fromStdString(*forms.kanata_option)) : std::nullopt);
    hold(row, AHI_HANDLE_CALL_ROLE,
         forms.ahi_handle_call ? std::optional(from_utf16(*forms.ahi_handle_call)) : std::nullopt);
    hold(row, AHI_VID_PID_CALL_ROLE,
         forms.ahi_vid_pid_call ? std::optional(from_utf16(*forms.ahi_vid_pid_call)) : std::nullopt);
    hold(row, INTERCEPTION_ID_ROLE, QString::number(forms.interception_id));
}

void add_script_menu(QMenu& menu, const QListWidgetItem& row, const std::function<void(const QString&)>& copy) {
    const int dev_id = row.data(Qt::UserRole).toInt();
    const bool keyboard = interception::is_keyboard(dev_id);
    const script_entry entries[] = {
        {keyboard ? QStringLiteral("kanata: windows-interception-keyboard-hwids")
                  : QStringLiteral("kanata: windows-interception-mouse-hwids"),
         KANATA_OPTION_ROLE,
         QString::fromUtf8("kanata yapılandırmasının defcfg bölümüne yapıştırın: kanata bu cihazı yalnız bu "
                           "bayt listesiyle tanır.")},
        {QStringLiteral("AutoHotInterception: kimlikten"), AHI_HANDLE_CALL_ROLE,
         QString::fromUtf8("AutoHotkey v2 betiğinize yapıştırın: AutoHotInterception cihazın numarasını donanım "
                           "kimliğinden bulur.")},
        {QStringLiteral("AutoHotInterception: VID/PID'den"), AHI_VID_PID_CALL_ROLE,
         QString::fromUtf8("AutoHotkey v2 betiğinize yapıştırın: AutoHotInterception cihazın numarasını VID ve "
                           "PID'sinden bulur.")},
        {QString::fromUtf8("Interception numarası (1\u201320): ") + QString::number(dev_id + 1), INTERCEPTION_ID_ROLE,
         QString::fromUtf8("Interception sürücüsünün C arayüzünü ya da AutoHotInterception'ı kullanan betiğe cihaz "
                           "numarası olarak yazın.")},
    };
    QMenu* scripts = menu.addMenu(QString::fromUtf8("\U0001F4CB Betik için kopyala"));
    scripts->setToolTipsVisible(true);
    for (const script_entry& entry : entries) {
        const QString form = row.data(entry.role).toString();
        QAction* action = scripts->addAction(entry.text);
        action->setToolTip(entry.tooltip);
        action->setEnabled(!form.isEmpty());
        if (!form.isEmpty()) QObject::connect(action, &QAction::triggered, scripts, [copy, form] { copy(form); });
    }
}
