/*
 * Keeps the perspective values tidy as they are set: coordinates lose the digits past the third
 * decimal, and the ratio is clamped.
 */
#include "imaging/window/CMyPropertyPerspective3d.h"

#include <cmath>

namespace {

// Cuts toward zero: at scale 1000, 1.2349 gives 1.234.
double TruncateTo(double value, double scale)
{
    return std::trunc(value * scale) / scale;
}

} // namespace

CMyPropertyPerspective3d::CMyPropertyPerspective3d() : PropertyPage(IDD, "Perspective", 220, 65) {}

void CMyPropertyPerspective3d::SetVanishingPoint(double newX, double newY)
{
    x = TruncateTo(newX, 1000.0);
    y = TruncateTo(newY, 1000.0);
}

void CMyPropertyPerspective3d::SetBackgroundRatio(double newRatio)
{
    if (newRatio < 0.0)
        ratio = 0.0;
    else if (newRatio > 1.0)
        ratio = 1.0;
    else
        ratio = TruncateTo(newRatio, 100.0);
}
