// The program's entry point.

#include <QApplication>
#include <QMainWindow>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QApplication takes the number format from the environment; every number the program
    // writes to a file, a device or PostScript uses '.'.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Calquerix");

    QMainWindow frame;
    frame.setWindowTitle("Calquerix");
    frame.resize(1024, 768);
    frame.show();
    return app.exec();
}
