#include "script_copy_menu.h"

#include <QMenu>

#include "interception.h"
#include "language/translation.h"

namespace {

QString text_of(const std::optional<std::u16string>& form) { return form ? QString::fromStdU16String(*form) : QString(); }
QString text_of(const std::optional<std::string>& form) {
    return form ? QString::fromStdString(*form) : QString();
}

struct script_entry {
    QString text;
    QString form;
    QString tooltip;
};

}  // namespace

void add_script_menu(QMenu& menu, int dev_id, const remapper_forms& forms,
                     const std::function<void(const QString&)>& copy) {
    const bool keyboard = interception::is_keyboard(dev_id);
    const script_entry entries[] = {
        {keyboard ? QStringLiteral("kanata: windows-interception-keyboard-hwids")
                  : QStringLiteral("kanata: windows-interception-mouse-hwids"),
         text_of(forms.kanata_option),
         translate("script_copy_menu", "kanata yapılandırmasının defcfg bölümüne yapıştırın: kanata bu cihazı yalnız bu "
                                       "bayt listesiyle tanır.")},
        {translate("script_copy_menu", "AutoHotInterception: kimlikten"), text_of(forms.ahi_handle_call),
         translate("script_copy_menu", "AutoHotkey v2 betiğinize yapıştırın: AutoHotInterception cihazın numarasını "
                                       "donanım kimliğinden bulur.")},
        {translate("script_copy_menu", "AutoHotInterception: VID/PID'den"), text_of(forms.ahi_vid_pid_call),
         translate("script_copy_menu", "AutoHotkey v2 betiğinize yapıştırın: AutoHotInterception cihazın numarasını VID "
                                       "ve PID'sinden bulur.")},
        {translate("script_copy_menu", "Interception numarası (1–20): %1").arg(dev_id + 1),
         forms.has_reply ? QString::number(forms.interception_id) : QString(),
         translate("script_copy_menu", "Interception sürücüsünün C arayüzünü ya da AutoHotInterception'ı kullanan betiğe "
                                       "cihaz numarası olarak yazın.")},
    };
    QMenu* scripts = menu.addMenu(translate("script_copy_menu", "📋 Betik için kopyala"));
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
