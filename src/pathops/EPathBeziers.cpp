// Rebuilding a path's segments as cubic Bezier curves fitted to its points: arcs replaced by
// fitted curves, polylines turned into curves wherever their points lie close together (long
// steps stay straight lines), and the path's division-and-offset scaling.

#include "elements/EPath.h"

#include "geometry/GeoMath.h"
#include "geometry/SBezGen.h"
#include "platform/Checked.h"

namespace {

// Neighbouring points at least this far apart stay joined by a straight line.
constexpr double LongStep = 1700.0;

// Whether the points lie less than LongStep apart, in whole numbers: the squared distance of
// points on the integer grid is exact.
bool CloserThanLongStep(IPoint a, IPoint b)
{
    constexpr auto Step = static_cast<int64_t>(LongStep);
    const int64_t dx = int64_t{a.x} - b.x, dy = int64_t{a.y} - b.y;
    if (dx >= Step || dx <= -Step || dy >= Step || dy <= -Step)
        return false;
    return dx * dx + dy * dy < Step * Step;
}

// Appends the fitter's segments: a fitted line as a line, a fitted curve as a cubic.
void AppendFitted(PointList& run, std::vector<int32_t>& kinds, PointList& points)
{
    PointList fitted;
    std::vector<int32_t> fittedKinds;
    SBezGen().FitCurve(run, fitted, fittedKinds, 0);
    std::size_t f = 0;
    for (int32_t fittedKind : fittedKinds) {
        const std::size_t take = fittedKind == 1 ? 3 : 1;
        if (f + take > fitted.size())
            break;
        kinds.push_back(fittedKind == 1 ? PathBezier : PathLineTo);
        points.insert(points.end(), fitted.begin() + static_cast<std::ptrdiff_t>(f),
                      fitted.begin() + static_cast<std::ptrdiff_t>(f + take));
        f += take;
    }
}

} // namespace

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
            PointList run{plat::At(m_points, p - 1)};
            int32_t index = p;
            FlattenSegment(PathArc, index, run, 1.0);
            p += 3;
            if (run.size() >= 3) {
                AppendFitted(run, kinds, points);
            } else if (run.size() == 2) {
                kinds.push_back(PathLineTo);
                points.push_back(run[1]);
            }
            break;
        }
        default:
            break;
        }
    }
    m_kinds = std::move(kinds);
    m_points = std::move(points);
    Recalc(1);
}

void EPath::SmoothToBeziers(int32_t flatten)
{
    if (flatten != 0)
        Flatten(1.0);
    if (m_points.empty())
        return;
    const IPoint first = m_points.front();
    const PointList source = std::move(m_points);
    const std::size_t n = source.size();
    m_points.clear();
    m_kinds.clear();
    bool movePending = true;
    auto appendPoint = [&](IPoint point) {
        m_kinds.push_back(movePending ? PathMoveTo : PathLineTo);
        m_points.push_back(point);
        movePending = false;
    };
    std::size_t q = 0;
    while (q < n) {
        PointList run;
        while (q + 1 < n && CloserThanLongStep(source[q], source[q + 1])) {
            run.push_back(source[q]);
            ++q;
        }
        if (run.size() < 2) {
            if (run.size() == 1)
                appendPoint(run[0]);
            if (q < n)
                appendPoint(source[q]);
            ++q;
            continue;
        }
        // The run's start: a move to the path's first point, or a line to the run's start.
        appendPoint(movePending ? first : run[0]);
        run.push_back(source[q]);
        AppendFitted(run, m_kinds, m_points);
    }
    Recalc(1);
}

void EPath::FitTracedOutline()
{
    SmoothToBeziers(0);
}

void EPath::DivideAndOffset(int32_t offsetX, int32_t offsetY, double divisor)
{
    auto map = [&](IPoint& p) {
        p.x = TruncateToInt(p.x / divisor) + offsetX;
        p.y = TruncateToInt(p.y / divisor) + offsetY;
    };
    std::size_t p = 0;
    for (int32_t kind : m_kinds) {
        if (kind == PathBezier || kind == PathArc) {
            if (p + 3 > m_points.size())
                break;
            map(m_points[p]);
            if (kind == PathBezier)
                map(m_points[p + 1]);
            map(m_points[p + 2]);
            p += 3;
        } else {
            if (p >= m_points.size())
                break;
            map(m_points[p]);
            p += 1;
        }
    }
    Recalc(1);
}
