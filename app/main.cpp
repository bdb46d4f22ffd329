// Start-up in its fixed order: the screen line, then the driver, then the GUI.
#include <QApplication>
#include <memory>

#include "context.h"
#include "device_finder_window.h"
#include "screen_size.h"
#include "standard_streams.h"
#include "startup_sequence.h"

int main(int argc, char* argv[]) {
    attach_parent_console();
    return run_startup({
        write_screen_size,
        [] { context = std::make_unique<interception>(); },
        [&argc, argv] {
            // Qt reads it only while no application exists.
            QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
            QApplication application(argc, argv);
            DeviceFinderWindow window;
            window.show();
            return application.exec();
        },
    });
}
