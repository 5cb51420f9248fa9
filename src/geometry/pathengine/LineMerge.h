#pragma once
// The line merge's distance question, "does P lie nearer than a limit to the line AB?", told
// without the distance measure where the answer is sure.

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
inline bool NearerToLineThan(IPoint p, IPoint a, IPoint b, double limit)
{
    const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    if (dx == 0 && dy != 0)
        return std::fabs(static_cast<double>(p.x) - a.x) < limit;
    if (dy == 0 && dx != 0)
        return std::fabs(static_cast<double>(p.y) - a.y) < limit;
    constexpr int64_t Largest = int64_t{1} << 22;
    constexpr int64_t SteepestSlope = 4096;
    const auto inRange = [](IPoint q) {
        return std::llabs(q.x) <= Largest && std::llabs(q.y) <= Largest;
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

} // namespace pathengine
