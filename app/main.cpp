// Start-up in its fixed order: the screen line, then the driver, then the GUI.
// The forms for scripts open no window. The language is chosen before either.
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLocale>
#include <memory>

#include "cli/command_line.h"
#include "cli/for_scripts.h"
#include "console/console_output.h"
#include "console/standard_streams.h"
#include "console_words/console_words.h"
#include "context/context.h"
#include "context/crash_guard.h"
#include "language/language_choice.h"
#include "language/language_settings.h"
#include "language/translation.h"
#include "startup/screen_size.h"
#include "startup/startup_sequence.h"
#include "startup_words/startup_words.h"
#include "window/close_from_outside.h"
#include "window/device_finder_window.h"

namespace {

QStringList arguments_of(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

language_choices choices_on(const QStringList& arguments) {
    return {language_on_line(arguments), language_from_environment(), saved_language(program_folder())};
}

}  // namespace

int main(int argc, char* argv[]) {
    attach_parent_console();
    const QStringList arguments = arguments_of(argc, argv);
    if (read_command_line(arguments).mode != program_mode::window) {
        // Qt's own reading of the command line, which is Unicode on Windows too.
        const QCoreApplication application(argc, argv);
        const QStringList unicode_arguments = QCoreApplication::arguments();
        use_language(command_line_language(choices_on(unicode_arguments), QLocale::system().uiLanguages()));
        return run_for_scripts(read_command_line(unicode_arguments));
    }
    // Before the first line: start-up speaks the window's language.
    use_language(window_language(choices_on(arguments)));
    return run_startup({
        [] { write_line(output_stream::standard_output, screen_line(primary_screen_size()).toStdString()); },
        [] {
            context = std::make_unique<interception>();
            guard_input_against_crashes();
        },
        [&argc, argv] {
            // Qt reads it only while no application exists.
            QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
            QApplication application(argc, argv);
            use_language(language_in_use());  // its translator, now that there is an application to install it in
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
        driver_failure_words,
    });
}
