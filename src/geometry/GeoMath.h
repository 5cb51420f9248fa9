#pragma once
// The lowest layer of the geometry library: rounding to document units, distances, nearness,
// turn directions and angles. Points are passed as separate coordinates (x then y); the
// variants whose names end in D work on doubles. Angles are radians, counter-clockwise from
// +x with y upward; direction angles are normalised to 0 <= a < 2*pi.

#include <cmath>
#include <cstdint>

// The program's one value of pi; every angle computation uses these constants, never literals.
inline constexpr double Pi = 3.141592653589793;
inline constexpr double TwoPi = 2.0 * Pi;
inline constexpr double HalfPi = Pi / 2.0;
inline constexpr double DegreesPerRadian = 180.0 / Pi;

// C library math with the program's error rule: an overflow, or a trigonometric argument so
// large that no significant digit of the result is left, gives 0 instead of an infinity or
// noise. Domain errors keep the library's result (NaN).
double CheckedSin(double x);
double CheckedCos(double x);
double CheckedTan(double x);
double CheckedPow(double x, double y);
double CheckedExp(double x);

// A real brought to a 32-bit integer by truncation toward zero, saturating at the int32 range
// (NaN gives 0) so that a wild value can never be undefined behaviour.
// Inline: the tracing and drawing loops call it once per point.
inline int32_t TruncateToInt(double x)
{
    if (x != x) // NaN
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(x);
}

// Rounding and simple numbers.
// floor(x + 0.5): halves go up on both sides of zero.
inline int32_t RoundToInt(double x)
{
    return TruncateToInt(std::floor(x + 0.5));
}
void RoundToDecimals(double& x, int n);
void SnapToGrid(int32_t x, int32_t y, int32_t step, int32_t& outX, int32_t& outY);
double LargerD(double a, double b);

// Distances and nearness.
// Inline, as the angles below: the arcs' point lists and the contours take several for each arc.
inline double PointDistanceD(double x1, double y1, double x2, double y2)
{
    return std::hypot(x1 - x2, y1 - y2);
}
inline double PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return std::hypot(static_cast<double>(x1) - static_cast<double>(x2),
                      static_cast<double>(y1) - static_cast<double>(y2));
}
double Distance3(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2);
bool PointsNear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t tol);
bool PointsNearD(double x1, double y1, double x2, double y2, double tol);

// Turn direction of the polyline A -> B -> C.
int TurnSign(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC);
int TurnSignD(double xA, double yA, double xB, double yB, double xC, double yC);
bool IsCounterClockwiseTurn(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC);
bool IsClockwiseTurnD(double xA, double yA, double xB, double yB, double xC, double yC);
bool IsClockwiseTurn(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC);

// Angles.
inline double VectorAngleD(double x1, double y1, double x2, double y2)
{
    if (x1 == x2 && y1 == y2)
        return 0.0;
    const double angle = std::atan2(y2 - y1, x2 - x1);
    return angle < 0.0 ? angle + TwoPi : angle;
}
inline double VectorAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return VectorAngleD(x1, y1, x2, y2);
}
double EllipseAngle(double x1, double y1, double x2, double y2, double sx, double sy);
double QuadrantAngle(double x1, double y1, double x2, double y2); // -1 for a null vector
double RadiansToDegrees(double x);
double DegreesToRadians(double x);
double AngleDifferenceDegrees(double a, double b);
double TurnAngle(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC);
double VertexAngle(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC);
double VertexAngleD(double xA, double yA, double xB, double yB, double xC, double yC);

// 3-D vectors.
double DotProduct3(double a1, double a2, double a3, double b1, double b2, double b3);
void CrossProduct3(double a1, double a2, double a3, double b1, double b2, double b3, double& c1, double& c2,
                   double& c3);
