#include "platform/ui/Screen.h"

#include <QApplication>

namespace plat::ui {

bool HasScreen()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace plat::ui
