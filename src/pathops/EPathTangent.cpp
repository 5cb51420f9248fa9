// The router's tangent lead-in: a closed path rebuilt so that the bit arrives on a quarter circle
// that meets the contour tangentially at a node, runs once around, and leaves on the same circle.

#include "elements/EPath.h"
#include "elements/ViewMapping.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"

namespace {

// A point on the line (kind, m, k) through `through`, `step` units further along x (along y on
// a vertical line).
IPoint PointAlong(int kind, double m, double k, IPoint through, int32_t step)
{
    switch (kind) {
    case 2: // vertical
        return {through.x, through.y + step};
    case 3: // horizontal
        return {through.x + step, through.y};
    default:
        return {through.x + step, TruncateToInt(m * (through.x + step) + k)};
    }
}

IPoint MirrorThrough(IPoint point, IPoint centre)
{
    return {2 * centre.x - point.x, 2 * centre.y - point.y};
}

// The point moved along the ray from `from` to distance r.
IPoint AtDistance(IPoint from, IPoint point, int32_t r)
{
    SetSegmentLength(from.x, from.y, point.x, point.y, r);
    return point;
}

} // namespace

void EPath::AddTangentLeadIn(ViewMapping*, SDoc*, int32_t r, int32_t s, int32_t k)
{
    if (plat::At(m_points, s + 1) == plat::At(m_points, s))
        return;
    const int32_t kind = plat::At(m_kinds, k);
    const bool line = kind == PathLineTo;
    const IPoint n = line ? m_points[s] : plat::At(m_points, s + 2);
    const IPoint q = line ? m_points[s + 1] : plat::At(m_points, s + 3);

    double m = 0.0, c = 0.0;
    const int lineKind = kind == PathArc ? LineEquation(q.x, q.y, n.x, n.y, m, c)
                                         : PerpendicularLineEquation(n.x, n.y, q.x, q.y, n.x, n.y, m, c);
    const IPoint o = AtDistance(n, PointAlong(lineKind, m, c, n, 10000), r);
    const IPoint x = kind == PathArc ? plat::At(m_points, s + 5) : q;
    // The centre lies on the left of the way from the node towards the next point.
    const IPoint centre = TurnSign(o.x, o.y, n.x, n.y, x.x, x.y) == 1 ? o : MirrorThrough(o, n);

    IPoint entry;
    if (line) {
        const IPoint d{q.x - n.x, q.y - n.y};
        entry = m_clockwise == 0 ? IPoint{centre.x + d.x, centre.y + d.y}
                                 : IPoint{centre.x - d.x, centre.y - d.y};
        entry = AtDistance(centre, entry, r);
    } else {
        const int perpendicular =
            PerpendicularLineEquation(centre.x, centre.y, n.x, n.y, centre.x, centre.y, m, c);
        entry = AtDistance(centre, PointAlong(perpendicular, m, c, centre, 500), r);
        const bool counterClockwise = TurnSign(entry.x, entry.y, centre.x, centre.y, n.x, n.y) == 1;
        if ((m_clockwise == 1 && counterClockwise) || (m_clockwise == 0 && !counterClockwise))
            entry = MirrorThrough(entry, centre);
    }
    const int32_t flag = IsClockwise() ? 0 : 1;

    EPath built;
    built.m_kinds = {PathMoveTo, PathArc};
    built.m_points = {entry, centre, {flag, 0}, n};
    // The point index of every segment's first own point.
    std::vector<int32_t> starts(m_kinds.size(), 0);
    for (std::size_t i = 1; i < m_kinds.size(); ++i)
        starts[i] = starts[i - 1] + PointsOfKind(m_kinds[i - 1]);
    auto copySegment = [&](std::size_t i) {
        const int32_t segmentKind = m_kinds[i];
        if (segmentKind > PathArc)
            return;
        const int32_t count = PointsOfKind(segmentKind);
        // A move inside a compound path becomes a line: the tool stays down.
        built.m_kinds.push_back(segmentKind == PathMoveTo ? PathLineTo : segmentKind);
        for (int32_t p = 0; p < count; ++p)
            built.m_points.push_back(plat::At(m_points, starts[i] + p));
    };
    for (std::size_t i = static_cast<std::size_t>(k) + 1; i < m_kinds.size(); ++i)
        copySegment(i);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(k) && i < m_kinds.size(); ++i)
        if (!(line && i == static_cast<std::size_t>(k)))
            copySegment(i);
    built.m_kinds.push_back(PathLineTo);
    built.m_points.push_back(n);
    built.m_kinds.push_back(PathArc);
    built.m_points.push_back(centre);
    built.m_points.push_back({flag, 0});
    built.m_points.push_back(MirrorThrough(entry, centre));
    built.Recalc(0);

    m_closed = 0;
    m_kinds = std::move(built.m_kinds);
    m_points = std::move(built.m_points);
    Recalc(0);
}
