#include "platform/system/Calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace plat::system {

bool StartCalculator()
{
    // The calculators of the common Linux desktops, most widespread first. Only these fixed
    // names are looked up, and only on the search path: nothing the user types or a file holds
    // chooses the program.
    static const char* const names[] = {"gnome-calculator", "kcalc",     "qalculate-qt", "qalculate-gtk",
                                        "galculator",       "mate-calc", "xcalc"};
    for (const char* name : names) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return QProcess::startDetached(program, {});
    }
    return false;
}

} // namespace plat::system
