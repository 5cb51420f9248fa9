// Measuring along a path for text laid on it: the total length, the length at which the path
// meets a line through the centre of its bounds, the point and direction of travel at a
// length, and the offset loops on which text is set at a distance from the path.

#include "elements/EPath.h"

#include "elements/PathEngineConversion.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "pathops/ContourLimit.h"
#include "pathops/ReshapeSupport.h"
#include "platform/Checked.h"

#include <array>
#include <cmath>

namespace {

// A cubic is measured as a polyline of this many samples, the same in every measure.
constexpr int CubicSamples = 140;
// The offset for text is worked out on a copy scaled to this width.
constexpr double OffsetWorkingWidth = 80000.0;

using CubicSampleArray = std::array<IPoint, CubicSamples>;

CubicSampleArray SampleCubic(const EPath& path, int32_t p)
{
    const IPoint control[4] = {plat::At(path.m_points, p - 1), plat::At(path.m_points, p),
                               plat::At(path.m_points, p + 1), plat::At(path.m_points, p + 2)};
    CubicSampleArray samples;
    EvaluateBezierPoints(control, 4, samples.data(), CubicSamples);
    return samples;
}

double Distance(IPoint a, IPoint b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

// Whether `candidate` lies strictly further out than `taken` for the text position.
bool MoreExtreme(int32_t position, DPoint candidate, DPoint taken)
{
    switch (position) {
    case 0:
        return candidate.y > taken.y;
    case 1:
        return candidate.y < taken.y;
    case 2:
        return candidate.x < taken.x;
    default:
        return candidate.x > taken.x;
    }
}

} // namespace

double EPath::GetPathLength() const
{
    double sum = 0.0;
    int32_t p = 0;
    for (int32_t kind : m_kinds) {
        switch (kind) {
        case PathLineTo:
            sum += Distance(plat::At(m_points, p - 1), plat::At(m_points, p));
            break;
        case PathBezier: {
            const CubicSampleArray samples = SampleCubic(*this, p);
            for (int k = 1; k < CubicSamples; ++k)
                sum +=
                    Distance(samples[static_cast<std::size_t>(k - 1)], samples[static_cast<std::size_t>(k)]);
            break;
        }
        case PathArc:
            sum += ArcLength(plat::At(m_points, p - 1), plat::At(m_points, p), plat::At(m_points, p + 2),
                             plat::At(m_points, p + 1).x);
            break;
        default:
            break;
        }
        p += PointsOfKind(kind);
    }
    return sum;
}

double EPath::MeasureForText(int32_t position)
{
    const IRect bounds = GetBoundRect(false);
    const int32_t cx = (bounds.left + bounds.right) / 2;
    const int32_t cy = (bounds.top + bounds.bottom) / 2;
    const int32_t w = bounds.right - bounds.left;
    const int32_t h = bounds.bottom - bounds.top;
    const bool vertical = position == 0 || position == 1;
    if (!vertical && m_closed == 0) {
        // An open path is measured at its ends: text set on the left ends at the path's end,
        // text set on the right starts at its start.
        return position == 2 ? GetPathLength() : 0.0;
    }
    const IPoint m1 = vertical ? IPoint{cx, cy - h - 100} : IPoint{cx - w - 500, cy};
    const IPoint m2 = vertical ? IPoint{cx, cy + h + 100} : IPoint{cx + w + 500, cy};

    bool found = false;
    DPoint taken{};
    double measure = 0.0;
    auto offer = [&](DPoint x, double m) {
        if (!found || MoreExtreme(position, x, taken)) {
            found = true;
            taken = x;
            measure = m;
        }
    };
    // A straight piece from S to E whose span holds the measuring coordinate.
    auto testPiece = [&](IPoint s, IPoint e, double before) {
        const bool spans = vertical ? (std::min(s.x, e.x) <= cx && cx <= std::max(s.x, e.x))
                                    : (std::min(s.y, e.y) <= cy && cy <= std::max(s.y, e.y));
        if (!spans)
            return;
        double x = 0.0, y = 0.0;
        // A piece lying along the measuring line has no single crossing and offers none.
        if (SegmentIntersectionD(s.x, s.y, e.x, e.y, m1.x, m1.y, m2.x, m2.y, x, y) != 1)
            return;
        offer({x, y}, before + PointDistanceD(s.x, s.y, x, y));
    };

    double length = 0.0;
    int32_t p = 0;
    for (int32_t kind : m_kinds) {
        switch (kind) {
        case PathLineTo: {
            const IPoint s = plat::At(m_points, p - 1), e = plat::At(m_points, p);
            testPiece(s, e, length);
            length += Distance(s, e);
            break;
        }
        case PathBezier: {
            const CubicSampleArray samples = SampleCubic(*this, p);
            for (int k = 1; k < CubicSamples; ++k) {
                const IPoint s = samples[static_cast<std::size_t>(k - 1)],
                             e = samples[static_cast<std::size_t>(k)];
                testPiece(s, e, length);
                length += Distance(s, e);
            }
            break;
        }
        case PathArc: {
            const IPoint start = plat::At(m_points, p - 1), centre = plat::At(m_points, p);
            const IPoint end = plat::At(m_points, p + 2);
            const int32_t flag = plat::At(m_points, p + 1).x;
            DPoint first{}, second{};
            const int count = ArcLineCrossing(start, centre, flag, end, m1, m2, first, second);
            if (count > 0) {
                DPoint chosen = first;
                if (count == 2 && MoreExtreme(position, second, first)) {
                    if (vertical)
                        chosen.y = second.y;
                    else
                        chosen.x = second.x;
                }
                const IPoint at{TruncateToInt(chosen.x), TruncateToInt(chosen.y)};
                const bool replaces = !found || MoreExtreme(position, first, taken) ||
                                      (count == 2 && MoreExtreme(position, second, taken));
                if (replaces) {
                    found = true;
                    taken = {static_cast<double>(at.x), static_cast<double>(at.y)};
                    measure = length + ArcLength(start, centre, at, flag);
                }
            }
            length += ArcLength(start, centre, end, flag);
            break;
        }
        default:
            break;
        }
        p += PointsOfKind(kind);
    }
    return found ? measure : 0.0;
}

void EPath::GetPointAtLength(double length, double& angle, IPoint& point, double total) const
{
    if (length < 0.0)
        length += total;
    if (length <= 0.0)
        return;
    // A path of no length has no point at any length; past the end the path is walked again
    // from its start, which taking the remainder does at once.
    const double own = GetPathLength();
    if (!(own > 0.0))
        return;
    if (length >= own)
        length = std::fmod(length, own);

    double walked = 0.0;
    // A straight piece from S to E: true, with the point and angle written, when the length
    // falls on it.
    auto onPiece = [&](IPoint s, IPoint e) {
        walked += Distance(s, e);
        if (!(length < walked))
            return false;
        angle = VectorAngle(s.x, s.y, e.x, e.y);
        point = e;
        ExtendSegment(s.x, s.y, point.x, point.y, -(walked - length));
        return true;
    };
    // The remainder lies within one walk; a second one only absorbs the rounding of the sums.
    for (int pass = 0; pass < 2; ++pass) {
        int32_t p = 0;
        for (int32_t kind : m_kinds) {
            switch (kind) {
            case PathLineTo:
                if (onPiece(plat::At(m_points, p - 1), plat::At(m_points, p)))
                    return;
                break;
            case PathBezier: {
                const CubicSampleArray samples = SampleCubic(*this, p);
                for (int k = 1; k < CubicSamples; ++k)
                    if (onPiece(samples[static_cast<std::size_t>(k - 1)],
                                samples[static_cast<std::size_t>(k)]))
                        return;
                break;
            }
            case PathArc: {
                const IPoint start = plat::At(m_points, p - 1), centre = plat::At(m_points, p);
                const IPoint end = plat::At(m_points, p + 2);
                const int32_t flag = plat::At(m_points, p + 1).x;
                walked += ArcLength(start, centre, end, flag);
                if (length < walked) {
                    point = end;
                    ShortenArc(start, centre, point, flag, walked - length);
                    angle = VectorAngle(centre.x, centre.y, point.x, point.y) +
                            (flag == 0 ? HalfPi : 3.0 * HalfPi);
                    return;
                }
                break;
            }
            default:
                break;
            }
            p += PointsOfKind(kind);
        }
    }
}

namespace {
// The loops of a closed path offset to one side for text, made at the working width by the
// path engine's text offset and split at the offset's self-crossings.
void OffsetClosedForText(const EPath& path, double distance, std::vector<std::unique_ptr<EPath>>& loops,
                         int32_t side)
{
    EPath work;
    work.CopyFrom(path);
    const IRect bounds = work.GetBoundRect(false);
    double extent = bounds.right - bounds.left;
    // A path without width is scaled by its height instead.
    if (extent <= 0.0)
        extent = bounds.bottom - bounds.top;
    if (extent <= 0.0)
        return;
    // Past the document's coordinate limit the offset could be neither drawn nor cut.
    if (!pathops::ContourWithinLimit(bounds, distance))
        return;
    const double scale = OffsetWorkingWidth / extent;
    const double scaled = distance * scale;
    // The engine works with the path's corner moved to (0, 0): far from it, its floating-point
    // tests would lose in the coordinates' rounding the small differences they decide on.
    const int32_t left = bounds.left, top = bounds.top;
    work.Move(left, top, 0, 0);
    work.ScaleAbout(0, 0, scale, 0);

    // The offset starts from the topmost point: the segment that leaves it comes first.
    const int32_t extreme = work.FindExtremePointIndex();
    int32_t before = 0;
    for (int32_t segment = 0; segment < static_cast<int32_t>(work.m_kinds.size()); ++segment) {
        if (before - 1 == extreme) {
            work.MoveStartTo(segment);
            break;
        }
        before += PointsOfKind(work.m_kinds[static_cast<std::size_t>(segment)]);
    }

    DoubleChemin source;
    LoadFromPath(source, work, scale, 1, false, 0);
    // The side is told relative to the way the path runs.
    source.clockwise = work.m_clockwise;
    DoubleChemin offset;
    if (offset.BuildTextOffset(source, scaled, side) == 0)
        return;
    if (side != 0) {
        const int topmost = offset.FindTopmostNode();
        if (topmost > 0)
            offset.RotateStart(topmost);
    }
    loops.clear();
    DoubleChemin crossed;
    crossed.clockwise = offset.clockwise;
    offset.ComputeIntersections(crossed);
    std::vector<std::unique_ptr<EPath>> results;
    ExtractLoops(crossed, 0, results, static_cast<int>(scaled), source, 1, 0);
    for (auto& loop : results) {
        loop->ScaleAbout(0, 0, 1.0 / scale, 0);
        loop->Move(0, 0, left, top);
        loop->Recalc(1);
        loops.push_back(std::move(loop));
    }
}

} // namespace

void EPath::OffsetForText(double distance, std::vector<std::unique_ptr<EPath>>& loops, int32_t side)
{
    if (m_closed != 0) {
        OffsetClosedForText(*this, distance, loops, side);
        return;
    }

    auto work = std::make_unique<EPath>();
    work->CopyFrom(*this);
    const IRect bounds = work->GetBoundRect(false);
    double extent = bounds.right - bounds.left;
    // A path without width (a vertical line) is scaled by its height instead.
    if (extent <= 0.0)
        extent = bounds.bottom - bounds.top;
    if (extent <= 0.0)
        return;
    if (!pathops::ContourWithinLimit(bounds, distance))
        return;
    const double scale = OffsetWorkingWidth / extent;
    const int32_t left = bounds.left, top = bounds.top;
    work->Move(left, top, 0, 0);
    work->ScaleAbout(0, 0, scale, 0);
    work->Flatten(1.0);
    // The parallel of a single straight edge is built like that of a straight run of two.
    if (work->m_points.size() == 2) {
        const IPoint a = work->m_points[0], b = work->m_points[1];
        work->m_points.insert(work->m_points.begin() + 1,
                              IPoint{a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2});
        work->m_kinds.insert(work->m_kinds.begin() + 1, PathLineTo);
    }
    auto result = std::make_unique<EPath>();
    work->OffsetPolyline(distance * scale, side == 0, false, *result);
    if (result->m_points.size() > 1) {
        result->ScaleAbout(0, 0, 1.0 / scale, 0);
        result->Move(0, 0, left, top);
        result->Recalc(1);
        loops.push_back(std::move(result));
    }
}
