#pragma once
// One detection on a thread of its own: the driver holds back every key
// stroke (keyboard test) or the left button's presses and releases (mouse
// test), every stroke taken is sent straight back to its slot, and the slot
// of the first acceptable one is reported through `detected`. What it is
// doing goes out through `info` as news, which the window puts in words: it
// listens, or a filter the driver refuses, a wait, read or send that fails,
// with the driver's text. Either way every slot's filter is cleared and its
// held strokes passed on before the thread ends.

#include <QString>
#include <QThread>
#include <cstdint>

class DetectThread : public QThread {
    Q_OBJECT

public:
    // "keyboard" selects the keyboard test; every other text the mouse test.
    explicit DetectThread(QString mode);

    enum class news {
        keyboard_listening,  // the keyboard test's filter is set
        mouse_listening,     // the mouse test's
        not_started,         // the driver refused the filter: nothing listens
        stopped,             // a wait, read or send failed
    };
    Q_ENUM(news)

    const QString mode;

signals:
    // `driver_text`: the driver's error text for not_started and stopped, else empty.
    void info(DetectThread::news what, const QString& driver_text);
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
