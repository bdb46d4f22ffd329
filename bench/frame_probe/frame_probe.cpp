// Loaded into a Qt program through QT_QPA_GENERIC_PLUGINS=vornframeprobe.
// The first frame counts as painted on the event loop's next turn after the
// first paint event of a top-level widget: by then the repaint that event
// belongs to has painted the whole window and flushed it. The probe then lets
// the program settle, notes its resident memory, writes
// "first_frame_ns=<CLOCK_MONOTONIC> rss_kb=<VmRSS>" to the file that
// VORN_FRAME_REPORT names, and quits the event loop.
#include <QApplication>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <fstream>
#include <string>

namespace {

constexpr int SETTLE_MS = 500;

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

long resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

class FrameProbe : public QObject {
    Q_OBJECT

public:
    FrameProbe() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            painted_ = true;
            QTimer::singleShot(0, this, &FrameProbe::frame_shown);
        }
        return false;
    }

private:
    bool painted_ = false;
    long long first_frame_ns_ = 0;

    void frame_shown() {
        first_frame_ns_ = monotonic_ns();
        QTimer::singleShot(SETTLE_MS, this, &FrameProbe::settled);
    }

    void settled() {
        std::ofstream(qgetenv("VORN_FRAME_REPORT").toStdString())
            << "first_frame_ns=" << first_frame_ns_ << " rss_kb=" << resident_kb() << "\n";
        QCoreApplication::quit();
    }
};

class FrameProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "frame_probe.json")

public:
    QObject* create(const QString& key, const QString&) override {
        return key == QLatin1String("vornframeprobe") ? new FrameProbe : nullptr;
    }
};

#include "frame_probe.moc"
