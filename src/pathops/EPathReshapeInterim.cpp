// Simple forms of the reshaping and measuring operations that the path's distortion, drawing,
// cut output and shape measures rely on: arcs refitted as curves, resampling, the enclosed
// area, the convex hull, the two-halves cut output and the split of a segment at a point. The
// reshaping and path-operation commands replace them with their full forms.

#include "elements/EPath.h"

#include "cutting/NDecoupe.h"
#include "document/SDoc.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/SBezGen.h"
#include "geometry/Units.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "view/SView.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The measuring and output methods below read the points as one run of line ends, which control
// points and arc flags would spoil. They work on this copy, so the path keeps its curves.
std::unique_ptr<EPath> FlatCopy(EPath& path)
{
    return path.CreatePathCopy(1, 0);
}

} // namespace

// Moves, lines, Beziers and quadratics are copied as they are; an arc is flattened and the run
// fitted with curves. The new lists are built aside because the old points are still being read,
// and p must advance by exactly the points of each kind.
void EPath::RebuildSegments()
{
    std::vector<int32_t> kinds;
    PointList points;
    int32_t p = 0;
    for (int32_t kind : m_kinds) {
        switch (kind) {
        case PathMoveTo:
        case PathLineTo:
            kinds.push_back(kind);
            points.push_back(plat::At(m_points, p));
            p += 1;
            break;
        case PathBezier:
            kinds.push_back(kind);
            for (int32_t i = 0; i < 3; ++i)
                points.push_back(plat::At(m_points, p + i));
            p += 3;
            break;
        case PathArc: {
            // The run is seeded with the end of the previous segment, where the arc starts, so an
            // arc can't be the first segment. The seed is already stored in the path, and a run of
            // two points is therefore a single line to run[1].
            PointList run{plat::At(m_points, p - 1)};
            int32_t index = p;
            FlattenSegment(PathArc, index, run, 1.0);
            p += 3;
            if (run.size() == 2) {
                kinds.push_back(PathLineTo);
                points.push_back(run[1]);
            } else if (run.size() >= 3) {
                PointList fitted;
                std::vector<int32_t> fittedKinds;
                const IPoint end = run.back();
                SBezGen().FitCurve(run, fitted, fittedKinds, 0);
                std::size_t f = 0;
                for (int32_t fittedKind : fittedKinds) {
                    // Fitted kind 1 is a Bezier with two control points and an end; other kinds
                    // take one point as a line. The check below stops if the fit supplied fewer
                    // points than its kinds call for.
                    const std::size_t take = fittedKind == 1 ? 3 : 1;
                    if (f + take > fitted.size())
                        break;
                    kinds.push_back(fittedKind == 1 ? PathBezier : PathLineTo);
                    points.insert(points.end(), fitted.begin() + static_cast<std::ptrdiff_t>(f),
                                  fitted.begin() + static_cast<std::ptrdiff_t>(f + take));
                    f += take;
                }
                // A fit without segments would leave a gap in the path, so a line to the arc's end
                // takes its place.
                if (fittedKinds.empty()) {
                    kinds.push_back(PathLineTo);
                    points.push_back(end);
                }
            }
            break;
        }
        case PathQuadratic:
            kinds.push_back(kind);
            points.push_back(plat::At(m_points, p));
            points.push_back(plat::At(m_points, p + 1));
            p += 2;
            break;
        default:
            break;
        }
    }
    m_kinds = std::move(kinds);
    m_points = std::move(points);
    Recalc(1);
}

void EPath::Resample(double step)
{
    // A step of zero or less would keep the inner loop from ever reaching the edge's length.
    if (step < 1.0)
        step = 1.0;
    PointList flat;
    int32_t index = 0;
    for (int32_t kind : m_kinds)
        FlattenSegment(kind, index, flat, 1.0);
    PointList points;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        if (i > 0) {
            const IPoint a = flat[i - 1], b = flat[i];
            const double length = PointDistance(a.x, a.y, b.x, b.y);
            // Spacing restarts at each vertex, and the vertex itself is added afterwards. An edge
            // of 250 with step 100 gets points at 100, 200 and 250; the strict comparison keeps an
            // edge of 200 from getting its end twice.
            for (double along = step; along < length; along += step)
                points.push_back({a.x + RoundToInt((b.x - a.x) * along / length),
                                  a.y + RoundToInt((b.y - a.y) * along / length)});
        }
        points.push_back(flat[i]);
    }
    m_points = std::move(points);
    m_kinds.assign(m_points.size(), PathLineTo);
    if (!m_kinds.empty())
        m_kinds[0] = PathMoveTo;
}

// Shoelace sum over neighbouring points, with no wrap from last to first, so the flattened outline
// must repeat its start. The perimeter is added to, not reset, and stays in document units while
// the area is in square measure units. An open path returns 0 and leaves the perimeter alone.
double EPath::ComputeArea(double& perimeter)
{
    if (m_closed == 0)
        return 0.0;
    const auto flat = FlatCopy(*this);
    const PointList& p = flat->m_points;
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        perimeter += PointDistance(p[k].x, p[k].y, p[k + 1].x, p[k + 1].y);
        const double x0 = InternalToUnit(p[k].x, DocUnitsPerInch, MeasureUnit);
        const double y0 = InternalToUnit(p[k].y, DocUnitsPerInch, MeasureUnit);
        const double x1 = InternalToUnit(p[k + 1].x, DocUnitsPerInch, MeasureUnit);
        const double y1 = InternalToUnit(p[k + 1].y, DocUnitsPerInch, MeasureUnit);
        sum += x0 * y1 - x1 * y0;
    }
    // The sign of the sum depends on the direction of the outline, so it is dropped. A 2 by 3
    // rectangle sums to 12 or -12 and gives 6.
    return std::abs(sum / 2.0);
}

// Returns -1 above 5000 flattened points, counted before repeats are removed, and then leaves area
// unset. Otherwise it returns 0, with an area of 0 when the points enclose nothing.
int32_t EPath::ComputeConvexHull(SDoc* document, double& area, int32_t addToDocument)
{
    const auto flat = FlatCopy(*this);
    PointList p = flat->m_points;
    if (p.size() > 5000)
        return -1;
    // The hull passes need the points ordered by x and then y, and repeats must be adjacent for
    // unique to remove them.
    std::sort(p.begin(), p.end(), [](IPoint a, IPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    auto cross = [](IPoint o, IPoint a, IPoint b) {
        // The product is taken in double because it could overflow 32 bits.
        return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
    };
    PointList hull;
    if (p.size() >= 3) {
        hull.resize(2 * p.size());
        std::size_t k = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Drops the last point while it makes no left turn, which also removes points lying on
            // a straight edge. For (0,0), (0,2), (1,1), (2,0), (2,2) this pass leaves (0,0),
            // (2,0), (2,2).
            while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
                --k;
            hull[k++] = p[i];
        }
        // The way back starts one before the last point, which is already on the hull. The lower
        // limit keeps this pass from removing points of the first one.
        for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
            while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
                --k;
            hull[k++] = p[i];
        }
        hull.resize(k); // closed: the first point again at the end
    }
    auto hullPath = std::make_unique<EPath>();
    hullPath->m_points = hull;
    hullPath->m_kinds.assign(hull.size(), PathLineTo);
    if (!hullPath->m_kinds.empty())
        hullPath->m_kinds[0] = PathMoveTo;
    hullPath->m_closed = 1;
    double perimeter = 0.0;
    // A closed triangle has four points, so fewer means no area; points in one line end up as
    // three. ComputeArea needs the closed flag set above. The area is taken before the document
    // receives the hull.
    area = hull.size() >= 4 ? hullPath->ComputeArea(perimeter) : 0.0;
    if (addToDocument != 0 && document && hull.size() >= 4) {
        hullPath->Recalc(1);
        document->AddElement(std::move(hullPath), true);
    }
    return 0;
}

// Cuts the outline as two runs that both start at the rightmost point and end at the leftmost, one
// against and one along the point order. Among equal extremes the first point found is used.
void EPath::OutputSplitHalves(NDecoupe* output)
{
    if (!output)
        return;
    const auto flat = FlatCopy(*this);
    const PointList& p = flat->m_points;
    if (p.empty())
        return;
    std::size_t right = 0, left = 0;
    int32_t bestRight = -999999, bestLeft = INT_MAX;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].x > bestRight) {
            bestRight = p[i].x;
            right = i;
        }
        if (p[i].x < bestLeft) {
            bestLeft = p[i].x;
            left = i;
        }
    }
    const std::size_t last = p.size() - 1;
    PointList backward, forward;
    // The run that passes the end of the list wraps round. With right 1, left 3 and last 4,
    // backward is 1, 0, 4, 3 and forward is 1, 2, 3. The countdowns test before decrementing, so
    // the unsigned index can reach 0.
    if (right < left) {
        for (std::size_t i = right + 1; i-- > 0;)
            backward.push_back(p[i]);
        for (std::size_t i = last + 1; i-- > left;)
            backward.push_back(p[i]);
        for (std::size_t i = right; i <= left; ++i)
            forward.push_back(p[i]);
    } else {
        for (std::size_t i = right + 1; i-- > left;)
            backward.push_back(p[i]);
        for (std::size_t i = right; i <= last; ++i)
            forward.push_back(p[i]);
        for (std::size_t i = 0; i <= left; ++i)
            forward.push_back(p[i]);
    }
    for (const PointList* half : {&backward, &forward}) {
        EPath piece;
        piece.m_points = *half;
        piece.m_kinds.assign(half->size(), PathLineTo);
        if (!piece.m_kinds.empty())
            piece.m_kinds[0] = PathMoveTo;
        // The halves are cut with the path's colour and at the path's depth.
        piece.m_pen = m_pen;
        piece.m_machining.engraveDepth = m_machining.engraveDepth;
        piece.m_machining.passes = m_machining.passes;
        piece.Recalc(1);
        output->OutputPath(&piece);
    }
}

// Splits the current segment, so m_currentSegment and m_currentPoint must already name it and its
// first point, with the start node just before. x and y are document coordinates. Moves and
// quadratics are left unchanged.
void EPath::SplitAtPoint(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    const int32_t segment = m_currentSegment;
    const int32_t p = m_currentPoint;
    const int32_t kind = plat::At(m_kinds, segment);
    const IPoint start = plat::At(m_points, p - 1);
    IPoint node{x, y};
    if (kind == PathLineTo) {
        const IPoint end = plat::At(m_points, p);
        double slope = 0.0, intercept = 0.0;
        switch (LineEquation(start.x, start.y, end.x, end.y, slope, intercept)) {
        case 1:
            // The node is put on the line along one axis, keeping the coordinate in which the line
            // runs further. From (0,0) to (100,50), a click at (40,30) becomes (40,20).
            if (std::abs(end.y - start.y) > std::abs(end.x - start.x))
                node.x = TruncateToInt((node.y - intercept) / slope);
            else
                node.y = TruncateToInt(slope * node.x + intercept);
            break;
        case 2:
            node.x = TruncateToInt(intercept);
            break;
        case 3:
            node.y = TruncateToInt(intercept);
            break;
        default:
            node = end;
            break;
        }
        m_kinds.insert(m_kinds.begin() + segment, PathLineTo);
        // The old end stays behind the new node and becomes the end of the second line.
        m_points.insert(m_points.begin() + p, node);
    } else if (kind == PathBezier) {
        const IPoint c1 = plat::At(m_points, p), c2 = plat::At(m_points, p + 1),
                     end = plat::At(m_points, p + 2);
        EPath single;
        single.m_kinds = {PathMoveTo, PathBezier};
        single.m_points = {start, c1, c2, end};
        const auto flat = single.CreatePathCopy(1, 0);
        const PointList& f = flat->m_points;
        double total = 0.0, along = 0.0, best = 1e8;
        for (std::size_t i = 1; i < f.size(); ++i) {
            const double distance =
                DistancePointToSegmentD(node.x, node.y, f[i - 1].x, f[i - 1].y, f[i].x, f[i].y);
            if (distance < best) {
                best = distance;
                // The position is measured along the flattened curve: the length up to the nearest
                // piece plus the distance from that piece's start. With pieces of 10, 10 and 20
                // and a node 5 into the second, t is 15 / 40 = 0.375.
                along = total + PointDistance(f[i - 1].x, f[i - 1].y, node.x, node.y);
            }
            total += PointDistance(f[i - 1].x, f[i - 1].y, f[i].x, f[i].y);
        }
        double t = (total != 0.0 && along != 0.0) ? along / total : 0.0;
        // Without a usable length, t comes from the larger extent between the two ends, or is 0.5
        // when the ends coincide.
        if (t == 0.0) {
            const double dx = std::abs(start.x - end.x), dy = std::abs(start.y - end.y);
            if (dy <= dx && dx != 0.0)
                t = std::abs(node.x - start.x) / dx;
            else if (dy != 0.0)
                t = std::abs(node.y - start.y) / dy;
            else
                t = 0.5;
        }
        auto lerp = [t](IPoint a, IPoint b) {
            return IPoint{TruncateToInt(a.x + t * (b.x - a.x)), TruncateToInt(a.y + t * (b.y - a.y))};
        };
        // De Casteljau's construction gives the control points of both halves, but the given point
        // itself serves as the joint. With t 0.5 and points (0,0), (0,40), (80,40), (80,0), ab is
        // (20,30) and bc is (60,30).
        const IPoint a = lerp(start, c1), b = lerp(c1, c2), c = lerp(c2, end);
        const IPoint ab = lerp(a, b), bc = lerp(b, c);
        m_points[static_cast<std::size_t>(p)] = a;
        m_points[static_cast<std::size_t>(p + 1)] = ab;
        m_points[static_cast<std::size_t>(p + 2)] = node;
        const IPoint after[3] = {bc, c, end};
        m_points.insert(m_points.begin() + p + 3, after, after + 3);
        m_kinds.insert(m_kinds.begin() + segment + 1, PathBezier);
    } else if (kind == PathArc) {
        const IPoint centre = plat::At(m_points, p), direction = plat::At(m_points, p + 1);
        if (view) {
            const IPoint k = view->DocToClient(centre), q = view->DocToClient(node),
                         s = view->DocToClient(start);
            const double vx = q.x - k.x, vy = q.y - k.y;
            const double length = std::hypot(vx, vy);
            const double radius = std::hypot(s.x - k.x, s.y - k.y);
            // The point is moved along its ray from the centre onto the circle, in client
            // coordinates. With the centre at (0,0) and radius 50, (60,80) becomes (30,40). A zero
            // length or radius gives no ray to scale, so the point stays.
            if (length > 0.0 && radius > 0.0)
                node = view->ClientToDoc(
                    {k.x + RoundToInt(radius * vx / length), k.y + RoundToInt(radius * vy / length)});
        }
        m_kinds.insert(m_kinds.begin() + segment, PathArc);
        // Both arcs share the centre and direction; the original three points follow and form the
        // second arc.
        const IPoint inserted[3] = {centre, direction, node};
        m_points.insert(m_points.begin() + p, inserted, inserted + 3);
    } else {
        return;
    }
    if (dc && view && kind != PathBezier)
        DrawNodeMarker(view, dc, node);
}
