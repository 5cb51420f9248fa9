// The program's entry point.

#include "app/CCalquerixApp.h"
#include "app/QtTranslations.h"

#include <QApplication>

#include <clocale>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QApplication takes the number format from the environment; every number the program
    // writes to a file, a device or PostScript uses '.'.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Calquerix");
    QApplication::setQuitOnLastWindowClosed(true);
    // Without the translations Qt's dialogs speak English; the program still runs.
    InstallQtTranslations();

    std::vector<std::string> arguments(argv, argv + argc);
    CCalquerixApp& theApp = TheApp();
    if (!theApp.InitInstance(arguments))
        return 1;
    const int result = app.exec();
    theApp.ExitInstance();
    return result;
}
