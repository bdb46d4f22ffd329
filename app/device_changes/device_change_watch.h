#pragma once
// Hears when devices come or go and when the computer wakes: a hidden window
// of the program's own, which Windows tells WM_DEVICECHANGE and
// WM_POWERBROADCAST as it tells every top-level window. A burst of reports,
// as one plug or one wake makes, becomes one `changed` about 300 ms after the
// last of them. Between reports it costs nothing: no timer runs, nothing polls.

#include <QObject>
#include <QTimer>

class DeviceChangeWatch : public QObject {
    Q_OBJECT

public:
    // One at a time: the newest watch is the one told.
    explicit DeviceChangeWatch(QObject* parent);
    ~DeviceChangeWatch() override;

    static constexpr int QUIET_MS = 300;

signals:
    // `after_wake`: a wake from sleep or hibernation was among the burst's reports.
    void changed(bool after_wake);

private:
    void* window_ = nullptr;
    QTimer quiet_;
    bool woke_ = false;  // in the burst under way

    // Queued from the window's procedure, whichever thread that runs on.
    Q_INVOKABLE void reported(bool wake);
    void burst_ended();
};
