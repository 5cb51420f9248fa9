// The screen's sizes with the decorations the widget style draws.

#include "platform/system/Screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace plat::system {

// A core-only application fails the first cast and gets the all-zero result, as does no
// application at all. With a QGuiApplication but no QApplication there is no widget style, so
// fixed sizes and the font height stand in for the style's metrics.
ScreenMetrics GetScreenMetrics()
{
    ScreenMetrics metrics;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return metrics;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return metrics;
    const QRect geometry = screen->geometry();
    metrics.width = geometry.width();
    metrics.height = geometry.height();
    const QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
                              ? QApplication::style()
                              : nullptr;
    // Font metrics need a GUI application, so this must stay behind the checks above.
    const int textHeight = QFontMetrics(QGuiApplication::font()).height();
    metrics.scrollBarWidth = style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    metrics.scrollBarHeight = metrics.scrollBarWidth;
    metrics.iconWidth = style ? style->pixelMetric(QStyle::PM_LargeIconSize) : 32;
    metrics.iconHeight = metrics.iconWidth;
    metrics.captionHeight = style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : textHeight + 8;
    // No style is asked here: a text height of 17 gives a menu height of 25.
    metrics.menuHeight = textHeight + 8;
    return metrics;
}

} // namespace plat::system
