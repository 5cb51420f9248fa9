#include "platform/ui/Screen.h"

#include <QGuiApplication>

namespace plat::ui {

bool HasScreen()
{
    // Asked by the class name, so that this needs no widget library.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || !application->inherits("QApplication"))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace plat::ui
