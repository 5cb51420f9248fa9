#pragma once
// Small helpers shared by the path reshaping sources: tangent points of arcs and polyline
// kinds.

#include "elements/EPath.h"

#include "geometry/Lines.h"

namespace reshape {

// A point 1000 units from `at` on the tangent of the arc about `centre`: behind `at` against
// the arc's travel (flag 1 clockwise), or ahead of it along the travel.
inline IPoint ArcTangentBehind(IPoint centre, IPoint at, int32_t flag)
{
    IPoint p = at;
    PerpendicularPoint(centre.x, centre.y, at.x, at.y, flag == 1 ? 1 : 0, p.x, p.y);
    return p;
}

inline IPoint ArcTangentAhead(IPoint centre, IPoint at, int32_t flag)
{
    IPoint p = at;
    PerpendicularPoint(centre.x, centre.y, at.x, at.y, flag == 1 ? 0 : 1, p.x, p.y);
    return p;
}

inline void SetPolylineKinds(EPath& path)
{
    path.m_kinds.assign(path.m_points.size(), PathLineTo);
    if (!path.m_kinds.empty())
        path.m_kinds[0] = PathMoveTo;
}

} // namespace reshape
