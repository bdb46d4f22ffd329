#include "monitor_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "monitor/stroke_fields.h"
#include "monitor_rows.h"

namespace {

constexpr int TAKE_INTERVAL_MS = 33;  // about 30 times a second
constexpr int ROW_HEIGHT = 22;
constexpr int COLUMN_WIDTHS[CELL_COUNT] = {80, 80, 70, 170, 160, 210, 100, 90};

QPushButton* make_button(const char* object_name) {
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(object_name));
    return button;
}

}  // namespace

MonitorWindow::MonitorWindow(int dev_id, QWidget* parent)
    : QWidget(parent, Qt::Window), dev_id(dev_id), session_(std::make_unique<watch_session>(std::vector<int>{dev_id})) {
    resize(980, 520);
    auto* layout = new QVBoxLayout(this);

    rows = new MonitorRows(this);
    view = new QTableView;
    view->setObjectName(QStringLiteral("MonitorRows"));
    view->setModel(rows);
    view->setWordWrap(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    // Fixed heights and widths: no row is measured, whatever comes.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
    for (int column = 0; column < CELL_COUNT; ++column) view->setColumnWidth(column, COLUMN_WIDTHS[column]);
    view->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(view, 1);

    state = new QLabel;
    state->setObjectName(QStringLiteral("MonitorState"));
    state->setTextFormat(Qt::PlainText);
    layout->addWidget(state);

    auto* buttons = new QHBoxLayout;
    btn_clear = make_button("MonitorClear");
    btn_copy = make_button("MonitorCopy");
    connect(btn_clear, &QPushButton::clicked, rows, &MonitorRows::clear);
    connect(btn_copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(rows->text()); });
    buttons->addStretch(1);
    buttons->addWidget(btn_clear);
    buttons->addWidget(btn_copy);
    layout->addLayout(buttons);
    retranslate();

    connect(&take_timer_, &QTimer::timeout, this, [this] {
        show_new_strokes();
        if (session_->ended()) end_watch();  // a failure ended it
    });
    session_->start();
    take_timer_.start(TAKE_INTERVAL_MS);
}

MonitorWindow::~MonitorWindow() { end_watch(); }

// A loss shows as a row of its own where it happened: after the strokes before it.
void MonitorWindow::show_new_strokes() {
    const QScrollBar* scroll = view->verticalScrollBar();
    const bool at_bottom = scroll->value() == scroll->maximum();
    bool added = false;
    std::vector<decoded_stroke> strokes;
    session_->strokes().take(
        [&](const watched_stroke& stroke) {
            strokes.push_back(decode(stroke));
            return true;
        },
        [&](std::uint64_t dropped) {
            rows->add(strokes, dropped);
            strokes.clear();
            added = true;
            return true;
        });
    if (!strokes.empty()) {
        rows->add(strokes, 0);
        added = true;
    }
    if (added && at_bottom) view->scrollToBottom();
}

void MonitorWindow::end_watch() {
    if (ended_) return;
    ended_ = true;
    take_timer_.stop();
    session_->stop();
    show_new_strokes();
    const std::optional<driver_failure> failed = session_->failure();
    failure_ = failed ? QString::fromUtf8(driver_failure_text(*failed)) : QString();
    retranslate();
    emit watch_ended(dev_id, session_->seen(), failure_);
}

void MonitorWindow::closeEvent(QCloseEvent* event) {
    end_watch();
    event->accept();
}

void MonitorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void MonitorWindow::retranslate() {
    setWindowTitle(tr("Canlı izleme \u2014 Device %1").arg(dev_id));
    btn_clear->setText(tr("🧹 Temizle"));
    btn_copy->setText(tr("📋 Kopyala"));
    state->setText(failure_.isEmpty() ? QString() : tr("\u274C İzleme durdu: %1").arg(failure_));
    rows->retranslate();
}
