// The bodies of the test paths built by hand (support/PathBuilders.h), compiled once.

#include "support/PathBuilders.h"

// Fills EPath objects for tests member by member and hands each one over in a unique_ptr. MakePath
// does the filling for the polyline, square and segment builders, and the builders that need
// derived state fresh pass its result through Recalculated. MakeRect alone relies on EPath's own
// rectangle constructor.
std::unique_ptr<EPath> Recalculated(std::unique_ptr<EPath> path, int32_t removeClosePoints)
{
    path->Recalc(removeClosePoints);
    return path;
}

std::unique_ptr<EPath> MakePath(std::vector<int32_t> kinds, PointList points, bool closed)
{
    auto path = std::make_unique<EPath>();
    path->m_kinds = std::move(kinds);
    path->m_points = std::move(points);
    path->m_closed = closed ? 1 : 0;
    return path;
}

std::unique_ptr<EPath> MakePolyline(PointList points, bool closed)
{
    // An empty point list gives an empty kind list, so the first kind may be overwritten only when
    // there is one.
    std::vector<int32_t> kinds(points.size(), PathLineTo);
    if (!kinds.empty())
        kinds[0] = PathMoveTo;
    return MakePath(std::move(kinds), std::move(points), closed);
}

std::unique_ptr<EPath> MakeAutoClosedPolyline(const PointList& points)
{
    // The size test keeps a two-point line with equal ends open.
    const bool closed = points.size() > 2 && points.front() == points.back();
    return Recalculated(MakePolyline(points, closed));
}

std::unique_ptr<EPath> MakeSegmentPath(IPoint first, const std::vector<PathSegment>& segments, bool closed)
{
    std::vector<int32_t> kinds{PathMoveTo};
    PointList points{first};
    for (const PathSegment& segment : segments) {
        kinds.push_back(segment.kind);
        // A segment adds one kind but all its points, so the two lists may differ in length.
        points.insert(points.end(), segment.points.begin(), segment.points.end());
    }
    return Recalculated(MakePath(std::move(kinds), std::move(points), closed));
}

std::unique_ptr<EPath> MakeRect(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    return std::make_unique<EPath>(left, bottom, right, top, 1);
}

PointList SquarePoints(int32_t left, int32_t bottom, int32_t side)
{
    return {{left, bottom},
            {left + side, bottom},
            {left + side, bottom + side},
            {left, bottom + side},
            {left, bottom}};
}

std::unique_ptr<EPath> MakeSquare(int32_t left, int32_t bottom, int32_t side)
{
    return Recalculated(MakePolyline(SquarePoints(left, bottom, side), true));
}
