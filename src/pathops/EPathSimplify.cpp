// Simplification of a path: a polyline reduction that drops the points lying close to the
// axis of a sliding window, then a refit that replaces runs of the remaining points by lines
// and circular arcs. Each contour of a compound path is simplified on its own, so that no
// connecting line appears between its outlines.

#include "elements/EPath.h"

#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int32_t OneInch = 10000;
// Runs shorter than this (|dx| + |dy|) stay straight lines even when they fit a circle.
constexpr double ShortestArcRun = 400.0;

// The path's points cut at every move; with `flatten`, every segment is flattened first.
std::vector<PointList> ContourChains(const EPath& path, bool flatten)
{
    std::vector<PointList> chains;
    int32_t index = 0;
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo || chains.empty()) {
            chains.emplace_back();
            if (chains.size() == 1)
                chains.back().reserve(path.m_points.size() + 1);
        }
        if (flatten && kind < PathBezier) {
            // What FlattenSegment does with a move or a line, without the call.
            if (index > static_cast<int32_t>(path.m_points.size()) - 1)
                index = 0;
            chains.back().push_back(plat::At(path.m_points, index));
            ++index;
        } else if (flatten) {
            path.FlattenSegment(kind, index, chains.back(), 1.0);
        } else {
            for (int32_t n = 0; n < PointsOfKind(kind); ++n)
                chains.back().push_back(plat::At(path.m_points, index + n));
            index += PointsOfKind(kind);
        }
    }
    return chains;
}

bool ChainIsClosed(const PointList& chain)
{
    return chain.size() > 2 && chain.front() == chain.back();
}

IPoint Midpoint(IPoint a, IPoint b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The points of a window that its deviation measures, last first: the last 44 all, then
// every second to every 25th down to a floor, more sparsely the longer the window. `visit`
// answers false to stop.
template <typename Visit> void VisitMeasuredPoints(const IPoint* window, int32_t w, Visit&& visit)
{
    int32_t stride = 2, lowest = 0;
    if (w > 600) {
        stride = 25;
        lowest = 300;
    } else if (w > 400) {
        stride = 15;
        lowest = 200;
    } else if (w > 200) {
        stride = 3;
        lowest = 100;
    }
    for (int32_t i = w - 1; i >= lowest;) {
        if (!visit(window[i]))
            return;
        i -= (w - i <= 44) ? 1 : stride;
    }
}

double Deviation(const IPoint* window, int32_t size, int32_t cx, int32_t cy, int32_t limit);

// Whether EPath::WindowDeviation(window, cx, cy, limit) is below `limit`, that is whether
// every measured point's distance is. While the coordinates are small enough for the cross
// product to be an exact integer, its square against limit^2 times the squared length of the
// line decides without the square root; only the few within a hair of the limit are measured
// as WindowDeviation measures them.
bool WindowDeviationBelow(const IPoint* window, int32_t size, int32_t cx, int32_t cy, int32_t limit)
{
    constexpr int64_t Small = int64_t{1} << 26;
    constexpr double Hair = 1e-9;
    const IPoint first = window[0];
    const int64_t dx = cx - static_cast<int64_t>(first.x), dy = cy - static_cast<int64_t>(first.y);
    const auto small = [](int64_t v) { return v > -Small && v < Small; };
    if ((dx == 0 && dy == 0) || !small(dx) || !small(dy) || limit <= 0)
        return Deviation(window, size, cx, cy, limit) < limit;
    const double bound = static_cast<double>(dx * dx + dy * dy) * (static_cast<double>(limit) * limit);
    const double surelyBelow = bound * (1.0 - Hair), surelyAbove = bound * (1.0 + Hair);
    bool below = true, exact = true;
    VisitMeasuredPoints(window, size, [&](IPoint p) {
        if (p.x == first.x && first.x == cx)
            return true;
        const int64_t px = p.x - static_cast<int64_t>(first.x), py = p.y - static_cast<int64_t>(first.y);
        if (!small(px) || !small(py)) {
            exact = false;
            return false;
        }
        // Exact: each product is below 2^52.
        const auto cross = static_cast<double>(px * dy - py * dx);
        const double squared = cross * cross;
        if (squared < surelyBelow)
            return true;
        if (squared > surelyAbove ||
            std::fabs(cross) / std::hypot(static_cast<double>(dx), static_cast<double>(dy)) >= limit) {
            below = false;
            return false;
        }
        return true;
    });
    if (!exact)
        return Deviation(window, size, cx, cy, limit) < limit;
    return below;
}

// sum / count truncated, for a positive count; in 32 bits when both fit, the same quotient
// sooner than the 64-bit division.
inline int32_t TruncatedQuotient(int64_t sum, int64_t count)
{
    if (sum >= std::numeric_limits<int32_t>::min() && sum <= std::numeric_limits<int32_t>::max() &&
        count <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(sum) / static_cast<int32_t>(count);
    return static_cast<int32_t>(sum / count);
}

PointList ReduceChain(const PointList& input, bool closed, int32_t tolerance)
{
    if (input.size() < 2)
        return input;
    PointList p;
    p.reserve(input.size() + 2);
    p.assign(input.begin(), input.end());
    if (closed && p.size() >= 2) {
        const IPoint last = p.back();
        const IPoint half = Midpoint(p[p.size() - 2], last);
        const IPoint threeQuarters = Midpoint(half, last);
        p.insert(p.end() - 1, {half, threeQuarters});
    }
    const int64_t count = static_cast<int64_t>(p.size());
    // The scan removes points just after its start point only, so the points before the
    // start are final: they go to `kept` as the start moves on, and `s` indexes the input.
    PointList kept;
    kept.reserve(p.size());
    // The window is always the points p[s] to p[s + n - 1].
    int64_t s = 0;
    int64_t n = 1;
    bool newWindow = true;
    IPoint previousStep{-1, -1}, step{0, 0};
    int64_t sumX = 0, sumY = 0;
    IPoint centroid{};
    // Whether the window's deviation is below the tolerance; none is measured yet.
    bool fits = false;
    while (s < count - 3 && s + n < count) {
        if (newWindow) {
            sumX = static_cast<int64_t>(p[s].x) + p[s + 1].x + p[s + 2].x;
            sumY = static_cast<int64_t>(p[s].y) + p[s + 1].y + p[s + 2].y;
            centroid = {static_cast<int32_t>(sumX / 3), static_cast<int32_t>(sumY / 3)};
            n = 3;
            newWindow = false;
        } else {
            const IPoint point = p[static_cast<std::size_t>(s + n - 1)];
            previousStep = step;
            const IPoint back = p[static_cast<std::size_t>(s + n - 2)];
            step = {point.x - back.x, point.y - back.y};
            if (s + n < count) {
                sumX += point.x;
                sumY += point.y;
                centroid = {TruncatedQuotient(sumX, n), TruncatedQuotient(sumY, n)};
            }
        }
        if (!(step == previousStep))
            fits = WindowDeviationBelow(p.data() + s, static_cast<int32_t>(n), centroid.x, centroid.y,
                                        tolerance);
        if (fits && s + n < count - 1) {
            ++n;
        } else {
            kept.push_back(p[static_cast<std::size_t>(s)]);
            s += n > 3 ? n - 2 : 1;
            n = 1;
            newWindow = true;
        }
    }
    kept.insert(kept.end(), p.begin() + s, p.end());
    if (closed && kept.size() >= 3) {
        kept.erase(kept.end() - 2);
        kept.erase(kept.end() - 2);
    }
    return kept;
}

double Slope(IPoint from, IPoint to, double whenLevel)
{
    return from.y == to.y ? whenLevel : static_cast<double>(to.x - from.x) / (to.y - from.y);
}

// The distance of P from the infinite line AB: the cross product over the line's length, the
// same value as the geometry library's construction by mirroring, at a fraction of its cost on
// long outlines.
double LineDistanceD(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return DistancePointToLineD(px, py, ax, ay, bx, by);
    return std::fabs((px - ax) * dy - (py - ay) * dx) / length;
}

double LineDistance(IPoint p, IPoint a, IPoint b)
{
    return LineDistanceD(p.x, p.y, a.x, a.y, b.x, b.y);
}

int32_t Manhattan(IPoint a, IPoint b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Whether |d - radius| < halfWidth for a distance d whose square is squared / lengthSquared,
// both given exactly or within a rounding: 1 surely, 0 surely not, -1 when d lies within a hair
// of the band's edges, where only the distance as the refit measures it decides. The hair is far
// above the rounding of that measure (a division, a square root, a subtraction), so the sure
// answers are the measure's own.
inline int InBand(double squared, double lengthSquared, double radius, double halfWidth)
{
    const double hair = 1e-9 * (radius + halfWidth);
    const double high = radius + halfWidth, low = radius - halfWidth;
    const double belowHigh = high - hair;
    if (squared >= belowHigh * belowHigh * lengthSquared) {
        const double aboveHigh = high + hair;
        return squared > aboveHigh * aboveHigh * lengthSquared ? 0 : -1;
    }
    const double aboveLow = low + hair;
    if (aboveLow <= 0.0 || squared > aboveLow * aboveLow * lengthSquared)
        return 1;
    const double belowLow = low - hair;
    return belowLow > 0.0 && squared < belowLow * belowLow * lengthSquared ? 0 : -1;
}

// Coordinates differences below this keep every product and square of the tests below an exact
// integer in a double.
constexpr int64_t SmallDifference = int64_t{1} << 26;

inline bool IsSmall(int64_t v)
{
    return v > -SmallDifference && v < SmallDifference;
}

// Whether tolerance > |LineDistance(p, a, b) - radius|: the distance's square is the cross
// product's over the line's length squared, both exact integers while the differences are
// small.
inline bool LineDistanceNearRadius(IPoint p, IPoint a, IPoint b, double radius, int32_t tolerance)
{
    const int64_t dx = b.x - static_cast<int64_t>(a.x), dy = b.y - static_cast<int64_t>(a.y);
    const int64_t px = p.x - static_cast<int64_t>(a.x), py = p.y - static_cast<int64_t>(a.y);
    if ((dx != 0 || dy != 0) && IsSmall(dx) && IsSmall(dy) && IsSmall(px) && IsSmall(py)) {
        const auto cross = static_cast<double>(px * dy - py * dx);
        const int sure = InBand(cross * cross, static_cast<double>(dx * dx + dy * dy), radius, tolerance);
        if (sure >= 0)
            return sure == 1;
    }
    return tolerance > std::fabs(LineDistance(p, a, b) - radius);
}

// Whether tolerance > |radius - PointDistance(centre, e)| / 2.
inline bool PointDistanceNearRadius(IPoint centre, IPoint e, double radius, int32_t tolerance)
{
    const int64_t dx = e.x - static_cast<int64_t>(centre.x), dy = e.y - static_cast<int64_t>(centre.y);
    if (IsSmall(dx) && IsSmall(dy)) {
        const int sure = InBand(static_cast<double>(dx * dx + dy * dy), 1.0, radius, 2.0 * tolerance);
        if (sure >= 0)
            return sure == 1;
    }
    return tolerance > std::fabs(radius - PointDistance(centre.x, centre.y, e.x, e.y)) / 2.0;
}

// Whether LineDistance(p, a, b) > 3: the cross product's square against 9 times the line's
// length squared, away from a hair of equality.
inline bool FurtherThanThree(IPoint p, IPoint a, IPoint b)
{
    constexpr double Hair = 1e-9;
    const int64_t dx = b.x - static_cast<int64_t>(a.x), dy = b.y - static_cast<int64_t>(a.y);
    const int64_t px = p.x - static_cast<int64_t>(a.x), py = p.y - static_cast<int64_t>(a.y);
    if ((dx != 0 || dy != 0) && IsSmall(dx) && IsSmall(dy) && IsSmall(px) && IsSmall(py)) {
        const auto cross = static_cast<double>(px * dy - py * dx);
        const double squared = cross * cross, bound = 9.0 * static_cast<double>(dx * dx + dy * dy);
        if (squared > bound * (1.0 + Hair))
            return true;
        if (squared < bound * (1.0 - Hair))
            return false;
    }
    return LineDistance(p, a, b) > 3.0;
}

// Whether |VertexAngle(a, b, c)| < HalfPi: the turn at b is less than a right angle. Two
// vertical moves answer 0. Otherwise, while the moves are below 2^20 each way, VertexAngle's
// answer is the angle between the moves (its slope formula gives their cross over their dot
// product, its law-of-cosines test then reads 4 dot or 0, far from its threshold of 0.1), and
// it is below a right angle exactly when the dot product of the whole numbers is positive;
// only a dot product of 0, where the roundings decide, is measured.
inline bool TurnBelowRightAngle(IPoint a, IPoint b, IPoint c)
{
    constexpr int64_t Long = int64_t{1} << 20;
    const int64_t ux = b.x - static_cast<int64_t>(a.x), uy = b.y - static_cast<int64_t>(a.y);
    const int64_t vx = c.x - static_cast<int64_t>(b.x), vy = c.y - static_cast<int64_t>(b.y);
    if (ux == 0 && vx == 0)
        return true;
    if (std::abs(ux) < Long && std::abs(uy) < Long && std::abs(vx) < Long && std::abs(vy) < Long) {
        const int64_t dot = ux * vx + uy * vy;
        if (dot != 0)
            return dot > 0;
    }
    return std::fabs(VertexAngle(a.x, a.y, b.x, b.y, c.x, c.y)) < HalfPi;
}

// Appends the refit of one chain: a move, then lines and arcs.
void RefitChain(const PointList& f, int32_t tolerance, std::vector<int32_t>& kinds, PointList& points)
{
    if (f.size() < 2) {
        if (!f.empty()) {
            kinds.push_back(PathMoveTo);
            points.push_back(f[0]);
        }
        return;
    }
    const std::size_t size = f.size();
    std::size_t q = 0, c = 2;
    bool movePending = true;
    // The run's first points: its start is f[q], then m0 and e0.
    IPoint m0{}, e0{}, centre{};
    double radius = 0.0, runLength = 0.0;
    bool circleError = false, runOpen = false;
    auto emitMove = [&](IPoint p0) {
        if (movePending) {
            kinds.push_back(PathMoveTo);
            points.push_back(p0);
            movePending = false;
        }
    };
    // A run's end: a line, or an arc when the run is long and bends. The slopes compared are
    // those of the run's first two moves, towards `slopeEnd`.
    auto emitRunEnd = [&](IPoint p0, IPoint end, IPoint slopeEnd, bool shortRun) {
        IPoint arcCentre{};
        bool noCircle = false;
        if (!shortRun)
            CircleCenterFrom3Points(p0, m0, end, arcCentre, noCircle);
        if (shortRun || noCircle || std::fabs(Slope(p0, m0, 1.0) - Slope(m0, slopeEnd, 0.0)) < 0.01) {
            kinds.push_back(PathLineTo);
            points.push_back(end);
            return;
        }
        const double cross = static_cast<double>(m0.x - p0.x) * (end.y - m0.y) -
                             static_cast<double>(m0.y - p0.y) * (end.x - m0.x);
        kinds.push_back(PathArc);
        points.push_back(arcCentre);
        points.push_back({cross < 0.0 ? 1 : 0, 0});
        points.push_back(end);
    };
    while (q + c < size) {
        const IPoint p0 = f[q], m = f[q + c - 1], e = f[q + c];
        if (c == 2) {
            m0 = m;
            e0 = e;
            runLength = Manhattan(m0, p0);
            // The tests that hold for the whole run, each only when those before it pass: the
            // middle point off the chord, a circle through the three points, the circle's sag
            // over the first move.
            runOpen = FurtherThanThree(m0, p0, e);
            if (runOpen) {
                CircleCenterFrom3Points(p0, m0, e, centre, circleError);
                runOpen = !circleError;
            }
            if (runOpen) {
                radius = PointDistance(centre.x, centre.y, p0.x, p0.y);
                runOpen = LineDistanceNearRadius(centre, p0, m0, radius, tolerance);
            }
        }
        // The run grows only when all the tests pass, so the turn is tested only then.
        if (runOpen && LineDistanceNearRadius(centre, m, e, radius, tolerance) &&
            PointDistanceNearRadius(centre, e, radius, tolerance) && TurnBelowRightAngle(p0, m, e)) {
            ++c;
            runLength += Manhattan(e, m);
            continue;
        }
        emitMove(p0);
        emitRunEnd(p0, m, e0, c == 2 || runLength < ShortestArcRun);
        q = q + c - 1;
        c = 2;
    }
    const IPoint p0 = f[q];
    emitMove(p0);
    if (c == 2) {
        kinds.push_back(PathLineTo);
        points.push_back(f.back());
        return;
    }
    const IPoint end = f.back() == p0 ? f[size - 2] : f.back();
    emitRunEnd(p0, end, end, runLength < ShortestArcRun);
}

void MarkDegenerate(EPath& path)
{
    path.m_deleted = 1;
    path.SetBoundRect({0, 0, 3, 3});
}

} // namespace

double EPath::WindowDeviation(const PointList& window, int32_t cx, int32_t cy, int32_t limit)
{
    // The checked access refuses an empty window.
    static_cast<void>(plat::At(window, 0));
    return Deviation(window.data(), static_cast<int32_t>(window.size()), cx, cy, limit);
}

namespace {

double Deviation(const IPoint* window, int32_t size, int32_t cx, int32_t cy, int32_t limit)
{
    const IPoint first = window[0];
    // Every point is measured against the one line from the first point to the centroid.
    const double ax = first.x, ay = first.y;
    const double dx = cx - ax, dy = cy - ay;
    const double length = std::hypot(dx, dy);
    double largest = 0.0;
    VisitMeasuredPoints(window, size, [&](IPoint p) {
        double d = 0.0;
        if (!(p.x == first.x && first.x == cx))
            d = length == 0.0 ? LineDistanceD(p.x, p.y, ax, ay, cx, cy)
                              : std::fabs((p.x - ax) * dy - (p.y - ay) * dx) / length;
        if (d > largest) {
            largest = d;
            if (largest > limit)
                return false;
        }
        return true;
    });
    return largest;
}

} // namespace

void EPath::ReducePolylinePoints(int32_t tolerance, bool flattenFirst)
{
    if (m_points.size() < 2)
        return;
    std::vector<PointList> chains = ContourChains(*this, flattenFirst);
    const bool single = chains.size() == 1;
    m_kinds.clear();
    m_points.clear();
    if (chains.size() == 1) {
        m_kinds.reserve(chains.front().size());
        m_points.reserve(chains.front().size());
    }
    for (const PointList& chain : chains) {
        const bool closed = single ? m_closed != 0 : ChainIsClosed(chain);
        const PointList reduced = ReduceChain(chain, closed, tolerance);
        for (std::size_t i = 0; i < reduced.size(); ++i) {
            m_kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
            m_points.push_back(reduced[i]);
        }
    }
}

void EPath::RefitLinesAndArcs(int32_t tolerance)
{
    if (m_kinds.size() <= 2)
        return;
    std::vector<PointList> chains = ContourChains(*this, true);
    std::vector<int32_t> kinds;
    PointList points;
    for (const PointList& chain : chains)
        RefitChain(chain, tolerance, kinds, points);
    m_kinds = std::move(kinds);
    m_points = std::move(points);
    Recalc(1);
}

void EPath::Simplify(bool fixedTolerances, bool reducePolyline, bool flattenFirst)
{
    if (m_points.size() < 3 || m_kinds.size() < 3) {
        MarkDegenerate(*this);
        return;
    }
    const int32_t width = m_bounds.right - m_bounds.left;
    const int32_t height = m_bounds.bottom - m_bounds.top;
    const bool small = width < OneInch || height < OneInch;
    const int32_t smaller = height < width ? height : width;

    int32_t segmentTolerance = CurrentSettings().segmentTolerance;
    if (!fixedTolerances && small)
        segmentTolerance = TruncateToInt(smaller / 10000.0 * 26.0);
    if (segmentTolerance < 3)
        segmentTolerance = 3;
    if (reducePolyline)
        ReducePolylinePoints(segmentTolerance, flattenFirst);

    int32_t arcTolerance = CurrentSettings().arcTolerance;
    if (CurrentSettings().arcTolerance > 7 && small) {
        arcTolerance = TruncateToInt(smaller / 10000.0 * 38.0 + 400.0 / CurrentSettings().arcTolerance);
        if (arcTolerance < 5)
            arcTolerance = 5;
    }
    if (m_points.size() >= 5)
        RefitLinesAndArcs(arcTolerance * CurrentSettings().arcTolerance / 35);
    else if (m_points.size() < 3 || m_kinds.size() < 3)
        MarkDegenerate(*this);
    else
        Recalc(1);
}
