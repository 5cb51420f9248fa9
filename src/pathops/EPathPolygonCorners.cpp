// Corner rounding of the flat-glass pieces: every corner of a flattened closed outline that
// turns by more than a threshold becomes an arc tangent to both edges, or, for a radius of 0
// or less, a cove centred on the corner.

#include "elements/EPath.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "pathops/ReshapeSupport.h"

#include <algorithm>
#include <cmath>

namespace {

// The normal through `through` perpendicular to A-B, as two integer points for the crossing
// routine: `through` and a point 5000 units further along x (along y for a vertical normal).
IPoint NormalSecondPoint(IPoint a, IPoint b, IPoint through)
{
    double m = 0.0, k = 0.0;
    switch (PerpendicularLineEquation(a.x, a.y, b.x, b.y, through.x, through.y, m, k)) {
    case 1:
        return {through.x + 5000, TruncateToInt(m * (through.x + 5000) + k)};
    case 2:
        return {TruncateToInt(k), through.y + 5000};
    case 3:
        return {through.x + 5000, TruncateToInt(k)};
    default:
        return {through.x + 5000, through.y};
    }
}

IPoint TowardAt(IPoint corner, IPoint toward, double distance)
{
    IPoint p = toward;
    ExtendSegment(corner.x, corner.y, p.x, p.y,
                  distance - PointDistance(corner.x, corner.y, toward.x, toward.y));
    return p;
}

} // namespace

void EPath::RoundPolygonCorners(double threshold, int32_t radius)
{
    if (m_points.size() < 3)
        return;
    Flatten(1.0);
    const int32_t n = static_cast<int32_t>(m_points.size());
    if (n < 3)
        return;
    std::vector<int32_t> kinds;
    PointList points;
    auto add = [&](int32_t kind, IPoint point) {
        kinds.push_back(kind);
        points.push_back(point);
    };
    for (int32_t i = 0; i <= n - 2; ++i) {
        const IPoint previous = m_points[static_cast<std::size_t>(i == 0 ? n - 2 : i - 1)];
        const IPoint corner = m_points[static_cast<std::size_t>(i == 0 ? n - 1 : i)];
        const IPoint next = m_points[static_cast<std::size_t>(i + 1)];
        const double d1 = PointDistance(previous.x, previous.y, corner.x, corner.y);
        const double d2 = PointDistance(next.x, next.y, corner.x, corner.y);
        const double turn =
            std::fabs(VertexAngle(previous.x, previous.y, corner.x, corner.y, next.x, next.y));
        if (!(turn > threshold)) {
            add(PathLineTo, corner);
            continue;
        }
        const double shorter = std::min(d1, d2);
        const double setback = std::fabs(radius > shorter ? shorter / 2.0 : static_cast<double>(radius));
        const IPoint g = TowardAt(corner, previous, setback);
        const IPoint c = TowardAt(corner, next, setback);
        const IPoint g2 = NormalSecondPoint(previous, corner, g);
        const IPoint c2 = NormalSecondPoint(corner, next, c);
        IPoint centre{};
        if (IntersectLines(g.x, g.y, g2.x, g2.y, c.x, c.y, c2.x, c2.y, centre.x, centre.y) == 1) {
            const bool clockwise = IsClockwiseTurnD(g.x, g.y, corner.x, corner.y, c.x, c.y);
            add(PathLineTo, g);
            kinds.push_back(PathArc);
            if (radius > 0) {
                points.push_back(centre);
                points.push_back({clockwise ? 1 : 0, 0});
            } else {
                points.push_back(corner);
                points.push_back({clockwise ? 0 : 1, 0});
            }
            points.push_back(c);
        } else {
            add(PathLineTo, g);
            add(PathLineTo, c);
        }
    }
    if (kinds.empty())
        return;
    kinds[0] = PathMoveTo;
    m_kinds = std::move(kinds);
    m_points = std::move(points);
    m_kinds.push_back(PathLineTo);
    m_points.push_back(m_points.front());
}
