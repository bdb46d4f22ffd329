#include "device_finder_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "context/context.h"
#include "coverage/coverage_check.h"
#include "coverage/coverage_text.h"
#include "coverage/driver_health_reading.h"
#include "coverage/recovery_sheet.h"
#include "danger_box.h"
#include "device_change_watch.h"
#include "device_rows.h"
#include "driver_filters/driver_filters.h"
#include "monitor_window/monitor_window.h"
#include "row_copying.h"
#include "style.h"

namespace {

const QString TITLE = QStringLiteral("VORN - Mouse & Klavye Cihaz Tespiti");
const QString SUBTITLE = QString::fromUtf8("Listeden tahmin etme \u2192 Test ile dinleyip gerçek ID\u2019yi yakala.");
const QString COPIED = QString::fromUtf8("\U0001F4CB Kopyalandı: ");
const QString DEVICES_CHANGED = QString::fromUtf8("\U0001F50C Cihazlar değişti, liste yenilendi");
const QString REFRESHED_AFTER_TEST = QString::fromUtf8(" \u00B7 \U0001F50C liste yenilendi");
const QString LISTENING_STARTED = QString::fromUtf8("Dinleme başladı... (İşlem bitince otomatik seçilecek)");
const QString WATCHING = QString::fromUtf8("\U0001F441\uFE0F Canlı izleniyor: Device %1");
const QString WATCH_ENDED = QString::fromUtf8("\u23F9\uFE0F İzleme bitti: Device %1, %2 olay");
const QString WATCH_STOPPED = QString::fromUtf8("\u274C İzleme durdu: ");
const QString DO_NOT_RESTART = QString::fromUtf8("\u26D4 Yeniden başlatmayın");
const DangerBox::words DANGER_BOX = {DO_NOT_RESTART,
                                     QString::fromUtf8("\U0001F4CB Kurtarma adımlarını kopyala"),
                                     QStringLiteral("Tamam")};
const QString NOTES[] = {
    QString::fromUtf8("\u2022 Sol Tık Test: 1 sol tıkla \u2192 event üreten Device gerçek mouse olur."),
    QString::fromUtf8("\u2022 Klavye Test: 1 tuşa bas \u2192 event üreten Device gerçek klavye olur."),
    QString::fromUtf8("\u2022 (dup) normal: aynı fiziksel cihazın farklı HID arayüzleri olabilir."),
};

QPushButton* make_button(const QString& text, const char* object_name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(object_name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Never read as markup: the status line shows copied IDs and the driver's texts.
QLabel* plain_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* make_label(const QString& text, const char* object_name) {
    QLabel* label = plain_label(text);
    label->setObjectName(QString::fromLatin1(object_name));
    return label;
}

// A framed box of the bottom row, its contents stacked inside.
QVBoxLayout* make_box(QFrame*& frame, const char* object_name) {
    frame = new QFrame;
    frame->setObjectName(QString::fromLatin1(object_name));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    return layout;
}

QListWidget* make_device_list() {
    auto* list = new QListWidget;
    list->setWordWrap(true);
    return list;
}

QGroupBox* make_device_group(const QString& title, QListWidget* list, QPushButton* button) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(8);
    layout->addWidget(list, 1);
    layout->addWidget(button);
    return group;
}

}  // namespace

DeviceFinderWindow::DeviceFinderWindow() {
    setWindowTitle(TITLE);
    setMinimumSize(980, 640);
    const QIcon icon(QStringLiteral("vorn.ico"));
    if (!icon.availableSizes().isEmpty()) setWindowIcon(icon);  // missing or unreadable: no icon of its own

    auto* central = new QWidget;
    setCentralWidget(central);
    central->setStyleSheet(QString::fromLatin1(STYLE));
    auto* root = new QVBoxLayout(central);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(10);
    root->addWidget(build_header());
    root->addLayout(build_device_row(), 1);
    root->addLayout(build_bottom_row());
    status = make_label(QString::fromUtf8("Hazır."), "StatusLine");
    status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    root->addWidget(status);

    refresh_lists();
    _update_pick_box();
    connect(new DeviceChangeWatch(this), &DeviceChangeWatch::changed, this, &DeviceFinderWindow::on_devices_changed);
}

// After a close the worker is joined and the context's events are closed.
// A watch ends while this window can still take its report.
DeviceFinderWindow::~DeviceFinderWindow() {
    if (!driver_released_) {
        stop_watch();
        stop_detection();
    }
}

QWidget* DeviceFinderWindow::build_header() {
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("HeaderBar"));
    header->setFixedHeight(64);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(12);

    // The bar's fixed height holds both lines only without the layout's usual
    // gap; squeezed below its font's height, a label loses its descenders.
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    lbl_title = make_label(TITLE, "HeaderTitle");
    lbl_sub = make_label(SUBTITLE, "HeaderSub");
    for (QLabel* label : {lbl_title, lbl_sub}) label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titles->addWidget(lbl_title);
    titles->addWidget(lbl_sub);
    layout->addLayout(titles);
    layout->addStretch(1);

    btn_refresh = make_button(QString::fromUtf8("\U0001F504 Yenile"), "BlueBtn");
    connect(btn_refresh, &QPushButton::clicked, this, [this] { refresh_lists(); });
    layout->addWidget(btn_refresh);
    return header;
}

QLayout* DeviceFinderWindow::build_device_row() {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);

    kb_list = make_device_list();
    btn_kb = make_button(QString::fromUtf8("\u2328\uFE0F Klavye Test (1 tuşa bas)"), "BlueBtn");
    connect(btn_kb, &QPushButton::clicked, this, [this] { start_detect(QStringLiteral("keyboard")); });
    row->addWidget(make_device_group(QString::fromUtf8("\u2328\uFE0F Klavyeler"), kb_list, btn_kb), 1);

    ms_list = make_device_list();
    btn_ms = make_button(QString::fromUtf8("\U0001F5B1\uFE0F Sol Tık Test (1 kez tıkla)"), "GreenBtn");
    connect(btn_ms, &QPushButton::clicked, this, [this] { start_detect(QStringLiteral("mouse")); });
    row->addWidget(make_device_group(QString::fromUtf8("\U0001F5B1\uFE0F Mouse'lar"), ms_list, btn_ms), 1);

    for (auto* copying : {new RowCopying(kb_list, listed_, 0), new RowCopying(ms_list, listed_, MAX_KEYBOARD)}) {
        connect(copying, &RowCopying::copied, this, [this](const QString& shown) { show_status(COPIED + shown); });
        connect(copying, &RowCopying::watch_requested, this, &DeviceFinderWindow::start_watch);
    }
    return row;
}

QLayout* DeviceFinderWindow::build_bottom_row() {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(build_notes(), 2);
    row->addWidget(build_pick_box(), 1);
    return row;
}

QWidget* DeviceFinderWindow::build_notes() {
    QFrame* notes = nullptr;
    QVBoxLayout* layout = make_box(notes, "NotesFrame");
    layout->addWidget(make_label(QString::fromUtf8("\U0001F4DD Kullanım Notları"), "NotesTitle"));
    for (const QString& note : NOTES) {
        QLabel* line = plain_label(note);
        line->setWordWrap(true);
        line->setStyleSheet(QStringLiteral("color:#ddd;"));
        layout->addWidget(line);
    }
    return notes;
}

QWidget* DeviceFinderWindow::build_pick_box() {
    QFrame* pick = nullptr;
    QVBoxLayout* layout = make_box(pick, "PickFrame");
    layout->addWidget(make_label(QString::fromUtf8("\u2705 Seçili Cihazlar"), "PickTitle"));
    lbl_pick_kb = make_label(QString::fromUtf8("Klavye: \u2014"), "PickLine");
    lbl_pick_kb->setWordWrap(true);
    lbl_pick_ms = make_label(QString::fromUtf8("Mouse : \u2014"), "PickLine");
    lbl_pick_ms->setWordWrap(true);
    layout->addWidget(lbl_pick_kb);
    layout->addWidget(lbl_pick_ms);
    layout->addStretch(1);
    return pick;
}

void DeviceFinderWindow::_update_pick_box() {
    const auto line = [](const char* prefix, const std::optional<int>& selected) {
        return QString::fromLatin1(prefix) +
               (selected ? QStringLiteral("Device %1").arg(*selected) : QString::fromUtf8("\u2014"));
    };
    lbl_pick_kb->setText(line("Klavye: ", selected_keyboard_id));
    lbl_pick_ms->setText(line("Mouse : ", selected_mouse_id));
}

void DeviceFinderWindow::set_busy(bool busy) {
    for (QWidget* control : std::initializer_list<QWidget*>{btn_refresh, btn_kb, btn_ms, kb_list, ms_list}) {
        control->setEnabled(!busy);
    }
}

void DeviceFinderWindow::refresh_lists() {
    if (driver_released_) return;
    auto found = enumerate_devices();
    show_entries(*kb_list, listed_.keyboards(), found.first);
    show_entries(*ms_list, listed_.mice(), found.second);
    listed_.take(std::move(found));
    mark_remembered(kb_list, selected_keyboard_id);
    mark_remembered(ms_list, selected_mouse_id);
    const coverage_findings findings = check_coverage(listed_.keyboards(), listed_.mice());
    const driver_health health = read_driver_health();
    const std::optional<recovery_sheet> sheet = recovery_sheet_of(health);
    const QString recovery = sheet ? QString::fromStdString(recovery_text(*sheet)) : QString();
    QStringList warnings;
    QStringList details;
    for (const std::string& said : {health_summary(health), findings_summary(findings)}) {
        if (!said.empty()) warnings << QString::fromStdString(said);
    }
    for (const QString& said : {QString::fromStdString(health_details(health)), recovery,
                                QString::fromStdString(findings_details(findings))}) {
        if (!said.isEmpty()) details << said;
    }
    coverage_warning_ = (sheet ? QString::fromUtf8(" \u2014 ") + DO_NOT_RESTART : QString()) +
                        (warnings.isEmpty() ? QString()
                                            : QString::fromUtf8(" \u2014 \u26A0\uFE0F ") + warnings.join(QStringLiteral(", ")));
    coverage_details_ = details.isEmpty() ? QString()
                                          : Qt::convertFromPlainText(details.join(QStringLiteral("\n\n")),
                                                                     Qt::WhiteSpaceNoWrap);
    if (sheet && !danger_told_) {
        danger_told_ = true;
        // Once the event loop runs: after the window is shown, before it is used.
        const QString text = QString::fromStdString(health_details(health));
        QTimer::singleShot(0, this, [this, text, recovery] { (new DangerBox(text, recovery, DANGER_BOX, this))->show(); });
    }
    show_status_with_warning(QString::fromUtf8("Hazır. Taranan: %1 klavye, %2 mouse")
                                 .arg(listed_.keyboards().size())
                                 .arg(listed_.mice().size()));
    _update_pick_box();
}

// A refresh leaves no row current but a remembered selection's, as a list
// made afresh would; a list that is so already is left alone.
void DeviceFinderWindow::mark_remembered(QListWidget* lst, const std::optional<int>& dev_id) {
    const QListWidgetItem* current = lst->currentItem();
    const bool as_wanted = dev_id ? current != nullptr && current->data(Qt::UserRole).toInt() == *dev_id &&
                                        lst->selectionModel()->selectedIndexes() == QModelIndexList{lst->currentIndex()}
                                  : current == nullptr && !lst->selectionModel()->hasSelection();
    if (!as_wanted) {
        lst->setCurrentItem(nullptr);
        lst->clearSelection();
    }
    if (dev_id) _highlight(lst, *dev_id);
}

// The tooltip is set only when it changes: each setting is an event to the label.
void DeviceFinderWindow::show_status(const QString& text) {
    status->setText(text);
    if (!status->toolTip().isEmpty()) status->setToolTip(QString());
}

void DeviceFinderWindow::show_status_with_warning(const QString& text) {
    status->setText(text + coverage_warning_);
    if (status->toolTip() != coverage_details_) status->setToolTip(coverage_details_);
}

bool DeviceFinderWindow::listening() const { return (det_thread && det_thread->isRunning()) || monitor; }

void DeviceFinderWindow::start_detect(const QString& mode) {
    if (driver_released_ || listening()) return;
    set_busy(true);
    show_status(LISTENING_STARTED);
    if (det_thread) det_thread->wait();  // not running, but maybe still winding down
    det_thread = std::make_unique<DetectThread>(mode);
    connect(det_thread.get(), &DetectThread::info, this, &DeviceFinderWindow::show_status);
    connect(det_thread.get(), &DetectThread::detected, this, &DeviceFinderWindow::on_detected);
    connect(det_thread.get(), &QThread::finished, this,
            [this, worker = QPointer<DetectThread>(det_thread.get())] { on_worker_finished(worker); });
    det_thread->start();
}

// A worker replaced since it ended (its finished was still queued) must not
// unlock the window while the one after it listens. finished comes while the
// thread still winds down: the GUI thread may use the driver again, and the
// worker may be released, only once that thread is gone.
void DeviceFinderWindow::on_worker_finished(const DetectThread* worker) {
    if (worker != det_thread.get()) return;
    det_thread->wait();
    set_busy(false);
    if (refresh_after_test_) on_devices_changed();
}

// While a test listens or a watch runs the context is theirs: the refresh
// waits for its end, and the result stays in front. After the close the
// context is nobody's: a finished still queued, or a quiet time ending,
// refreshes nothing.
void DeviceFinderWindow::on_devices_changed() {
    if (driver_released_) return;
    const bool after_test = refresh_after_test_;
    refresh_after_test_ = listening();
    if (refresh_after_test_) return;
    const QString result = status->text();
    refresh_lists();
    show_status_with_warning(after_test ? result + REFRESHED_AFTER_TEST : DEVICES_CHANGED);
}

void DeviceFinderWindow::start_watch(int dev_id) {
    if (listening() || driver_released_ || interception::is_invalid(dev_id)) return;
    set_busy(true);
    show_status(WATCHING.arg(dev_id));
    monitor = new MonitorWindow(dev_id, this);
    // A window of its own: the central widget's style stops short of it.
    monitor->setStyleSheet(QString::fromLatin1(STYLE) + QString::fromLatin1(MONITOR_STYLE));
    monitor->setAttribute(Qt::WA_DeleteOnClose);
    connect(monitor, &MonitorWindow::watch_ended, this, &DeviceFinderWindow::on_watch_ended);
    monitor->show();
}

// The monitor window stays open after a failure, showing it; the watch is over either way.
// Queued, as a worker's finished is: a watch ended by the window's close refreshes nothing.
void DeviceFinderWindow::on_watch_ended(int dev_id, quint64 seen, const QString& failure) {
    monitor = nullptr;
    set_busy(false);
    show_status(failure.isEmpty() ? WATCH_ENDED.arg(dev_id).arg(seen) : WATCH_STOPPED + failure);
    if (refresh_after_test_) QMetaObject::invokeMethod(this, &DeviceFinderWindow::on_devices_changed, Qt::QueuedConnection);
}

void DeviceFinderWindow::stop_watch() {
    if (!monitor) return;
    MonitorWindow* watching = monitor;
    watching->end_watch();
    watching->close();
}

void DeviceFinderWindow::on_detected(const QString& mode, int dev_id) {
    if (mode == QLatin1String("keyboard")) {
        selected_keyboard_id = dev_id;
        _highlight(kb_list, dev_id);
        show_status(QString::fromUtf8("\u2705 Gerçek Klavye bulundu: Device %1").arg(dev_id));
    } else {
        selected_mouse_id = dev_id;
        _highlight(ms_list, dev_id);
        show_status(QString::fromUtf8("\u2705 Gerçek Mouse bulundu: Device %1").arg(dev_id));
    }
    _update_pick_box();
}

void DeviceFinderWindow::_highlight(QListWidget* lst, int dev_id) {
    for (int row = 0; row < lst->count(); ++row) {
        QListWidgetItem* item = lst->item(row);
        if (item->data(Qt::UserRole).toInt() == dev_id) {
            lst->setCurrentRow(row);
            lst->scrollToItem(item);
            return;
        }
    }
}

// A listening worker blocks in the context's wait, without a time limit, on
// the slots' events; closing their handles under it is not allowed. So the
// close wakes it through the context's own wake event: no stroke is faked and
// nothing polls. The wait reports slots holding strokes before the wake event,
// so the close asks for an interruption too, which the worker reads after each
// stroke: a slot that never runs dry cannot keep it listening. The worker then
// clears the filters, passes on what is held and returns, and only after
// joining it does the GUI thread touch the driver again.
void DeviceFinderWindow::stop_detection() {
    if (!det_thread) return;
    det_thread->requestInterruption();
    context->interrupt_wait();  // harmless for a worker that has ended already
    det_thread->wait();
}

// The input is given back before any window goes: hiding one may wait on
// the window system (two seconds under Wine without a window manager).
void DeviceFinderWindow::closeEvent(QCloseEvent* event) {
    if (!driver_released_ && context) {
        const QPointer<MonitorWindow> watching = monitor;
        if (watching) watching->end_watch();
        stop_detection();
        clear_filters_and_pass_on_held();  // held under a filter the driver would not clear before
        try {
            context->_destroy_context();
        } catch (...) {
        }
        driver_released_ = true;
        if (watching) watching->close();
    }
    event->accept();
}
