/*
 * Gives the tests readable checks on points: the comparisons return a gtest AssertionResult, so a
 * failing EXPECT_TRUE prints the actual and the expected coordinates.
 */
#pragma once
// Small helpers shared by the curve, arc and fitting tests.

#include "geometry/GeoTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace curvetest {

inline std::string Describe(IPoint p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

inline ::testing::AssertionResult PointIs(IPoint actual, int x, int y)
{
    if (actual.x == x && actual.y == y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(actual) << ", expected " << Describe({x, y});
}

inline ::testing::AssertionResult PointNear(DPoint actual, double x, double y, double tolerance)
{
    // Each axis is checked on its own, so the accepted area is a square; a NaN coordinate fails
    // the test.
    if (std::fabs(actual.x - x) <= tolerance && std::fabs(actual.y - y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << "), expected (" << x
                                         << ", " << y << ") within " << tolerance;
}

inline double Distance(IPoint a, IPoint b)
{
    // Widening to double before the subtraction keeps far-apart integer coordinates from
    // overflowing.
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// The exact point of the cubic at t.
inline DPoint CubicPoint(const IPoint* p, double t)
{
    const double s = 1.0 - t;
    // Bernstein weights: they sum to 1, and at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
    return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
            b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
}

} // namespace curvetest
