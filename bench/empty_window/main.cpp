// The floor for start-up and memory: Qt, an empty main window of the program's
// size, and the program's style sheet on its central widget.
#include <QApplication>
#include <QMainWindow>

#include "window/style.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setMinimumSize(980, 640);
    auto* central = new QWidget;
    window.setCentralWidget(central);
    central->setStyleSheet(QString::fromLatin1(STYLE));
    window.show();
    return application.exec();
}
