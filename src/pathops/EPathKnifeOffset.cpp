// Drag-knife compensation of a path on its way to the cutter. The blade trails the holder by
// the offset, so at every sharp corner the holder swings round the corner on an arc of that
// radius, and a closed outline ends with an overcut past its start (entered by a lead-in when
// its closing corner is sharp or the previous outline ended on a sharp corner).

#include "elements/EPath.h"

#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "pathops/ReshapeSupport.h"
#include "platform/Checked.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double InnerCornerAngle = Pi / 4.0;   // sharper than 45 degrees
constexpr double ClosingCornerAngle = Pi / 3.0; // sharper than 60 degrees

bool IsDrawingKind(int32_t kind)
{
    return kind >= PathLineTo && kind <= PathQuadratic;
}

// The point of segment `kind` (first own point q) leaving its start b.
IPoint LeavingPoint(const EPath& path, int32_t kind, int32_t q, IPoint b)
{
    if (kind == PathArc)
        return reshape::ArcTangentAhead(plat::At(path.m_points, q), b, plat::At(path.m_points, q + 1).x);
    return plat::At(path.m_points, q);
}

IPoint Moved(IPoint fixed, IPoint from, double by)
{
    IPoint p = from;
    ExtendSegment(fixed.x, fixed.y, p.x, p.y, by);
    return p;
}

// The end of a closed outline: reversed, opened at its start and given its overcut, with a
// lead-in when the closing corner is sharp or the knife state asks for one.
void FinishClosedOutline(EPath& path, double offset, uint8_t& knifeState)
{
    path.Reverse();
    IPoint a, b, c;
    double angle = 0.0;
    const bool sharp = path.GetCornerDirections(0, 0, a, b, c, angle);
    if (sharp || knifeState == 0) {
        path.m_kinds.push_back(PathLineTo);
        path.m_points.push_back(Moved(a, b, offset));
        path.m_points.insert(path.m_points.begin(), Moved(c, b, offset / 1.5));
        path.m_kinds.insert(path.m_kinds.begin() + 1, PathLineTo);
        knifeState = sharp ? 0 : 1;
    } else {
        path.m_kinds.push_back(PathLineTo);
        path.m_points.push_back(Moved(a, b, offset + 30.0));
        if (path.m_kinds.size() > 1 && path.m_kinds[1] == PathLineTo) {
            const IPoint lineEnd = plat::At(path.m_points, 1);
            IPoint start = path.m_points[0];
            if (!ExtendSegment(lineEnd.x, lineEnd.y, start.x, start.y, 30.0 - offset))
                start = lineEnd;
            path.m_points[0] = start;
        }
    }
    path.m_closed = 0;
}

// The end of an open outline: a final line runs on past its end; a lone, nearly horizontal
// line moves forward as a whole.
void FinishOpenOutline(EPath& path, double offset)
{
    if (path.m_kinds.size() < 2 || path.m_kinds.back() != PathLineTo || path.m_points.size() < 2)
        return;
    const std::size_t last = path.m_points.size() - 1;
    const IPoint start = path.m_points[last - 1];
    path.m_points[last] = Moved(start, path.m_points[last], offset);
    if (path.m_points.size() == 2 && std::abs(path.m_points[0].y - path.m_points[1].y) < 20)
        path.m_points[0] = Moved(path.m_points[1], path.m_points[0], -offset);
}

// Splits the path before every move after the first; each piece keeps its own move.
std::vector<std::unique_ptr<EPath>> SplitContours(const EPath& path)
{
    std::vector<std::unique_ptr<EPath>> contours;
    int32_t p = 0;
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo || contours.empty())
            contours.push_back(std::make_unique<EPath>());
        EPath& contour = *contours.back();
        if (contour.m_kinds.empty() && kind != PathMoveTo) {
            contour.m_kinds.push_back(PathMoveTo);
            contour.m_points.push_back(p > 0 ? plat::At(path.m_points, p - 1) : IPoint{});
        }
        contour.m_kinds.push_back(kind);
        for (int32_t n = 0; n < PointsOfKind(kind); ++n)
            contour.m_points.push_back(plat::At(path.m_points, p + n));
        p += PointsOfKind(kind);
    }
    return contours;
}

} // namespace

bool EPath::GetCornerDirections(int32_t segment, int32_t pointIndex, IPoint& a, IPoint& b, IPoint& c,
                                double& angle) const
{
    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;
    double threshold = InnerCornerAngle;
    if (m_closed != 0 && (segment == 0 || segment == last)) {
        threshold = ClosingCornerAngle;
        const int32_t l = static_cast<int32_t>(m_points.size()) - 1;
        b = plat::At(m_points, 0);
        c = LeavingPoint(*this, plat::At(m_kinds, 1), 1, b);
        const int32_t lastKind = plat::At(m_kinds, last);
        if (lastKind == PathArc)
            a = reshape::ArcTangentBehind(plat::At(m_points, l - 2), plat::At(m_points, l),
                                          plat::At(m_points, l - 1).x);
        else
            a = plat::At(m_points, l - 1);
    } else {
        const int32_t kind = plat::At(m_kinds, segment);
        const int32_t p = pointIndex;
        switch (kind) {
        case PathBezier:
            a = plat::At(m_points, p + 1);
            b = plat::At(m_points, p + 2);
            break;
        case PathArc:
            b = plat::At(m_points, p + 2);
            a = reshape::ArcTangentBehind(plat::At(m_points, p), b, plat::At(m_points, p + 1).x);
            break;
        case PathQuadratic:
            a = plat::At(m_points, p);
            b = plat::At(m_points, p + 1);
            break;
        default:
            a = plat::At(m_points, p - 1);
            b = plat::At(m_points, p);
            break;
        }
        const int32_t q = p + PointsOfKind(kind);
        c = LeavingPoint(*this, plat::At(m_kinds, segment + 1), q, b);
    }
    angle = VertexAngle(a.x, a.y, b.x, b.y, c.x, c.y);
    return std::fabs(angle) > threshold;
}

void EPath::ApplyKnifeOffset(double offset, uint8_t& knifeState)
{
    if (TestClosed() != 0)
        m_closed = 1;

    // The corners are read from the path as it was: a loop only moves the end of the segment
    // before it and comes back to the corner, so the next corner sees the same points. The
    // result is built alongside, which keeps the pass linear on long outlines.
    const int32_t segmentCount = static_cast<int32_t>(m_kinds.size());
    std::vector<int32_t> kinds;
    PointList points;
    kinds.reserve(m_kinds.size());
    points.reserve(m_points.size());
    int32_t p = 0;
    for (int32_t s = 0; s < segmentCount; ++s) {
        const int32_t kind = m_kinds[static_cast<std::size_t>(s)];
        const int32_t own = PointsOfKind(kind);
        kinds.push_back(kind);
        for (int32_t n = 0; n < own; ++n)
            points.push_back(plat::At(m_points, p + n));
        IPoint a, b, c;
        double angle = 0.0;
        if (s >= 1 && s < segmentCount - 1 && IsDrawingKind(kind) &&
            IsDrawingKind(m_kinds[static_cast<std::size_t>(s + 1)]) &&
            GetCornerDirections(s, p, a, b, c, angle)) {
            double reach = offset;
            bool loop = true;
            if (kind == PathLineTo || kind == PathBezier) {
                const double length = PointDistance(a.x, a.y, b.x, b.y);
                if (offset > length) {
                    reach = length - 10.0;
                    loop = reach > 5.0;
                }
            }
            if (loop) {
                IPoint& end = points.back();
                if (kind == PathArc)
                    ShortenArc(plat::At(m_points, p - 1), plat::At(m_points, p), end,
                               plat::At(m_points, p + 1).x, offset);
                else
                    end = Moved(a, b, -reach);
                const int32_t flag = IsCounterClockwiseTurn(a.x, a.y, b.x, b.y, c.x, c.y) ? 0 : 1;
                kinds.push_back(PathArc);
                points.insert(points.end(), {b, {flag, 0}, Moved(c, b, reach)});
                kinds.push_back(PathLineTo);
                points.push_back(b);
            }
        }
        p += own;
    }
    m_kinds = std::move(kinds);
    m_points = std::move(points);

    if (m_closed == 0) {
        FinishOpenOutline(*this, offset);
        return;
    }
    // Each outline of a compound path ends on its own: its lead-in and overcut never run
    // across to another outline.
    std::vector<std::unique_ptr<EPath>> contours = SplitContours(*this);
    if (contours.size() <= 1) {
        FinishClosedOutline(*this, offset, knifeState);
        return;
    }
    m_kinds.clear();
    m_points.clear();
    for (auto& contour : contours) {
        if (contour->m_kinds.size() > 2 && contour->m_points.front() == contour->m_points.back()) {
            contour->m_closed = 1;
            FinishClosedOutline(*contour, offset, knifeState);
        }
        m_kinds.insert(m_kinds.end(), contour->m_kinds.begin(), contour->m_kinds.end());
        m_points.insert(m_points.end(), contour->m_points.begin(), contour->m_points.end());
    }
    m_closed = 0;
}
