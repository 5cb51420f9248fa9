#pragma once
// The line merge's distance questions, "does P lie nearer than a limit to the line AB?" and "do
// P and Q lie at radii from C that differ by more or less than a limit?", told without the
// distance measures where the answer is sure.

#include "geometry/GeoTypes.h"
#include "geometry/Lines.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pathengine {

// Whether DistancePointToLineD of P from the line AB is below `limit`, told from the exact
// distance where that is sure to give the same answer. That measure mirrors P in the line and
// meets the line with PQ, through the slope-intercept forms of both: on a vertical or
// horizontal line it is the coordinate difference exactly. On a sloped one with coordinates up
// to 2^22 and a slope between 1/4096 and 4096, the intercepts, the foot and the mirror point
// are off by at most about 1e-5, which moves the measured distance by about 1e-4 where P lies
// 0.01 or more from the line (the direction of PQ then strays by at most a few thousandths):
// the exact distance decides where it lies 0.01 or more from the limit. Elsewhere the measure
// itself is taken.
// Kept inline: the store asks it for nearly every node it writes.
[[gnu::always_inline]] inline bool NearerToLineThan(IPoint p, IPoint a, IPoint b, double limit)
{
    const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    if (dx == 0 && dy != 0)
        return std::fabs(static_cast<double>(p.x) - a.x) < limit;
    if (dy == 0 && dx != 0)
        return std::fabs(static_cast<double>(p.y) - a.y) < limit;
    constexpr int64_t Largest = int64_t{1} << 22;
    constexpr int64_t SteepestSlope = 4096;
    // |c| <= Largest as one unsigned comparison: the shifted value wraps past 2 Largest
    // everywhere else.
    const auto inRange = [](IPoint q) {
        constexpr uint32_t Shift = static_cast<uint32_t>(Largest);
        return static_cast<uint32_t>(q.x) + Shift <= 2 * Shift &&
               static_cast<uint32_t>(q.y) + Shift <= 2 * Shift;
    };
    if (dx != 0 && std::isfinite(limit) && inRange(p) && inRange(a) && inRange(b) &&
        std::llabs(dy) <= SteepestSlope * std::llabs(dx) && std::llabs(dx) <= SteepestSlope * std::llabs(dy)) {
        const int64_t cross = dx * (int64_t{p.y} - a.y) - dy * (int64_t{p.x} - a.x);
        const double distance =
            std::fabs(static_cast<double>(cross)) / std::sqrt(static_cast<double>(dx * dx + dy * dy));
        constexpr double Margin = 0.01;
        if (distance > Margin && std::fabs(distance - limit) > Margin)
            return distance < limit;
    }
    return DistancePointToLineD(p.x, p.y, a.x, a.y, b.x, b.y) < limit;
}

// |PointDistance(C, P) - PointDistance(C, Q)| wherever it lies within 1e-5 of `limit`; elsewhere
// the difference of the exact distances, which lies on the same side of `limit`. With
// coordinate differences up to 2^26 the squared distances are exact, their square roots are
// off by half a unit in the last place and the measure (a hypot) by less than one: both
// differences lie within about 1e-7 of the true one. The measure of a point from C is that of C
// from the point: hypot ignores the signs of its arguments. Kept inline, as the line test is.
[[gnu::always_inline]] inline double RadiusGap(IPoint c, IPoint p, IPoint q, double limit)
{
    const int64_t px = int64_t{c.x} - p.x, py = int64_t{c.y} - p.y;
    const int64_t qx = int64_t{c.x} - q.x, qy = int64_t{c.y} - q.y;
    constexpr int64_t Largest = int64_t{1} << 26;
    const auto inRange = [](int64_t v) { return static_cast<uint64_t>(v + Largest) <= 2 * Largest; };
    if (inRange(px) && inRange(py) && inRange(qx) && inRange(qy)) {
        const double gap = std::fabs(std::sqrt(static_cast<double>(px * px + py * py)) -
                                     std::sqrt(static_cast<double>(qx * qx + qy * qy)));
        constexpr double Margin = 1e-5;
        if (std::fabs(gap - limit) > Margin)
            return gap;
    }
    return std::fabs(std::hypot(static_cast<double>(c.x) - static_cast<double>(p.x),
                                static_cast<double>(c.y) - static_cast<double>(p.y)) -
                     std::hypot(static_cast<double>(c.x) - static_cast<double>(q.x),
                                static_cast<double>(c.y) - static_cast<double>(q.y)));
}

} // namespace pathengine
