#pragma once
// Paths of several contours and densely traced squares for the reshaping tests, and the
// measures they check; simpler paths come from support/PathBuilders.h.

#include "support/PathBuilders.h"

#include "elements/EPath.h"

#include <cmath>
#include <memory>
#include <vector>

namespace reshape_test {

// One path of several closed polylines, each beginning with a move.
inline std::unique_ptr<EPath> MakeCompound(const std::vector<PointList>& contours)
{
    auto path = std::make_unique<EPath>();
    for (const PointList& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            path->m_kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
            path->m_points.push_back(contour[i]);
        }
    }
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

// A densely traced closed polyline: the points of the square's outline every `step` units.
inline std::unique_ptr<EPath> MakeTracedSquare(int32_t side, int32_t step)
{
    PointList points;
    for (int32_t x = 0; x < side; x += step)
        points.push_back({x, 0});
    for (int32_t y = 0; y < side; y += step)
        points.push_back({side, y});
    for (int32_t x = side; x > 0; x -= step)
        points.push_back({x, side});
    for (int32_t y = side; y > 0; y -= step)
        points.push_back({0, y});
    points.push_back({0, 0});
    return MakeAutoClosedPolyline(points);
}

inline double Distance(IPoint a, IPoint b)
{
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

inline int32_t CountKind(const EPath& path, int32_t kind)
{
    int32_t count = 0;
    for (int32_t k : path.m_kinds)
        count += k == kind ? 1 : 0;
    return count;
}

} // namespace reshape_test
