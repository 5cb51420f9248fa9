#pragma once
// Paths built by hand for the reshaping tests: polylines, closed squares and paths from a list
// of segments.

#include "elements/EPath.h"

#include <cmath>
#include <memory>
#include <vector>

namespace reshape_test {

struct Segment {
    int32_t kind;
    PointList points;
};

inline std::unique_ptr<EPath> MakePath(IPoint first, const std::vector<Segment>& segments, int32_t closed = 0)
{
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo};
    path->m_points = {first};
    for (const Segment& segment : segments) {
        path->m_kinds.push_back(segment.kind);
        path->m_points.insert(path->m_points.end(), segment.points.begin(), segment.points.end());
    }
    path->m_closed = closed;
    path->Recalc(0);
    return path;
}

// One move and lines through the points; closed when the last point repeats the first.
inline std::unique_ptr<EPath> MakePolyline(const PointList& points)
{
    auto path = std::make_unique<EPath>();
    path->m_points = points;
    path->m_kinds.assign(points.size(), PathLineTo);
    if (!points.empty())
        path->m_kinds[0] = PathMoveTo;
    path->m_closed = points.size() > 2 && points.front() == points.back() ? 1 : 0;
    path->Recalc(0);
    return path;
}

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

inline PointList SquarePoints(int32_t side, int32_t x = 0, int32_t y = 0)
{
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

// The counter-clockwise square (y up) from (x, y) with the given side, closed.
inline std::unique_ptr<EPath> MakeSquare(int32_t side, int32_t x = 0, int32_t y = 0)
{
    return MakePolyline(SquarePoints(side, x, y));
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
    return MakePolyline(points);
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
