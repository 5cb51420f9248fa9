// The direction of a closed outline, judged on its flattened, thinned points by the turn at its
// topmost vertex.

#include "elements/EPath.h"

#include "geometry/GeoMath.h"

#include <climits>
#include <cstdlib>

namespace {

// The turn at the topmost vertex (the highest, the leftmost of the highest) of the points kept
// when each is kept at least 35 units (Manhattan) from the one kept before it, found in one walk
// over the points without keeping the thinned list: a page of lettering asks it of every path.
// Where the vertex is the first or the last kept point, the closing point stands for the first.
// Fewer than four kept points (or an open path) count as clockwise.
bool TurnsClockwiseAtTop(const PointList& points, bool closed)
{
    constexpr int32_t Tolerance = 35;
    if (points.empty())
        return true;
    // The kept points the answer may need: the first two, the last two, and the topmost with the
    // kept points before and after it.
    IPoint first = points[0], second{}, beforeLast{}, last = points[0];
    IPoint before{}, vertex = points[0], after{};
    int32_t count = 1, top = 0;
    bool afterPending = true;
    for (std::size_t j = 1; j < points.size(); ++j) {
        const IPoint p = points[j];
        if (std::abs(p.x - last.x) + std::abs(p.y - last.y) < Tolerance)
            continue;
        if (count == 1)
            second = p;
        if (afterPending) {
            after = p;
            afterPending = false;
        }
        if (p.y > vertex.y || (p.y == vertex.y && p.x < vertex.x)) {
            top = count;
            before = last;
            vertex = p;
            afterPending = true;
        }
        beforeLast = last;
        last = p;
        ++count;
    }
    if (count - 1 <= 2 || !closed)
        return true;
    if (top <= 0 || top >= count - 1) {
        before = beforeLast;
        vertex = first;
        after = second;
    }
    return TurnSign(before.x, before.y, vertex.x, vertex.y, after.x, after.y) == -1;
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
