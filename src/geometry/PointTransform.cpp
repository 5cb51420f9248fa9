/*
 * Rotates, slants, mirrors and reflects single points. The integer variants do their arithmetic in
 * double and convert the result with TruncateToInt.
 */
#include "geometry/PointTransform.h"

#include "geometry/GeoMath.h"
#include "geometry/LineEquations.h"

#include <cmath>

void RotatePoint(int32_t xC, int32_t yC, int32_t xP, int32_t yP, double angle, int32_t& x, int32_t& y)
{
    double rx;
    double ry;
    RotatePointD(xC, yC, xP, yP, angle, rx, ry);
    x = TruncateToInt(rx);
    y = TruncateToInt(ry);
}

void RotatePointD(double xC, double yC, double xP, double yP, double angle, double& x, double& y)
{
    // The centre and point arrive by value, so callers may pass the same variables as input and
    // output.
    const double c = CheckedCos(angle);
    const double s = CheckedSin(angle);
    const double dx = xP - xC;
    const double dy = yP - yC;
    // Truncated even here: rotated shapes must land on the same units as the integer variant.
    x = std::trunc(xC + dx * c - dy * s);
    y = std::trunc(yC + dx * s + dy * c);
}

void SlantPoint(int32_t baseY, int32_t x, int32_t y, double angle, int32_t& outX, int32_t& outY)
{
    outX = TruncateToInt(SlantCoordinateD(baseY, x, y, angle));
    outY = y;
}

double SlantCoordinateD(double baseY, double x, double y, double angle)
{
    // The absolute value shifts points above and below baseY the same way.
    return x + std::fabs(y - baseY) * CheckedTan(angle);
}

void MirrorPointD(double& xP, double& yP, double xA, double yA, double xB, double yB)
{
    double m1;
    double k1;
    switch (LineEquationD(xA, yA, xB, yB, m1, k1)) {
    case 1: {
        double m2;
        double k2;
        // The two lines meet at the foot F, and the image is 2F - P. For y = x and P (4, 0), the
        // perpendicular is y = -x + 4, F is (2, 2) and the image (0, 4). The slopes have opposite
        // signs, so their difference can't vanish.
        PerpendicularLineEquationD(xA, yA, xB, yB, xP, yP, m2, k2);
        const double xF = (k2 - k1) / (m1 - m2);
        const double yF = k1 + m1 * xF;
        xP = 2.0 * xF - xP;
        yP = 2.0 * yF - yP;
        break;
    }
    case 2:
        xP = 2.0 * k1 - xP;
        break;
    case 3:
        yP = 2.0 * k1 - yP;
        break;
    // A equals B: P stays put, which the distance functions read as lying on the line.
    default:
        break;
    }
}

void MirrorPoint(int32_t& xP, int32_t& yP, int32_t xA, int32_t yA, int32_t xB, int32_t yB)
{
    double x = xP;
    double y = yP;
    MirrorPointD(x, y, xA, yA, xB, yB);
    xP = TruncateToInt(x);
    yP = TruncateToInt(y);
}

void ReflectThroughPoint(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t& x, int32_t& y)
{
    // The factor 2.0 moves the sum into double, where it can't overflow int32_t.
    x = TruncateToInt(2.0 * xB - xA);
    y = TruncateToInt(2.0 * yB - yA);
}

void ReflectThroughPointD(double xA, double yA, double xB, double yB, double& x, double& y)
{
    x = 2.0 * xB - xA;
    y = 2.0 * yB - yA;
}
