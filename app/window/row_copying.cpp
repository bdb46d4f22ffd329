#include "row_copying.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>

#include "inventory/shown_text.h"
#include "listed_slots.h"
#include "script_copy_menu.h"

namespace {

// Control characters as blanks: a tab or a line separator in an ID must not break the status line.
QString on_one_line(const QString& text) { return QString::fromStdU16String(shown_text(text.toStdU16String())); }

QString first_hardware_id(const device_entry& entry) {
    return entry.hardware_ids.empty() ? QString() : QString::fromStdU16String(entry.hardware_ids.front());
}

}  // namespace

RowCopying::RowCopying(QListWidget* list, const listed_slots& listed, int first_slot)
    : QObject(list), list_(list), listed_(listed), first_slot_(first_slot) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QListWidget::customContextMenuRequested, this, &RowCopying::offer_menu);
    // Qt's own Ctrl+C copies the row's text; here it copies its hardware ID.
    list->installEventFilter(this);
}

const device_entry* RowCopying::entry_of_row(int row) const {
    return row < 0 ? nullptr : listed_.entry(first_slot_ + row);
}

bool RowCopying::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        return false;
    }
    const device_entry* entry = entry_of_row(list_->currentRow());
    const QString id = entry == nullptr ? QString() : first_hardware_id(*entry);
    if (!id.isEmpty()) copy(id, on_one_line(id));
    return true;
}

void RowCopying::offer_menu(const QPoint& at) {
    const QListWidgetItem* row = list_->itemAt(at);
    if (row == nullptr || !list_->isEnabled()) return;
    const device_entry* entry = entry_of_row(list_->row(row));
    const remapper_forms* forms = entry == nullptr ? nullptr : listed_.forms(entry->dev_id);
    if (forms == nullptr) return;
    const int dev_id = entry->dev_id;
    const QString id = first_hardware_id(*entry);
    const QString number = QString::number(dev_id);
    const QString label = QString::fromStdU16String(entry->text);
    // As --list prints a row: its three lines joined.
    const QString label_line = on_one_line(QString(label).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
    auto* menu = new QMenu(list_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy_id = menu->addAction(tr("📋 Donanım kimliğini kopyala"), this,
                                       [this, id] { copy(id, on_one_line(id)); });
    copy_id->setEnabled(!id.isEmpty());
    menu->addAction(tr("📋 Cihaz numarasını kopyala"), this,
                    [this, number] { copy(number, number); });
    menu->addAction(tr("📋 Satırı kopyala"), this,
                    [this, label, label_line] { copy(label, label_line); });
    menu->addSeparator();
    add_script_menu(*menu, dev_id, *forms, [this](const QString& text) { copy(text, on_one_line(text)); });
    menu->addSeparator();
    QAction* watch = menu->addAction(tr("👁\uFE0F Canlı izle"), this,
                                     [this, dev_id] { emit watch_requested(dev_id); });
    watch->setEnabled(!id.isEmpty());  // an empty slot sends nothing
    menu->popup(list_->viewport()->mapToGlobal(at));
}

void RowCopying::copy(const QString& text, const QString& shown) {
    QApplication::clipboard()->setText(text);
    emit copied(shown);
}
