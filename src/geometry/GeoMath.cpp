#include "geometry/GeoMath.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Beyond this magnitude a double carries no fraction of a turn any more: the sine or cosine
// of such an argument has lost every significant digit.
constexpr double kTrigArgumentLimit = 9223372036854775808.0; // 2^63

} // namespace

double CheckedSin(double x)
{
    return std::fabs(x) >= kTrigArgumentLimit ? 0.0 : std::sin(x);
}

double CheckedCos(double x)
{
    return std::fabs(x) >= kTrigArgumentLimit ? 0.0 : std::cos(x);
}

double CheckedTan(double x)
{
    if (std::fabs(x) >= kTrigArgumentLimit)
        return 0.0;
    const double result = std::tan(x);
    return std::isinf(result) ? 0.0 : result;
}

double CheckedPow(double x, double y)
{
    const double result = std::pow(x, y);
    // An infinite result from finite operands is an overflow, except 0 raised to a negative
    // power, which is a pole and keeps the library's answer.
    if (std::isinf(result) && std::isfinite(x) && std::isfinite(y) && x != 0.0)
        return 0.0;
    return result;
}

double CheckedExp(double x)
{
    const double result = std::exp(x);
    return std::isinf(result) && std::isfinite(x) ? 0.0 : result;
}

void RoundToDecimals(double& x, int n)
{
    if (n <= 0) {
        x = RoundToInt(x);
        return;
    }
    const bool negative = x < 0.0;
    const double scale = std::pow(10.0, n);
    // More decimals than a double holds: nothing to round, and the scaled value would overflow.
    if (!std::isfinite(scale * std::fabs(x) * 100.0))
        return;
    const double whole = std::fabs(std::trunc(x));
    const double fraction = std::fabs(x) - whole;
    double kept = std::trunc(scale * fraction);
    const double following = std::trunc(scale * fraction * 100.0) - 100.0 * kept;
    // 49 and not 50: the two digits after the kept ones are often a hair below their printed
    // value (2.345 is stored as 2.34499...), and users expect the printed value to round up.
    if (following >= 49.0)
        kept += 1.0;
    x = whole + kept / scale;
    if (negative)
        x = -x;
}

void SnapToGrid(int32_t x, int32_t y, int32_t step, int32_t& outX, int32_t& outY)
{
    // A step of zero or less has no multiples to snap to: the point stays where it is.
    if (step <= 0) {
        outX = x;
        outY = y;
        return;
    }
    const auto snap = [step](int32_t v) {
        const int64_t remainder = static_cast<int64_t>(v) % step;
        const int64_t snapped = 2 * remainder > step ? v - remainder + step : v - remainder;
        return static_cast<int32_t>(snapped);
    };
    outX = snap(x);
    outY = snap(y);
}

double LargerD(double a, double b)
{
    return b < a ? a : b;
}

double Distance3(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    const double dz = static_cast<double>(z1) - z2;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool PointsNear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t tol)
{
    return std::llabs(static_cast<int64_t>(x1) - x2) <= tol &&
           std::llabs(static_cast<int64_t>(y1) - y2) <= tol;
}

bool PointsNearD(double x1, double y1, double x2, double y2, double tol)
{
    return std::fabs(x1 - x2) <= tol && std::fabs(y1 - y2) <= tol;
}

int TurnSignD(double xA, double yA, double xB, double yB, double xC, double yC)
{
    const double cross = (xB - xA) * (yC - yB) - (yB - yA) * (xC - xB);
    if (cross > 0.0)
        return 1;
    if (cross < 0.0)
        return -1;
    // Collinear points still need a side, so that callers never see "no turn".
    if (xA != xB)
        return xB < xA ? 1 : -1;
    return yB <= yA ? 1 : -1;
}

int TurnSign(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC)
{
    return TurnSignD(xA, yA, xB, yB, xC, yC);
}

bool IsCounterClockwiseTurn(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC)
{
    return TurnSign(xA, yA, xB, yB, xC, yC) > 0;
}

bool IsClockwiseTurnD(double xA, double yA, double xB, double yB, double xC, double yC)
{
    const double a = VectorAngleD(xA, yA, xB, yB);
    const double b = VectorAngleD(xB, yB, xC, yC);
    if (a == 0.0 && b > Pi)
        return true;
    if (a == Pi && b < Pi)
        return true;
    if (a > Pi && a - Pi < b && b < a)
        return true;
    if (a < Pi && (b < a || b > a + Pi))
        return true;
    return false;
}

bool IsClockwiseTurn(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC)
{
    return IsClockwiseTurnD(xA, yA, xB, yB, xC, yC);
}

double EllipseAngle(double x1, double y1, double x2, double y2, double sx, double sy)
{
    if (x1 == x2 && y1 == y2)
        return 0.0;
    double angle = std::atan2((y2 - y1) * sx, (x2 - x1) * sy);
    if (angle < 0.0)
        angle += TwoPi;
    return angle;
}

double QuadrantAngle(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0)
        return -1.0;
    if (dy == 0.0)
        return dx > 0.0 ? 0.0 : Pi;
    if (dx == 0.0)
        return dy > 0.0 ? HalfPi : Pi + HalfPi;
    const double t = std::atan(std::fabs(dy) / std::fabs(dx));
    if (dx > 0.0)
        return dy > 0.0 ? t : TwoPi - t;
    return dy > 0.0 ? Pi - t : Pi + t;
}

double RadiansToDegrees(double x)
{
    return x * 180.0 / Pi;
}

double DegreesToRadians(double x)
{
    return x * Pi / 180.0;
}

double AngleDifferenceDegrees(double a, double b)
{
    const double d = std::fabs(a - b);
    const double other = std::fabs(360.0 - d);
    return other < d ? other : d;
}

double TurnAngle(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC)
{
    const double a1 = VectorAngle(xA, yA, xB, yB);
    double a2 = VectorAngle(xB, yB, xC, yC);
    while (a1 > a2)
        a2 += TwoPi;
    const double change = a2 - a1;
    return change > Pi ? TwoPi - change : change;
}

double VertexAngleD(double xA, double yA, double xB, double yB, double xC, double yC)
{
    const bool firstVertical = xA == xB;
    const bool secondVertical = xB == xC;
    if (firstVertical && secondVertical)
        return 0.0;
    const double m1 = firstVertical ? 0.0 : (yB - yA) / (xB - xA);
    const double m2 = secondVertical ? 0.0 : (yC - yB) / (xC - xB);
    double t;
    if (secondVertical)
        t = HalfPi - std::atan(m1);
    else if (firstVertical)
        t = HalfPi - std::atan(m2);
    else if (m1 * m2 == -1.0)
        t = HalfPi;
    else
        t = std::atan((m2 - m1) / (1.0 + m1 * m2));
    // The slopes give the angle between the lines; the law of cosines tells whether that is
    // the interior angle at B, in which case the change of direction is its supplement.
    const double p = PointDistanceD(xA, yA, xB, yB);
    const double q = PointDistanceD(xB, yB, xC, yC);
    const double r = PointDistanceD(xA, yA, xC, yC);
    if (std::fabs(std::cos(t) * 2.0 * p * q + r * r - q * q - p * p) < 0.1)
        return Pi - std::fabs(t);
    return t;
}

double VertexAngle(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC)
{
    return VertexAngleD(xA, yA, xB, yB, xC, yC);
}

double DotProduct3(double a1, double a2, double a3, double b1, double b2, double b3)
{
    return a1 * b1 + a2 * b2 + a3 * b3;
}

void CrossProduct3(double a1, double a2, double a3, double b1, double b2, double b3, double& c1, double& c2,
                   double& c3)
{
    c1 = a2 * b3 - a3 * b2;
    c2 = a3 * b1 - a1 * b3;
    c3 = a1 * b2 - a2 * b1;
}
