#pragma once
// Hears when devices come or go: a hidden window of the program's own, which
// Windows tells WM_DEVICECHANGE as it tells every top-level window. A burst
// of reports, as one plug makes, becomes one `changed` about 300 ms after the
// last of them.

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
    void changed();

private:
    void* window_ = nullptr;
    QTimer quiet_;

    // Queued from the window's procedure, whichever thread that runs on.
    Q_INVOKABLE void reported();
};
