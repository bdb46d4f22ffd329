#pragma once
// Copying from a device list to the clipboard, so that a found slot's number
// or hardware ID goes into a script without typing it: a row's menu on a
// right click, with the forms for remappers in a submenu (script_copy_menu.h),
// and Ctrl+C for the current row's hardware ID.

#include <QObject>
#include <QString>

class QListWidget;
class QPoint;

class RowCopying : public QObject {
    Q_OBJECT

public:
    // The item data that holds the slot's first hardware ID; none on an empty slot.
    static constexpr int FIRST_HARDWARE_ID_ROLE = Qt::UserRole + 1;

    // Owned by the list. A disabled list, as during a test, offers nothing.
    explicit RowCopying(QListWidget* list);

signals:
    void copied(const QString& text);
    // The menu's last entry: watch the row's slot live.
    void watch_requested(int dev_id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;

    void offer_menu(const QPoint& at);
    void copy(const QString& text);
};
