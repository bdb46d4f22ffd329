// The program's window with no driver context: every slot lists as empty, and
// nothing of the driver, the emulated machine or the screen line runs.
#include <QApplication>

#include "window/device_finder_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    DeviceFinderWindow window;
    window.show();
    return application.exec();
}
