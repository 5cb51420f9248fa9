// The direction of a closed outline, judged on its flattened, thinned points by the turn at its
// topmost vertex.

#include "elements/EPath.h"

#include "pathops/TopTurn.h"

namespace {

// A page of lettering asks the direction of every path: one walk over the points, without
// keeping the thinned list. Fewer than four kept points (or an open path) count as clockwise.
bool TurnsClockwiseAtTop(const PointList& points, bool closed)
{
    if (points.empty())
        return true;
    pathops::TopTurn turn(points[0]);
    for (std::size_t j = 1; j < points.size(); ++j)
        turn.Add(points[j]);
    return turn.Clockwise(closed);
}

} // namespace

bool EPath::IsClockwise()
{
    // The points of a path of straight segments are read where they are; others are flattened
    // by one unit first.
    if (IsPolyline())
        return TurnsClockwiseAtTop(m_points, m_closed != 0);
    PointList p;
    p.reserve(m_points.size() * 4);
    int32_t index = 0;
    for (int32_t kind : m_kinds)
        FlattenSegment(kind, index, p, 1.0);
    return TurnsClockwiseAtTop(p, m_closed != 0);
}
