#pragma once
// One detection on a thread of its own: the driver holds back every key
// stroke (keyboard test) or the left button's presses and releases (mouse
// test), every stroke taken is sent straight back to its slot, and the slot
// of the first acceptable one is reported through `detected`. A filter the
// driver refuses, or a wait, read or send that fails, is reported through
// `info` with the driver's text; either way every slot's filter is cleared
// and its held strokes passed on before the thread ends.

#include <QString>
#include <QThread>
#include <cstdint>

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

// Whether a stroke taken from a slot, in the slot's raw layout, ends the
// test: a key press on a keyboard slot, or a mouse slot's stroke whose state
// is the left button's press and nothing else.
bool accepts(bool keyboard_test, int dev_id, const std::uint8_t* record);
