#include "danger_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

DangerBox::DangerBox(const QString& text, const QString& sheet, const words& labels, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(labels.title);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* icon = new QLabel;
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(text);
    message->setObjectName(QStringLiteral("DangerText"));
    message->setTextFormat(Qt::PlainText);  // the registry's names are never markup
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(message, 1);

    // Commands to type, as they are: fixed width, selectable, never wrapped.
    auto* steps = new QPlainTextEdit(sheet);
    steps->setObjectName(QStringLiteral("RecoverySheet"));
    steps->setReadOnly(true);
    steps->setLineWrapMode(QPlainTextEdit::NoWrap);
    steps->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    steps->setMinimumSize(760, 220);

    auto* buttons = new QDialogButtonBox;
    copy_button = buttons->addButton(labels.copy, QDialogButtonBox::ActionRole);
    close_button = buttons->addButton(labels.close, QDialogButtonBox::AcceptRole);
    close_button->setDefault(true);
    connect(copy_button, &QPushButton::clicked, this, [this, sheet] {
        QApplication::clipboard()->setText(sheet);
        emit copied();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(steps, 1);
    layout->addWidget(buttons);
}
