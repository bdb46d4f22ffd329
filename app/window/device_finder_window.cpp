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
#include "coverage/driver_health_reading.h"
#include "coverage/recovery_sheet.h"
#include "coverage_words/coverage_words.h"
#include "danger_box.h"
#include "device_changes/device_change_watch.h"
#include "device_changes/slot_change_words.h"
#include "device_rows.h"
#include "driver_filters/driver_filters.h"
#include "inventory/shown_text.h"
#include "language/language_settings.h"
#include "language/translation.h"
#include "monitor_window/monitor_window.h"
#include "row_copying.h"
#include "style.h"

namespace {

QPushButton* make_button(const char* object_name) {
    auto* button = new QPushButton;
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

QGroupBox* make_device_group(QListWidget* list, QPushButton* button) {
    auto* group = new QGroupBox;
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(8);
    layout->addWidget(list, 1);
    layout->addWidget(button);
    return group;
}

}  // namespace

DeviceFinderWindow::DeviceFinderWindow() : settings_folder(program_folder()) {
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
    status = make_label(QString(), "StatusLine");
    status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    root->addWidget(status);
    retranslate();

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
    lbl_title = make_label(QString(), "HeaderTitle");
    lbl_sub = make_label(QString(), "HeaderSub");
    for (QLabel* label : {lbl_title, lbl_sub}) label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titles->addWidget(lbl_title);
    titles->addWidget(lbl_sub);
    layout->addLayout(titles);
    layout->addStretch(1);

    btn_language = make_button("BlueBtn");
    connect(btn_language, &QPushButton::clicked, this, &DeviceFinderWindow::switch_language);
    layout->addWidget(btn_language);
    btn_refresh = make_button("BlueBtn");
    connect(btn_refresh, &QPushButton::clicked, this, [this] { refresh_lists(); });
    layout->addWidget(btn_refresh);
    return header;
}

QLayout* DeviceFinderWindow::build_device_row() {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);

    kb_list = make_device_list();
    btn_kb = make_button("BlueBtn");
    connect(btn_kb, &QPushButton::clicked, this, [this] { start_detect(QStringLiteral("keyboard")); });
    kb_group_ = make_device_group(kb_list, btn_kb);
    row->addWidget(kb_group_, 1);

    ms_list = make_device_list();
    btn_ms = make_button("GreenBtn");
    connect(btn_ms, &QPushButton::clicked, this, [this] { start_detect(QStringLiteral("mouse")); });
    ms_group_ = make_device_group(ms_list, btn_ms);
    row->addWidget(ms_group_, 1);

    for (auto* copying : {new RowCopying(kb_list, listed_, 0), new RowCopying(ms_list, listed_, MAX_KEYBOARD)}) {
        connect(copying, &RowCopying::copied, this,
                [this](const QString& shown) { show_status(status_message::of(status_message::kind::copied, {shown})); });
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
    notes_title_ = make_label(QString(), "NotesTitle");
    layout->addWidget(notes_title_);
    for (int note = 0; note < 3; ++note) {
        QLabel* line = plain_label(QString());
        line->setWordWrap(true);
        line->setStyleSheet(QStringLiteral("color:#ddd;"));
        layout->addWidget(line);
        notes_.push_back(line);
    }
    return notes;
}

QWidget* DeviceFinderWindow::build_pick_box() {
    QFrame* pick = nullptr;
    QVBoxLayout* layout = make_box(pick, "PickFrame");
    pick_title_ = make_label(QString(), "PickTitle");
    layout->addWidget(pick_title_);
    lbl_pick_kb = make_label(QString(), "PickLine");
    lbl_pick_kb->setWordWrap(true);
    lbl_pick_ms = make_label(QString(), "PickLine");
    lbl_pick_ms->setWordWrap(true);
    layout->addWidget(lbl_pick_kb);
    layout->addWidget(lbl_pick_ms);
    layout->addStretch(1);
    return pick;
}

void DeviceFinderWindow::_update_pick_box() {
    const auto selected = [](const std::optional<int>& dev_id) {
        return dev_id ? QStringLiteral("Device %1").arg(*dev_id) : QStringLiteral("\u2014");
    };
    // The prefixes are as long in each language: the two lines line up in the fixed-width font.
    lbl_pick_kb->setText(tr("Klavye: %1").arg(selected(selected_keyboard_id)));
    lbl_pick_ms->setText(tr("Mouse : %1").arg(selected(selected_mouse_id)));
}

void DeviceFinderWindow::set_busy(bool busy) {
    for (QWidget* control : std::initializer_list<QWidget*>{btn_refresh, btn_kb, btn_ms, kb_list, ms_list}) {
        control->setEnabled(!busy);
    }
}

void DeviceFinderWindow::refresh_lists() {
    if (driver_released_) return;
    auto found = enumerate_devices();
    changes_ = follow_devices(found);
    show_entries(*kb_list, listed_.keyboards(), found.first);
    show_entries(*ms_list, listed_.mice(), found.second);
    listed_.take(std::move(found));
    mark_remembered(kb_list, selected_keyboard_id);
    mark_remembered(ms_list, selected_mouse_id);
    numbers_seen_.take(slots_in_use(listed_.keyboards(), listed_.mice()));
    findings_ = check_coverage(listed_.keyboards(), listed_.mice());
    health_ = read_driver_health();
    const std::optional<recovery_sheet> sheet = recovery_sheet_of(health_);
    if (sheet && !danger_told_) {
        danger_told_ = true;
        // Once the event loop runs: after the window is shown, before it is used.
        const QString text = health_details(health_);
        const QString recovery = recovery_text(*sheet);
        const DangerBox::words words{tr("⛔ Yeniden başlatmayın"), tr("📋 Kurtarma adımlarını kopyala"), tr("Tamam")};
        QTimer::singleShot(0, this, [this, text, recovery, words] { (new DangerBox(text, recovery, words, this))->show(); });
    }
    show_status_with_warning(status_message::of(
        status_message::kind::refreshed,
        {QString::number(listed_.keyboards().size()), QString::number(listed_.mice().size())}));
    _update_pick_box();
}

namespace {

QString description_of(const device_entry* entry) {
    return entry != nullptr && entry->description ? QString::fromStdU16String(shown_text(*entry->description))
                                                  : QStringLiteral("?");
}

const device_entry* entry_of(const std::vector<device_entry>& entries, int slot) {
    for (const device_entry& entry : entries) {
        if (entry.dev_id == slot) return &entry;
    }
    return nullptr;
}

}  // namespace

// A slot number that now names another device, or none, is no selection:
// the selected keyboard and mouse go where their devices went.
std::vector<changed_slot> DeviceFinderWindow::follow_devices(
    const std::pair<std::vector<device_entry>, std::vector<device_entry>>& found) {
    const std::vector<slot_change> changes =
        match_slots(slots_in_use(listed_.keyboards(), listed_.mice()), slots_in_use(found.first, found.second));
    std::vector<changed_slot> described;
    for (const slot_change& change : changes) {
        const device_entry* device =
            change.now ? entry_of(interception::is_keyboard(*change.now) ? found.first : found.second, *change.now)
                       : listed_.entry(*change.before);
        described.push_back({change, description_of(device)});
    }
    for (std::optional<int>* selected : {&selected_keyboard_id, &selected_mouse_id}) {
        if (*selected) *selected = followed(**selected, changes);
    }
    return described;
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

QString DeviceFinderWindow::coverage_warning() const {
    QStringList warnings;
    for (const QString& said : {health_summary(health_), findings_summary(findings_)}) {
        if (!said.isEmpty()) warnings << said;
    }
    const bool danger = recovery_sheet_of(health_).has_value();
    QString warning = (danger ? QStringLiteral(" \u2014 ") + tr("\u26D4 Yeniden başlatmayın") : QString()) +
                      (warnings.isEmpty() ? QString()
                                          : QStringLiteral(" \u2014 \u26A0\uFE0F ") + warnings.join(QStringLiteral(", ")));
    for (const device_kind kind : {device_kind::keyboard, device_kind::mouse}) {
        const QString numbers = numbers_warning(kind, numbers_seen_.left().of(kind));
        if (!numbers.isEmpty()) warning += QStringLiteral(" \u2014 ") + numbers;
    }
    return warning;
}

bool DeviceFinderWindow::numbers_run_out() const {
    for (const device_kind kind : {device_kind::keyboard, device_kind::mouse}) {
        if (!numbers_warning(kind, numbers_seen_.left().of(kind)).isEmpty()) return true;
    }
    return false;
}

QString DeviceFinderWindow::coverage_details() const {
    const std::optional<recovery_sheet> sheet = recovery_sheet_of(health_);
    QStringList details;
    for (const QString& said : {health_details(health_), sheet ? recovery_text(*sheet) : QString(), findings_details(findings_)}) {
        if (!said.isEmpty()) details << said;
    }
    const QString found = details.isEmpty() ? QString()
                                            : Qt::convertFromPlainText(details.join(QStringLiteral("\n\n")),
                                                                       Qt::WhiteSpaceNoWrap);
    const QString explanation = numbers_run_out() ? Qt::convertFromPlainText(numbers_explanation(), Qt::WhiteSpaceNormal)
                                                  : QString();
    return changes_details(status_message_) + found + explanation;
}

void DeviceFinderWindow::show_status(const status_message& message) {
    status_message_ = message;
    status_warns_ = false;
    write_status();
}

void DeviceFinderWindow::show_status_with_warning(const status_message& message) {
    status_message_ = message;
    status_warns_ = true;
    write_status();
}

// The tooltip is set only when it changes: each setting is an event to the label.
void DeviceFinderWindow::write_status() {
    const QString text = status_text(status_message_);
    if (!status_warns_) {
        status->setText(text);
        if (!status->toolTip().isEmpty()) status->setToolTip(QString());
        return;
    }
    status->setText(text + coverage_warning());
    const QString details = coverage_details();
    if (status->toolTip() != details) status->setToolTip(details);
}

bool DeviceFinderWindow::listening() const { return (det_thread && det_thread->isRunning()) || monitor; }

void DeviceFinderWindow::start_detect(const QString& mode) {
    if (driver_released_ || listening()) return;
    set_busy(true);
    show_status(status_message::of(status_message::kind::listening_started));
    if (det_thread) det_thread->wait();  // not running, but maybe still winding down
    det_thread = std::make_unique<DetectThread>(mode);
    connect(det_thread.get(), &DetectThread::info, this, [this](DetectThread::news news, const QString& driver_text) {
        show_status(status_message::of(news, driver_text));
    });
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
    if (refresh_after_test_) on_devices_changed(false);
}

// While a test listens or a watch runs the context is theirs: the refresh
// waits for its end, and the result stays in front. After the close the
// context is nobody's: a finished still queued, or a quiet time ending,
// refreshes nothing.
void DeviceFinderWindow::on_devices_changed(bool after_wake) {
    if (driver_released_) return;
    const bool after_test = refresh_after_test_;
    woke_meanwhile_ = woke_meanwhile_ || after_wake;
    refresh_after_test_ = listening();
    if (refresh_after_test_) return;
    status_message result = status_message_;
    result.list_refreshed = true;
    refresh_lists();
    status_message said = after_test      ? result
                          : woke_meanwhile_ ? status_message::of(status_message::kind::woke)
                                            : status_message::of(status_message::kind::devices_changed);
    woke_meanwhile_ = false;
    said.changes = changes_;
    show_status_with_warning(said);
}

void DeviceFinderWindow::start_watch(int dev_id) {
    if (listening() || driver_released_ || interception::is_invalid(dev_id)) return;
    set_busy(true);
    show_status(status_message::of(status_message::kind::watching, {QString::number(dev_id)}));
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
    show_status(failure.isEmpty() ? status_message::of(status_message::kind::watch_ended,
                                                       {QString::number(dev_id), QString::number(seen)})
                                  : status_message::of(status_message::kind::watch_stopped, {failure}));
    if (refresh_after_test_) {
        QMetaObject::invokeMethod(this, [this] { on_devices_changed(false); }, Qt::QueuedConnection);
    }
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
        show_status(status_message::of(status_message::kind::keyboard_found, {QString::number(dev_id)}));
    } else {
        selected_mouse_id = dev_id;
        _highlight(ms_list, dev_id);
        show_status(status_message::of(status_message::kind::mouse_found, {QString::number(dev_id)}));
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

void DeviceFinderWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QMainWindow::changeEvent(event);
}

// The choice is kept only now: without a press nothing is written.
void DeviceFinderWindow::switch_language() {
    const language next = language_in_use() == language::turkish ? language::english : language::turkish;
    use_language(next);
    save_language(next, settings_folder);
}

void DeviceFinderWindow::retranslate() {
    const QString title = tr("VORN - Mouse & Klavye Cihaz Tespiti");
    setWindowTitle(title);
    lbl_title->setText(title);
    lbl_sub->setText(tr("Listeden tahmin etme \u2192 Test ile dinleyip gerçek ID\u2019yi yakala."));
    // The other language's name: what a press switches to.
    btn_language->setText(tr("🌐 EN"));
    btn_language->setToolTip(tr("İngilizceye geç (English)"));
    btn_refresh->setText(tr("🔄 Yenile"));
    kb_group_->setTitle(tr("\u2328\uFE0F Klavyeler"));
    btn_kb->setText(tr("\u2328\uFE0F Klavye Test (1 tuşa bas)"));
    ms_group_->setTitle(tr("🖱\uFE0F Mouse'lar"));
    btn_ms->setText(tr("🖱\uFE0F Sol Tık Test (1 kez tıkla)"));
    notes_title_->setText(tr("📝 Kullanım Notları"));
    notes_[0]->setText(tr("\u2022 Sol Tık Test: 1 sol tıkla \u2192 event üreten Device gerçek mouse olur."));
    notes_[1]->setText(tr("\u2022 Klavye Test: 1 tuşa bas \u2192 event üreten Device gerçek klavye olur."));
    notes_[2]->setText(tr("\u2022 (dup) normal: aynı fiziksel cihazın farklı HID arayüzleri olabilir."));
    pick_title_->setText(tr("\u2705 Seçili Cihazlar"));
    _update_pick_box();
    retranslate_rows(*kb_list, listed_.keyboards());
    retranslate_rows(*ms_list, listed_.mice());
    write_status();
}
