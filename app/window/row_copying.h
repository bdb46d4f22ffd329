#pragma once
// Copying from a device list to the clipboard, so that a found slot's number
// or hardware ID goes into a script without typing it: a row's menu on a
// right click, with the forms for remappers in a submenu (script_copy_menu.h),
// and Ctrl+C for the current row's hardware ID.

#include <QObject>
#include <QString>

class QListWidget;
class QPoint;
class listed_slots;
struct device_entry;

class RowCopying : public QObject {
    Q_OBJECT

public:
    // Owned by the list, which shows the slots from `first_slot` on, one a
    // row; what each holds is read from `listed`. A disabled list, as during a
    // test, offers nothing.
    RowCopying(QListWidget* list, const listed_slots& listed, int first_slot);

signals:
    // The clipboard holds the text as it is; `shown` is it on one line, for the status line.
    void copied(const QString& shown);
    // The menu's last entry: watch the row's slot live.
    void watch_requested(int dev_id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    const listed_slots& listed_;
    int first_slot_;

    const device_entry* entry_of_row(int row) const;
    void offer_menu(const QPoint& at);
    void copy(const QString& text, const QString& shown);
};
