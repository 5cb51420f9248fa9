// Turning a path into a polyline and filling a polyline in to a chosen spacing: flattening,
// resampling, the small segments of the conversion command and the drill points spaced
// along a path.

#include "elements/EPath.h"

#include "cutting/CPointDrille.h"
#include "geometry/GeoMath.h"

namespace {

// The small-segment length: 1/75 inch.
constexpr double SmallSegmentLength = 10000.0 / 75.0;

void RebuildPolylineKinds(std::vector<int32_t>& kinds, std::size_t count)
{
    kinds.assign(count, PathLineTo);
    if (!kinds.empty())
        kinds[0] = PathMoveTo;
}

// Cuts every edge longer than `step` into pieces of that length from its start. With
// `skipRepeats`, a point equal to the one inserted last is not inserted again.
void Subdivide(PointList& points, double step, bool skipRepeats)
{
    PointList out;
    out.reserve(points.size());
    bool inserted = false;
    IPoint lastInserted{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            IPoint from = out.back();
            const IPoint to = points[i];
            for (;;) {
                const double d = PointDistance(from.x, from.y, to.x, to.y);
                if (d - step <= 0.0)
                    break;
                const IPoint q{from.x + RoundToInt((to.x - from.x) * step / d),
                               from.y + RoundToInt((to.y - from.y) * step / d)};
                if (q == from)
                    break; // a rounding that makes no progress would never end
                if (!(skipRepeats && inserted && q == lastInserted))
                    out.push_back(q);
                inserted = true;
                lastInserted = q;
                from = q;
            }
        }
        out.push_back(points[i]);
    }
    points = std::move(out);
}

// The path flattened at factor 1.0, one point list per contour (cut at every move).
std::vector<PointList> FlattenedContours(const EPath& path)
{
    std::vector<PointList> contours;
    int32_t index = 0;
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo || contours.empty())
            contours.emplace_back();
        path.FlattenSegment(kind, index, contours.back(), 1.0);
    }
    return contours;
}

} // namespace

void EPath::Flatten(double step)
{
    if (IsPolyline())
        return;
    PointList points;
    int32_t index = 0;
    for (int32_t kind : m_kinds)
        FlattenSegment(kind, index, points, step);
    m_points = std::move(points);
    RebuildPolylineKinds(m_kinds, m_points.size());
}

void EPath::Resample(double step)
{
    // Below one unit the subdivision could make no progress.
    if (!(step >= 1.0))
        step = 1.0;
    PointList points;
    int32_t index = 0;
    for (int32_t kind : m_kinds)
        FlattenSegment(kind, index, points, 1.0);
    Subdivide(points, step, false);
    m_points = std::move(points);
    RebuildPolylineKinds(m_kinds, m_points.size());
}

void EPath::ConvertToSmallSegments()
{
    // Contour by contour: the outlines of a compound path stay apart, with no connecting line.
    std::vector<int32_t> kinds;
    PointList points;
    for (PointList& contour : FlattenedContours(*this)) {
        Subdivide(contour, SmallSegmentLength, true);
        for (std::size_t i = 0; i < contour.size(); ++i)
            kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
        points.insert(points.end(), contour.begin(), contour.end());
    }
    m_kinds = std::move(kinds);
    m_points = std::move(points);
}

void EPath::ConvertToDrillPoints(SDoc*, double spacing, int32_t passes, double depth, ElemList& list)
{
    // A spacing of nothing would put every drill point on the start.
    if (!(spacing > 0.0))
        return;
    // Each outline of a compound path is measured from its own start: no drill point falls on
    // the jump from one outline to the next.
    for (PointList& w : FlattenedContours(*this)) {
        Subdivide(w, spacing / 2.0 >= 1.0 ? spacing / 2.0 : 1.0, false);
        double accumulated = 0.0;
        for (std::size_t i = 0; i + 1 < w.size(); ++i) {
            const double d = PointDistance(w[i].x, w[i].y, w[i + 1].x, w[i + 1].y);
            accumulated += d;
            if (accumulated > spacing) {
                const double over = accumulated - spacing;
                const IPoint p{w[i].x + RoundToInt((w[i + 1].x - w[i].x) * (d - over) / d),
                               w[i].y + RoundToInt((w[i + 1].y - w[i].y) * (d - over) / d)};
                auto drill = std::make_unique<CPointDrille>();
                drill->m_machining.passes = passes;
                drill->Setup(p.x, p.y, depth);
                list.push_back(std::move(drill));
                accumulated = over;
            }
        }
        if (!w.empty()) {
            auto drill = std::make_unique<CPointDrille>();
            drill->m_machining.passes = 1;
            drill->Setup(w[0].x, w[0].y, 0.0);
            list.push_back(std::move(drill));
        }
    }
}
