#pragma once
// What closes the window from outside it, besides its close button: an event
// of the console it was started from (Ctrl+C or Ctrl+Break, the console
// closed, log-off or shut-down; on the emulated machine SIGINT, SIGQUIT,
// SIGTERM or SIGHUP) and the end of the Windows session. Each closes it as
// the button does, on the GUI thread: a watch or a test stops, every filter
// is cleared, what is held is passed on, and the program ends with status 0.
// The console's events stay taken until the process ends.

#include <QObject>

class QWidget;

class CloseFromOutside : public QObject {
    Q_OBJECT

public:
    // The application must exist. One at a time.
    explicit CloseFromOutside(QWidget& window);
    // An event afterwards closes nothing and ends nothing.
    ~CloseFromOutside() override;
    CloseFromOutside(const CloseFromOutside&) = delete;
    CloseFromOutside& operator=(const CloseFromOutside&) = delete;

};
