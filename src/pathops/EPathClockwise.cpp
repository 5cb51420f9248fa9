// The direction of a closed outline, judged on a flattened, thinned copy by the turn at its
// topmost vertex.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "geometry/GeoMath.h"

bool EPath::IsClockwise()
{
    auto flat = epath::ClonePath(*this);
    flat->Flatten(1.0);
    flat->SimplifyPolyline(35);
    const PointList& p = flat->m_points;
    const int32_t count = static_cast<int32_t>(p.size());
    if (count - 1 <= 2 || m_closed == 0)
        return true;
    const int32_t top = flat->FindExtremePointIndex();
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
