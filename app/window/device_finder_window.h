#pragma once
// The program's only window: the keyboard and mouse lists, the two test
// buttons, the pick box with the selected slots and the status line. It
// speaks the language in use and says everything again when it changes
// (its language button, QEvent::LanguageChange).

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "coverage/coverage_diagnosis.h"
#include "coverage/driver_health.h"
#include "detection/detect_thread.h"
#include "listed_slots.h"
#include "slot_changes/numbers_left.h"
#include "slot_changes/slot_matching.h"
#include "status_message.h"

class MonitorWindow;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QWidget;

class DeviceFinderWindow : public QMainWindow {
    Q_OBJECT

public:
    // The driver context must exist: building the window fills the lists.
    DeviceFinderWindow();
    ~DeviceFinderWindow() override;

    void _update_pick_box();
    void set_busy(bool busy);
    void refresh_lists();
    void start_detect(const QString& mode);
    void on_detected(const QString& mode, int dev_id);
    void _highlight(QListWidget* lst, int dev_id);
    // Opens the live monitor of a slot and locks the window while it watches;
    // refused while a test or another watch runs.
    void start_watch(int dev_id);

    std::optional<int> selected_keyboard_id;
    std::optional<int> selected_mouse_id;
    std::unique_ptr<DetectThread> det_thread;
    QPointer<MonitorWindow> monitor;  // the watching one; it deletes itself once closed
    // Where the language button keeps its choice: an INI file here when it
    // takes one, else the user's settings (language_settings.h).
    QString settings_folder;

    QLabel* lbl_title = nullptr;
    QLabel* lbl_sub = nullptr;
    QPushButton* btn_refresh = nullptr;
    QPushButton* btn_language = nullptr;  // "🌐 EN" in Turkish, "🌐 TR" in English
    QListWidget* kb_list = nullptr;
    QPushButton* btn_kb = nullptr;
    QListWidget* ms_list = nullptr;
    QPushButton* btn_ms = nullptr;
    QLabel* lbl_pick_kb = nullptr;
    QLabel* lbl_pick_ms = nullptr;
    QLabel* status = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool driver_released_ = false;
    bool refresh_after_test_ = false;  // devices changed while a test listened or a watch ran
    listed_slots listed_;              // the last refresh's slots: what the lists show, what the row menu reads
    // What the last refresh found of the devices Windows has and of the
    // driver's filters: the status line's warning and its tooltip.
    coverage_findings findings_;
    driver_health health_;
    bool danger_told_ = false;  // the danger box shows once per start
    slot_numbers_seen numbers_seen_;  // since the start: a number given is not given again
    bool woke_meanwhile_ = false;     // a wake heard while a test listened or a watch ran
    status_message status_message_;
    std::vector<changed_slot> changes_;  // what the last refresh found moved, left or came
    bool status_warns_ = false;  // the coverage warning follows the message
    QGroupBox* kb_group_ = nullptr;
    QGroupBox* ms_group_ = nullptr;
    QLabel* notes_title_ = nullptr;
    std::vector<QLabel*> notes_;
    QLabel* pick_title_ = nullptr;

    QWidget* build_header();
    QLayout* build_device_row();
    QLayout* build_bottom_row();
    QWidget* build_notes();
    QWidget* build_pick_box();
    void mark_remembered(QListWidget* lst, const std::optional<int>& dev_id);
    void on_worker_finished(const DetectThread* worker);
    void on_devices_changed(bool after_wake);
    // The changes since the listed slots, each with its device's description,
    // and the selections moved with theirs.
    std::vector<changed_slot> follow_devices(const std::pair<std::vector<device_entry>, std::vector<device_entry>>& found);
    void on_watch_ended(int dev_id, quint64 seen, const QString& failure);
    void stop_detection();
    // The status line's message; the coverage warning and its tooltip follow it only where asked.
    void show_status(const status_message& message);
    void show_status_with_warning(const status_message& message);
    void write_status();
    // " — ⛔ Yeniden başlatmayın" when a restart would break a class, then
    // " — ⚠️ " and the summary of what the last refresh found, then " — "
    // and each kind's warning of its numbers running out; or nothing.
    QString coverage_warning() const;
    // The tooltip while the warning shows: what moved with its device, each
    // finding and verdict, and why numbers run out.
    QString coverage_details() const;
    bool numbers_run_out() const;
    void switch_language();
    // Every text of the window in the language in use.
    void retranslate();
    void stop_watch();
    bool listening() const;
};
