// Refitting the freehand tail of a path as cubic curves, and the polyline helpers of the
// offset and contour engines: which side is outside, mitred parallels, extra points at
// corners and a good vertex to start an offset from.

#include "elements/EPath.h"
#include "elements/ViewMapping.h"

#include "elements/EPathSupport.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"
#include "geometry/SBezGen.h"
#include "platform/Checked.h"
#include "platform/Errors.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Freehand strokes are fitted loosely: a hand-drawn line should come out smooth, not follow
// every tremor of the mouse.
constexpr double FreehandFitTolerance = 445.0;
// Fewer freehand points than this after the current segment are left as lines.
constexpr std::size_t FreehandMinimumRun = 6;
// The side test looks this far (document units) to the left of the path.
constexpr double SideProbeDistance = 3.0;
// Corner points are inserted this fraction of the requested distance from the corner.
constexpr double CornerPointFraction = 1.0 / 20.0;
// A corner counts as good for starting an offset when its distance to the path is within this
// many units of the offset distance.
constexpr double StartCornerSlack = 5.0;

bool Collinear(IPoint a, IPoint b, IPoint c)
{
    const int64_t cross =
        static_cast<int64_t>(b.x - a.x) * (c.y - a.y) - static_cast<int64_t>(b.y - a.y) * (c.x - a.x);
    return cross == 0;
}

// Even-odd test of the polygon through the points (closed back to the first one).
bool PolygonContains(const PointList& points, double x, double y)
{
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = points[i].x, yi = points[i].y;
        const double xj = points[j].x, yj = points[j].y;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return n >= 3 && inside;
}

double DistanceToPolyline(const PointList& points, IPoint p)
{
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 1; i < points.size(); ++i)
        best = std::min(best, DistanceToSegment(p, points[i - 1], points[i]));
    return best;
}

// The point at `distance` from `from` toward `toward`, turned about `from` by `angle`.
IPoint SidePoint(IPoint from, IPoint toward, double angle, double distance)
{
    IPoint t = toward;
    SetSegmentLength(from.x, from.y, t.x, t.y, distance);
    IPoint result;
    RotatePoint(from.x, from.y, t.x, t.y, angle, result.x, result.y);
    return result;
}

// The mitred corner at B of the parallels to A-B and B-C. Where the three points lie on one
// line there is no crossing; the corner is then B moved straight out to the side, which is
// where both parallels pass.
IPoint OffsetCorner(IPoint a, IPoint b, IPoint c, double angle, double distance)
{
    if (!Collinear(a, b, c)) {
        IPoint corner;
        IPoint mirror;
        if (ConstructArcControlPoint(a.x, a.y, b.x, b.y, c.x, c.y, corner.x, corner.y, mirror.x, mirror.y,
                                     angle, distance))
            return corner;
    }
    const IPoint from = a == b ? b : a;
    const IPoint to = a == b ? c : b;
    const double length = PointDistance(from.x, from.y, to.x, to.y);
    if (length == 0.0)
        return b;
    const double ux = (to.x - from.x) / length;
    const double uy = (to.y - from.y) / length;
    const double sx = ux * std::cos(angle) - uy * std::sin(angle);
    const double sy = ux * std::sin(angle) + uy * std::cos(angle);
    return {RoundToInt(b.x + sx * distance), RoundToInt(b.y + sy * distance)};
}

} // namespace

void EPath::FitFreehandTail(ViewMapping* view, plat::gdi::DC* dc)
{
    const auto segments = static_cast<int64_t>(m_kinds.size());
    const auto pointCount = static_cast<int64_t>(m_points.size());
    if (m_currentSegment < 0 || m_currentPoint < 0 ||
        !(m_currentSegment < segments - static_cast<int64_t>(FreehandMinimumRun) &&
          m_currentPoint < pointCount - static_cast<int64_t>(FreehandMinimumRun)))
        return;

    PointList run;
    int32_t index = m_currentPoint;
    for (int64_t segment = m_currentSegment; segment < segments; ++segment)
        FlattenSegment(m_kinds[static_cast<std::size_t>(segment)], index, run, 1.0);
    RemovePointsAfter(m_currentSegment);

    PointList fitted;
    std::vector<int32_t> fittedKinds;
    const double savedTolerance = CurrentGeometrySettings().FitTolerance;
    EditGeometrySettings().FitTolerance = FreehandFitTolerance;
    SBezGen().FitCurve(run, fitted, fittedKinds, 0);
    EditGeometrySettings().FitTolerance = savedTolerance;

    auto appendLine = [&](IPoint p) {
        if (!m_points.empty() && p == m_points.back())
            return;
        m_kinds.push_back(PathLineTo);
        m_points.push_back(p);
    };
    if (fittedKinds.empty()) {
        // Too few distinct points to fit: keep them as lines rather than lose the stroke.
        for (IPoint p : fitted)
            appendLine(p);
    } else {
        std::size_t p = 0;
        for (int32_t kind : fittedKinds) {
            if (kind == 1 && p + 3 <= fitted.size()) {
                m_kinds.push_back(PathBezier);
                m_points.insert(m_points.end(), fitted.begin() + static_cast<std::ptrdiff_t>(p),
                                fitted.begin() + static_cast<std::ptrdiff_t>(p + 3));
                p += 3;
            } else if (kind != 1 && p < fitted.size()) {
                appendLine(fitted[p]);
                p += 1;
            } else {
                break;
            }
        }
    }

    if (view && dc) {
        DrawXorOutline(view, dc, plat::gdi::rop::NotXorPen);
        CloseIfNearlyClosed();
    }
}

double EPath::GetOutwardAngle()
{
    // The side test does not depend on the size of the path, so the copy is measured as it
    // is: scaling it would fail on pieces that refuse rescaling and on paths without width.
    std::unique_ptr<EPath> copy = epath::ClonePath(*this);
    copy->Flatten(1.0);
    copy->NormalizePolyline();
    const PointList& p = copy->m_points;
    if (p.size() < 3)
        throw plat::InvalidArgException("path too small to tell its inside");
    const IPoint middle{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2};
    IPoint ahead = p[2];
    SetSegmentLength(middle.x, middle.y, ahead.x, ahead.y, SideProbeDistance);
    double leftX = 0.0;
    double leftY = 0.0;
    RotatePointD(middle.x, middle.y, ahead.x, ahead.y, Pi / 2.0, leftX, leftY);
    const IPoint left{TruncateToInt(leftX), TruncateToInt(leftY)};
    return PolygonContains(p, left.x, left.y) ? 3.0 * Pi / 2.0 : Pi / 2.0;
}

void EPath::OffsetPolyline(double distance, bool outward, bool skipReversals, EPath& output)
{
    const PointList& p = m_points;
    const std::size_t n = p.size();
    if (n < 2 || (n == 2 && p[0] == p[1]))
        return;
    // A straight line has no inside: its outward side is taken on its left.
    double outside = Pi / 2.0;
    if (n > 2) {
        try {
            outside = GetOutwardAngle();
        } catch (const plat::InvalidArgException&) {
        }
    }
    const double side = outward ? outside : outside + Pi;
    const double endSide = outward ? outside + Pi : outside;

    IPoint previousCorner = SidePoint(p[0], p[1], side, distance);
    output.m_kinds.push_back(PathMoveTo);
    output.m_points.push_back(previousCorner);
    bool previousSkipped = false;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // A vertex on a straight run has no corner of its own: the parallel runs straight on.
        if (Collinear(p[i - 1], p[i], p[i + 1]))
            continue;
        IPoint corner;
        IPoint mirror;
        if (!ConstructArcControlPoint(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y,
                                      corner.x, corner.y, mirror.x, mirror.y, side, distance))
            continue;
        bool keep = true;
        if (skipReversals) {
            if (previousSkipped)
                previousSkipped = false;
            else if (AreSegmentsOpposed(p[i - 1], p[i], previousCorner, corner) != 0)
                keep = false, previousSkipped = true;
        }
        if (keep) {
            output.m_kinds.push_back(PathLineTo);
            output.m_points.push_back(corner);
        }
        previousCorner = corner;
    }
    output.m_kinds.push_back(PathLineTo);
    output.m_points.push_back(SidePoint(p[n - 1], p[n - 2], endSide, distance));
    output.Recalc(0);
}

void EPath::AddCornerPoints(double distance)
{
    const double arm = distance * CornerPointFraction;
    std::size_t b = 1;
    while (b < m_points.size()) {
        const bool atEnd = b == m_points.size() - 1;
        if (atEnd && m_points.size() < 2)
            break;
        const IPoint corner = m_points[b];
        const IPoint previous = m_points[b - 1];
        const IPoint next = atEnd ? m_points[1] : m_points[b + 1];
        double difference = 0.0;
        if (IsSharpCorner(previous, corner, next, difference) == 0) {
            ++b;
            continue;
        }
        IPoint before = corner;
        const bool hasBefore = ExtendSegment(previous.x, previous.y, before.x, before.y, -arm);
        IPoint after = corner;
        const bool hasAfter = ExtendSegment(next.x, next.y, after.x, after.y, -arm);
        std::size_t inserted = 0;
        if (atEnd) {
            // The last point is the first one again: the point after the corner goes after
            // point 0.
            if (hasBefore) {
                m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(b), before);
                ++inserted;
            }
            if (hasAfter) {
                m_points.insert(m_points.begin() + 1, after);
                ++inserted;
            }
        } else {
            if (hasAfter) {
                m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(b + 1), after);
                ++inserted;
            }
            if (hasBefore) {
                m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(b), before);
                ++inserted;
            }
        }
        m_kinds.insert(m_kinds.end(), inserted, PathLineTo);
        b += 1 + inserted;
    }
}

int32_t EPath::FindOffsetStartIndex(double distance, double angle)
{
    const IRect bounds = epath::Normal(GetBoundRect(false));
    const int32_t half = std::min(bounds.right - bounds.left, bounds.bottom - bounds.top) / 2;
    int32_t step = TruncateToInt(half - distance);
    if (step > distance)
        step = TruncateToInt(distance - 5.0);
    Resample(step > 100 ? step : distance);

    const PointList& p = m_points;
    const int32_t n = static_cast<int32_t>(p.size());
    if (n < 3)
        return n - 2;
    auto good = [&](IPoint corner) {
        return PolygonContains(p, corner.x, corner.y) &&
               std::abs(DistanceToPolyline(p, corner) - distance) <= StartCornerSlack;
    };
    IPoint previous = OffsetCorner(p[n - 2], p[0], p[1], angle, distance);
    int32_t found = 0;
    int32_t i = 0;
    for (; i <= n - 3; ++i) {
        const IPoint corner = OffsetCorner(p[i], p[i + 1], p[i + 2], angle, distance);
        if (good(corner) && good(previous)) {
            // The first good corner is passed over: the offset is not started at the very
            // first place that would do.
            if (++found == 2)
                return i + 1;
        }
        previous = corner;
    }
    return i;
}
