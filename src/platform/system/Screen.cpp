#include "platform/system/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace plat::system {

int ScreenPixelsPerInchX()
{
    constexpr int fallback = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return fallback;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return fallback;
    return static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
}

} // namespace plat::system
