#pragma once
// Outlines that the path operations are measured on, side by side with the reference library:
// closed polylines of a chosen direction and traced-looking rings.

#include "elements/EPath.h"

#include <cmath>
#include <memory>

namespace benchoutlines {

constexpr double Pi = 3.141592653589793;

// A closed polyline through the points (the first repeated at the end); clockwise (y up) when
// asked.
inline std::unique_ptr<EPath> MakeOutline(const PointList& points, bool clockwise)
{
    auto path = std::make_unique<EPath>();
    path->m_points = points;
    path->m_points.push_back(points.front());
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    path->Recalc(0);
    if ((path->m_clockwise != 0) != clockwise)
        path->Reverse();
    return path;
}

// A traced-looking outline of `count` nodes round a circle: a slow wave and a pixel-size
// ripple on the radius. Nodes lie more than the path engine's node spacing apart.
inline PointList TracedRing(int count, double centreX, double centreY, double radius, double phase,
                            double ripple = 40.0)
{
    PointList points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * Pi * i / count;
        const double r = radius * (1.0 + 0.02 * std::sin(7.0 * t + phase)) + ripple * ((i * 7919) % 5 - 2);
        points.push_back({static_cast<int32_t>(centreX + r * std::cos(t)),
                          static_cast<int32_t>(centreY + r * std::sin(t))});
    }
    return points;
}

// Enough radius for `count` nodes about 150 units apart.
inline double RadiusFor(int count)
{
    return 150.0 * count / (2.0 * Pi);
}

} // namespace benchoutlines
