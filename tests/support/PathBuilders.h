#pragma once
// Paths built by hand for the tests, in document units, y up: from kinds and points, from a
// first point and its segments, polylines, rectangles and squares.

#include "elements/EPath.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The path after Recalc, which refreshes its bounds and its direction.
inline std::unique_ptr<EPath> Recalculated(std::unique_ptr<EPath> path, int32_t removeClosePoints = 0)
{
    path->Recalc(removeClosePoints);
    return path;
}

// A path of the given segment kinds over the points, open unless asked; not recalculated.
inline std::unique_ptr<EPath> MakePath(std::vector<int32_t> kinds, PointList points, bool closed = false)
{
    auto path = std::make_unique<EPath>();
    path->m_kinds = std::move(kinds);
    path->m_points = std::move(points);
    path->m_closed = closed ? 1 : 0;
    return path;
}

// A polyline: one move, then lines; not recalculated.
inline std::unique_ptr<EPath> MakePolyline(PointList points, bool closed = false)
{
    std::vector<int32_t> kinds(points.size(), PathLineTo);
    if (!kinds.empty())
        kinds[0] = PathMoveTo;
    return MakePath(std::move(kinds), std::move(points), closed);
}

// A polyline, recalculated, closed when it has more than two points and its last repeats its
// first.
inline std::unique_ptr<EPath> MakeAutoClosedPolyline(const PointList& points)
{
    const bool closed = points.size() > 2 && points.front() == points.back();
    return Recalculated(MakePolyline(points, closed));
}

// One segment of a path after its first point: its kind and the points it adds.
struct PathSegment {
    int32_t kind;
    PointList points;
};

// A path from its first point and its segments, recalculated.
inline std::unique_ptr<EPath> MakeSegmentPath(IPoint first, const std::vector<PathSegment>& segments,
                                              bool closed = false)
{
    std::vector<int32_t> kinds{PathMoveTo};
    PointList points{first};
    for (const PathSegment& segment : segments) {
        kinds.push_back(segment.kind);
        points.insert(points.end(), segment.points.begin(), segment.points.end());
    }
    return Recalculated(MakePath(std::move(kinds), std::move(points), closed));
}

// A closed rectangle from the path's rectangle form: (left, bottom), (right, bottom), (right, top),
// (left, top), counter-clockwise; not recalculated.
inline std::unique_ptr<EPath> MakeRect(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    return std::make_unique<EPath>(left, bottom, right, top, 1);
}

// The corners of a square counter-clockwise from (left, bottom), back to the first.
inline PointList SquarePoints(int32_t left, int32_t bottom, int32_t side)
{
    return {{left, bottom},
            {left + side, bottom},
            {left + side, bottom + side},
            {left, bottom + side},
            {left, bottom}};
}

// A closed square of lines, counter-clockwise from (left, bottom), recalculated.
inline std::unique_ptr<EPath> MakeSquare(int32_t left, int32_t bottom, int32_t side)
{
    return Recalculated(MakePolyline(SquarePoints(left, bottom, side), true));
}
