#pragma once
// One detection on a thread of its own: the driver holds back key presses
// (keyboard test) or left-button presses (mouse test), every stroke taken is
// sent straight back to its slot, and the slot of the first acceptable one is
// reported through `detected`. A filter the driver refuses, or a wait or read
// that fails, is reported through `info` with the driver's text; either way
// the filters are cleared and held strokes passed on before the thread ends.

#include <QString>
#include <QThread>

class stroke;

class DetectThread : public QThread {
    Q_OBJECT

public:
    // "keyboard" selects the keyboard test; every other text the mouse test.
    explicit DetectThread(QString mode);

    const QString mode;

signals:
    void info(const QString& text);
    void detected(const QString& mode, int dev_id);

protected:
    void run() override;

private:
    bool is_keyboard_test() const { return mode == QLatin1String("keyboard"); }
    bool start_listening();
    void listen();
};

// Whether a stroke taken from a slot ends the test.
bool accepts(bool keyboard_test, int dev_id, const stroke* taken);
