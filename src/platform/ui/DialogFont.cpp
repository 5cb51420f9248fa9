#include "platform/ui/DialogFont.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace plat::ui {

QFont DialogFont()
{
    constexpr double points = 8.0;
    constexpr double baseDotsPerInch = 96.0;
    // Kept in points (controls that scale their own text read the point size), chosen so that
    // the face comes out at the pixel size of 8 points on the screen the base was measured on.
    double dotsPerInch = baseDotsPerInch;
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->logicalDotsPerInchY() > 0)
        dotsPerInch = screen->logicalDotsPerInchY();
    QFont font;
    font.setFamilies({"Liberation Sans", "Arial", "Helvetica"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points * baseDotsPerInch / dotsPerInch);
    return font;
}

} // namespace plat::ui
