// Simple forms of the whole-path operations that the path element relies on for its own
// bounds, copies and information lines: flattening, refitting as curves, the clockwise test
// and the matrix transform. The reshaping and path-operation commands replace them with their
// full forms.

#include "elements/EPath.h"

#include "geometry/GeoMath.h"
#include "geometry/SBezGen.h"

#include <climits>

// The old points stay in place until the last segment is done; the kinds are then rebuilt to match
// the new points, a move first and a line for each later one. A polyline returns untouched,
// whatever the step.
void EPath::Flatten(double step)
{
    if (IsPolyline())
        return;
    PointList points;
    int32_t index = 0;
    for (int32_t kind : m_kinds)
        FlattenSegment(kind, index, points, step);
    m_points = std::move(points);
    m_kinds.assign(m_points.size(), PathLineTo);
    if (!m_kinds.empty())
        m_kinds[0] = PathMoveTo;
}

// Fewer than three points, or a fit that yields nothing, leave the path as it stands at that
// moment, which with a nonzero flatten is already reduced to lines.
void EPath::SmoothToBeziers(int32_t flatten)
{
    if (flatten != 0)
        Flatten(1.0);
    if (m_points.size() < 3)
        return;
    PointList input = m_points;
    PointList fitted;
    std::vector<int32_t> fittedKinds;
    SBezGen().FitCurve(input, fitted, fittedKinds, 0);
    if (fittedKinds.empty())
        return;
    std::vector<int32_t> kinds{PathMoveTo};
    PointList points{input.front()};
    std::size_t p = 0;
    for (int32_t kind : fittedKinds) {
        // Kind 1 takes three fitted points as a cubic, any other kind takes one as a line. Kinds 1
        // and 0 use four points and, with the start, give a path of five.
        const std::size_t take = kind == 1 ? 3 : 1;
        // Stopping before the kind is added keeps kinds and points in step.
        if (p + take > fitted.size())
            break;
        kinds.push_back(kind == 1 ? PathBezier : PathLineTo);
        points.insert(points.end(), fitted.begin() + static_cast<std::ptrdiff_t>(p),
                      fitted.begin() + static_cast<std::ptrdiff_t>(p + take));
        p += take;
    }
    m_kinds = std::move(kinds);
    m_points = std::move(points);
}

bool EPath::IsClockwise()
{
    // Flattening and simplifying change the points, so they run on a copy.
    auto flat = std::unique_ptr<EPath>(static_cast<EPath*>(Clone().release()));
    flat->Flatten(1.0);
    flat->SimplifyPolyline(35);
    const PointList& p = flat->m_points;
    const int32_t count = static_cast<int32_t>(p.size());
    // A closed triangle repeats its start and so has four points, the fewest that are tested;
    // smaller or open paths count as clockwise.
    if (count - 1 <= 2 || m_closed == 0)
        return true;
    int32_t top = 0;
    for (int32_t i = 1; i < count; ++i)
        if (p[i].y > p[top].y)
            top = i;
    IPoint before, vertex, after;
    if (top > 0 && top < count - 1) {
        before = p[top - 1];
        vertex = p[top];
        after = p[top + 1];
    } else {
        // The last point of a closed outline repeats the first, so the neighbour before the start
        // is the last but one.
        before = p[count - 2];
        vertex = p[0];
        after = p[1];
    }
    return TurnSign(before.x, before.y, vertex.x, vertex.y, after.x, after.y) == -1;
}

void EPath::ApplyMatrix(const Matrice& matrix, int32_t allPoints)
{
    auto map = [&matrix](IPoint& p) {
        // Both coordinates are read first, since p.x is overwritten before p.y is worked out.
        const double x = p.x, y = p.y;
        p.x = TruncateToInt(matrix.m00 * x + matrix.m01 * y + matrix.m02);
        p.y = TruncateToInt(matrix.m10 * x + matrix.m11 * y + matrix.m12);
    };
    if (allPoints != 0) {
        for (IPoint& p : m_points)
            map(p);
    } else {
        std::size_t i = 0;
        for (int32_t kind : m_kinds) {
            const std::size_t count = static_cast<std::size_t>(PointsOfKind(kind));
            if (i + count > m_points.size())
                break;
            for (std::size_t n = 0; n < count; ++n)
                if (!(kind == PathArc && n == 1))
                    map(m_points[i + n]);
            i += count;
        }
    }
    IPoint corner1{m_bounds.left, m_bounds.top}, corner2{m_bounds.right, m_bounds.bottom};
    map(corner1);
    map(corner2);
    SetBoundRect({corner1.x, corner1.y, corner2.x, corner2.y});
    Recalc(1);
}
