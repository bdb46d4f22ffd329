#include "row_copying.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>

#include "script_copy_menu.h"

RowCopying::RowCopying(QListWidget* list) : QObject(list), list_(list) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QListWidget::customContextMenuRequested, this, &RowCopying::offer_menu);
    // Qt's own Ctrl+C copies the row's text; here it copies its hardware ID.
    list->installEventFilter(this);
}

bool RowCopying::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        return false;
    }
    const QListWidgetItem* row = list_->currentItem();
    const QString id = row == nullptr ? QString() : row->data(FIRST_HARDWARE_ID_ROLE).toString();
    if (!id.isEmpty()) copy(id);
    return true;
}

void RowCopying::offer_menu(const QPoint& at) {
    const QListWidgetItem* row = list_->itemAt(at);
    if (row == nullptr || !list_->isEnabled()) return;
    const QString id = row->data(FIRST_HARDWARE_ID_ROLE).toString();
    const QString number = QString::number(row->data(Qt::UserRole).toInt());
    const QString label = row->text();
    auto* menu = new QMenu(list_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy_id = menu->addAction(QString::fromUtf8("\U0001F4CB Donanım kimliğini kopyala"), this,
                                       [this, id] { copy(id); });
    copy_id->setEnabled(!id.isEmpty());
    menu->addAction(QString::fromUtf8("\U0001F4CB Cihaz numarasını kopyala"), this, [this, number] { copy(number); });
    menu->addAction(QString::fromUtf8("\U0001F4CB Satırı kopyala"), this, [this, label] { copy(label); });
    menu->addSeparator();
    add_script_menu(*menu, *row, [this](const QString& text) { copy(text); });
    menu->addSeparator();
    const int dev_id = row->data(Qt::UserRole).toInt();
    QAction* watch = menu->addAction(QString::fromUtf8("\U0001F441\uFE0F Canlı izle"), this,
                                     [this, dev_id] { emit watch_requested(dev_id); });
    watch->setEnabled(!id.isEmpty());  // an empty slot sends nothing
    menu->popup(list_->viewport()->mapToGlobal(at));
}

void RowCopying::copy(const QString& text) {
    QApplication::clipboard()->setText(text);
    emit copied(text);
}
