// Start-up in its fixed order: the screen line, then the driver, then the GUI.
// The forms for scripts open no window.
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <memory>

#include "cli/command_line.h"
#include "cli/for_scripts.h"
#include "console/standard_streams.h"
#include "context/context.h"
#include "context/crash_guard.h"
#include "coverage/driver_failure_hint.h"
#include "startup/screen_size.h"
#include "startup/startup_sequence.h"
#include "window/close_from_outside.h"
#include "window/device_finder_window.h"

namespace {

QStringList arguments_of(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
    attach_parent_console();
    if (read_command_line(arguments_of(argc, argv)).mode != program_mode::window) {
        // Qt's own reading of the command line, which is Unicode on Windows too.
        const QCoreApplication application(argc, argv);
        return run_for_scripts(read_command_line(QCoreApplication::arguments()));
    }
    return run_startup({
        write_screen_size,
        [] {
            context = std::make_unique<interception>();
            guard_input_against_crashes();
        },
        [&argc, argv] {
            // Qt reads it only while no application exists.
            QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
            QApplication application(argc, argv);
            // Outline fonts only: a glyph that none has (the monitor's broom, on many
            // machines) shows as a box. Otherwise Qt's GDI font engine falls back to a
            // bitmap font, such as the colour emoji font as Wine lists it, reads outline
            // metrics that the font does not have, and the program crashes.
            QFont font = QApplication::font();
            font.setStyleStrategy(QFont::ForceOutline);
            QApplication::setFont(font);
            DeviceFinderWindow window;
            const CloseFromOutside closed_from_outside(window);
            window.show();
            return application.exec();
        },
        driver_failure_hint,
    });
}
