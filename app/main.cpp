// Start-up in its fixed order: the screen line, then the driver, then the GUI.
#include <QApplication>
#include <memory>
#include <stdexcept>
#include <string>

#include "console_output.h"
#include "context.h"
#include "device_finder_window.h"
#include "standard_streams.h"
#include "startup_sequence.h"
#include "win32.h"

namespace {

void write_screen_size() {
    const int width = win32::GetSystemMetrics(win32::SM_CXSCREEN);
    const int height = win32::GetSystemMetrics(win32::SM_CYSCREEN);
    if (width <= 0 || height <= 0) throw std::runtime_error("Can't read the screen size");
    write_line(output_stream::standard_output,
               "Ekran çözünürlüğü: " + std::to_string(width) + ", " + std::to_string(height));
}

}  // namespace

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
