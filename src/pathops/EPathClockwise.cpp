// The direction of a closed outline, judged on its flattened, thinned points by the turn at its
// topmost vertex.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "geometry/GeoMath.h"

#include <climits>
#include <cstdlib>

bool EPath::IsClockwise()
{
    // The points a copy of the path would have once flattened by one unit and thinned by 35,
    // without the copy: a page of lettering asks it of every path.
    PointList p;
    if (IsPolyline()) {
        p = m_points;
    } else {
        p.reserve(m_points.size() * 4);
        int32_t index = 0;
        for (int32_t kind : m_kinds)
            FlattenSegment(kind, index, p, 1.0);
    }
    epath::ThinPoints(p, 35);
    const int32_t count = static_cast<int32_t>(p.size());
    if (count - 1 <= 2 || m_closed == 0)
        return true;
    const int32_t top = epath::TopmostIndex(p);
    IPoint before, vertex, after;
    if (top > 0 && top < count - 1) {
        before = p[static_cast<std::size_t>(top - 1)];
        vertex = p[static_cast<std::size_t>(top)];
        after = p[static_cast<std::size_t>(top + 1)];
    } else {
        // The closing point stands for the first.
        before = p[static_cast<std::size_t>(count - 2)];
        vertex = p[0];
        after = p[1];
    }
    return TurnSign(before.x, before.y, vertex.x, vertex.y, after.x, after.y) == -1;
}
