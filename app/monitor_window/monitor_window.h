#pragma once
// The live monitor of one slot: a window of its own that shows the slot's
// strokes as they come, newest at the bottom. It watches from its making to
// its close; the watch's thread passes every stroke on before the window sees
// it, and the window takes what is new about 30 times a second.

#include <QTimer>
#include <QWidget>
#include <memory>

#include "monitor/watch_session.h"

class MonitorRows;
class QCloseEvent;
class QLabel;
class QPushButton;
class QTableView;

class MonitorWindow : public QWidget {
    Q_OBJECT

public:
    // Starts watching at once. The driver context must exist.
    explicit MonitorWindow(int dev_id, QWidget* parent = nullptr);
    ~MonitorWindow() override;

    // Ends the watch, once: the filters are clear and nothing is held afterwards.
    void end_watch();

    const int dev_id;
    MonitorRows* rows = nullptr;
    QTableView* view = nullptr;
    QPushButton* btn_clear = nullptr;
    QPushButton* btn_copy = nullptr;
    QLabel* state = nullptr;  // empty while watching; the error when the watch failed

signals:
    // The watch has ended, by a close or by a failure (its text, else empty),
    // having seen `seen` strokes.
    void watch_ended(int dev_id, quint64 seen, const QString& failure);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<watch_session> session_;
    QTimer take_timer_;
    bool ended_ = false;
    QString failure_;  // the driver's text, once the watch failed

    void show_new_strokes();
    // Every text in the language in use.
    void retranslate();
};
