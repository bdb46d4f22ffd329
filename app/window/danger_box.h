#pragma once
// The warning shown once per start when a restart would leave a kind of
// device without a working class: what is wrong, the recovery sheet, a button
// that copies the sheet and one that closes the box. Modal but never blocking
// its caller: it is shown, not executed.

#include <QDialog>

class QPushButton;

class DangerBox : public QDialog {
    Q_OBJECT

public:
    struct words {
        QString title;
        QString copy;   // the copy button's
        QString close;  // the close button's
    };
    DangerBox(const QString& text, const QString& sheet, const words& labels, QWidget* parent);

    QPushButton* copy_button = nullptr;
    QPushButton* close_button = nullptr;

signals:
    // The sheet went to the clipboard.
    void copied();
};
