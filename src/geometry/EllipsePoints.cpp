/*
 * Turns ellipses and arcs into integer polylines, tests points against segments and curves, and
 * refits arcs through three points. Curve tests sample the curve first and then walk the samples
 * chord by chord, so they are only as fine as the sampling. The two ellipse samplers append to the
 * caller's list without clearing it, and a flag of 1 makes their angle fall from start to end. Arc
 * refits write centre and direction only when a circle exists.
 */
#include "geometry/EllipsePoints.h"

#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// The sum is taken in 64 bits because two large coordinates can overflow 32. Division truncates
// toward zero: -3 and 0 give -1.
int32_t Half(int32_t a, int32_t b)
{
    return static_cast<int32_t>((int64_t{a} + b) / 2);
}

double Distance(IPoint a, IPoint b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

// The differences are signed, so a rectangle with its sides swapped counts as small at any size.
bool IsSmallRect(const IRect& rect)
{
    return int64_t{rect.right} - rect.left < 5 || int64_t{rect.bottom} - rect.top < 5;
}

// The closed outline of a rectangle too small to hold an ellipse worth sampling.
void AppendSmallRect(int32_t cx, int32_t cy, int32_t rx, int32_t ry, PointList& points)
{
    points.push_back({cx - rx, cy - ry});
    points.push_back({cx + rx, cy - ry});
    points.push_back({cx + rx, cy + ry});
    points.push_back({cx - rx, cy + ry});
    points.push_back({cx - rx, cy - ry});
}

} // namespace

// Returns the number of points appended. Density is samples per radian: at 10, angles from 0 to
// pi/2 with flag 0 give 16 stepped points (0 to 1.5) and the end point, then two more when start
// and end differ.
int EllipseToPoints(IRect rect, IPoint start, IPoint end, int flag, double density, PointList& points)
{
    const int32_t cx = Half(rect.left, rect.right);
    const int32_t cy = Half(rect.top, rect.bottom);
    const double centreX = cx;
    const double centreY = cy;
    const double rx = std::fabs(static_cast<double>(rect.right) - rect.left) / 2.0;
    const double ry = std::fabs(static_cast<double>(rect.bottom) - rect.top) / 2.0;
    if (IsSmallRect(rect)) {
        AppendSmallRect(cx, cy, TruncateToInt(rx), TruncateToInt(ry), points);
        return 5;
    }

    double a0 = EllipseAngle(centreX, centreY, start.x, start.y, rx, ry);
    double a1 = EllipseAngle(centreX, centreY, end.x, end.y, rx, ry);
    int count = 0;
    const auto append = [&](double angle) {
        points.push_back(
            {TruncateToInt(centreX + rx * std::cos(angle)), TruncateToInt(centreY + ry * std::sin(angle))});
        ++count;
    };
    // A density that is not positive would never reach the end angle: only the ends are kept.
    const bool stepping = density > 0.0;
    const double step = stepping ? 1.0 / density : 0.0;
    if (flag == 1) {
        // Equal angles also gain a turn, so a start equal to the end gives the whole ellipse
        // rather than nothing.
        while (a1 >= a0)
            a0 += TwoPi;
        for (; stepping && a1 < a0; a0 -= step)
            append(a0);
    } else {
        while (a1 <= a0)
            a1 += TwoPi;
        for (; stepping && a1 > a0; a0 += step)
            append(a0);
    }
    // The end point truncates its offset before the integer centre is added, unlike the
    // points above: the same outline is drawn both ways and must land on the same units.
    points.push_back({cx + TruncateToInt(rx * std::cos(a1)), cy + TruncateToInt(ry * std::sin(a1))});
    ++count;
    // Different ends close the outline as a pie slice, through the centre and back to the start as
    // given, which need not lie on the ellipse.
    if (start != end) {
        points.push_back({cx, cy});
        points.push_back(start);
        count += 2;
    }
    return count;
}

// Appends n points with both ends included, so 50 points make 49 steps. A small rectangle gives
// its five outline points whatever n is.
void ArcFromRectToPoints(IRect rect, IPoint start, IPoint end, int flag, PointList& points, int n)
{
    const int32_t cx = Half(rect.left, rect.right);
    const int32_t cy = Half(rect.top, rect.bottom);
    const int32_t halfWidth = static_cast<int32_t>(std::abs((int64_t{rect.right} - rect.left) / 2));
    const int32_t halfHeight = static_cast<int32_t>(std::abs((int64_t{rect.bottom} - rect.top) / 2));
    if (IsSmallRect(rect)) {
        AppendSmallRect(cx, cy, halfWidth, halfHeight, points);
        return;
    }
    const double rx = halfWidth;
    const double ry = halfHeight;
    double a0 = EllipseAngle(cx, cy, start.x, start.y, rx, ry);
    double a1 = EllipseAngle(cx, cy, end.x, end.y, rx, ry);
    double sweep;
    if (flag == 1) {
        while (a1 >= a0)
            a0 += TwoPi;
        sweep = -(a0 - a1);
    } else {
        while (a1 <= a0)
            a1 += TwoPi;
        sweep = a1 - a0;
    }
    // A single point would divide by zero; it takes the start angle alone.
    const double step = n > 1 ? sweep / (n - 1) : 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = a0 + step * i;
        points.push_back({cx + TruncateToInt(rx * std::cos(a)), cy + TruncateToInt(ry * std::sin(a))});
    }
}

// Returns 1 when the point is nearer to a, 2 when nearer to b or equally far, 0 for a miss. A
// tolerance of 0 never hits, as the comparison is strict.
int IsPointNearSegment(IPoint p, IPoint a, IPoint b, int tolerance)
{
    const int64_t tol = tolerance;
    // Beyond both ends on one side by more than the tolerance: no distance needed.
    if ((p.x + tol < a.x && p.x + tol < b.x) || (a.x < p.x - tol && b.x < p.x - tol) ||
        (p.y + tol < a.y && p.y + tol < b.y) || (a.y < p.y - tol && b.y < p.y - tol))
        return 0;
    // Measures the detour through p, not the distance from the line, so the reach is widest
    // mid-segment. From (0,0) to (80,60), the point (34,38) lies 10 off the line, yet its detour
    // is 101.98 - 100 = 1.98, a hit at tolerance 3.
    const double h = Distance(a, b);
    const double l = Distance(p, a);
    const double m = Distance(p, b);
    if (std::fabs(h - l - m) < tolerance)
        return l < m ? 1 : 2;
    return 0;
}

// Fewer than two points form no segment and give 0.
int IsPointNearPolyline(IPoint p, const IPoint* points, int count, int tolerance)
{
    for (int i = 1; i < count; ++i)
        if (IsPointNearSegment(p, points[i - 1], points[i], tolerance))
            return 1;
    return 0;
}

int IsPointNearPointArray(const PointList& points, IPoint p, int tolerance)
{
    return IsPointNearPolyline(p, points.data(), static_cast<int>(points.size()), tolerance);
}

// Reads four control points and tests the 19 chords between 20 samples.
int IsPointNearBezier(IPoint p, const IPoint* control, int tolerance)
{
    IPoint samples[20];
    EvaluateBezierPoints(control, 4, samples, 20);
    return IsPointNearPolyline(p, samples, 20, tolerance);
}

// The sides are put in order first, since the small-rectangle test would otherwise take a swapped
// rectangle for a tiny one. The same point as start and end asks for the full turn.
int IsPointNearEllipse(IPoint p, IRect rect)
{
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    const IPoint from{rect.right, Half(rect.top, rect.bottom)};
    PointList outline;
    ArcFromRectToPoints(rect, from, from, 1, outline, 50);
    return IsPointNearPointArray(outline, p, 3);
}

double DistanceToSegment(IPoint p, IPoint a, IPoint b)
{
    if (p == a || p == b)
        return 0.0;
    // A segment of one point has no line and no perpendicular.
    if (a == b)
        return Distance(p, a);
    double m1 = 0.0, k1 = 0.0, m2 = 0.0, k2 = 0.0;
    const int kind1 = LineEquation(a.x, a.y, b.x, b.y, m1, k1);
    const int kind2 = PerpendicularLineEquation(a.x, a.y, b.x, b.y, p.x, p.y, m2, k2);
    IPoint foot;
    if (IntersectLineEquations(m1, k1, kind1, m2, k2, kind2, foot.x, foot.y) != 1)
        return Distance(p, a);
    // The slack of 5 admits a foot up to 2 units past an end on each axis. Beyond that the nearer
    // end counts, its distance cut to whole units.
    if (IsWithinSegmentBox(foot, a, b, 5))
        return Distance(p, foot);
    return std::min(std::trunc(Distance(p, a)), std::trunc(Distance(p, b)));
}

int IsWithinSegmentBox(IPoint p, IPoint a, IPoint b, int tolerance)
{
    // An overshoot counts twice: on 0 to 10, a coordinate of 12 gives |10 - 12 - 2| = 4 and passes
    // at tolerance 5, while 13 gives 6 and fails.
    const auto within = [tolerance](int64_t a, int64_t b, int64_t p) {
        return std::llabs(std::llabs(a - b) - std::llabs(p - a) - std::llabs(p - b)) < tolerance;
    };
    return within(a.x, b.x, p.x) && within(a.y, b.y, p.y) ? 1 : 0;
}

// With fewer than two samples the starting maximum is returned.
double DistanceToThreePointArc(IPoint p, IPoint a, IPoint m, IPoint b)
{
    PointList samples;
    ArcThrough3PointsToPoints(a, m, b, samples, 10);
    double best = 2147483647.0;
    for (size_t i = 1; i < samples.size(); ++i)
        best = std::min(best, DistanceToSegment(p, samples[i - 1], samples[i]));
    return best;
}

// Exact diagonals count as not steeper, since both bounds are strict.
int IsSteeperThanDiagonal(IPoint from, IPoint to)
{
    const double a = VectorAngle(from.x, from.y, to.x, to.y);
    const double quarter = Pi / 4.0;
    return (quarter < a && a < 3.0 * quarter) || (5.0 * quarter < a && a < 7.0 * quarter) ? 1 : 0;
}

// The window is pi give or take about 25.7 degrees. Being symmetric about pi, it gives the same
// answer when the difference is taken the long way round.
int AreSegmentsOpposed(IPoint a1, IPoint a2, IPoint b1, IPoint b2)
{
    const double d = std::fabs(VectorAngle(b1.x, b1.y, b2.x, b2.y) - VectorAngle(a1.x, a1.y, a2.x, a2.y));
    return Pi - Pi / 7.0 < d && d < Pi + Pi / 7.0 ? 1 : 0;
}

// A straight continuation differs by pi and is not sharp; a corner is sharp below 162 degrees. The
// difference is handed back unfolded, so a 60 degree corner may be reported as 300, which the
// second test catches.
int IsSharpCorner(IPoint previous, IPoint corner, IPoint next, double& angleDifference)
{
    angleDifference = std::fabs(VectorAngle(corner.x, corner.y, previous.x, previous.y) -
                                VectorAngle(corner.x, corner.y, next.x, next.y));
    return angleDifference < 0.9 * Pi || angleDifference > TwoPi - 0.9 * Pi ? 1 : 0;
}

namespace {

// The integer point halfway along the arc from S to E.
IPoint ArcMiddle(IPoint start, IPoint centre, IPoint end, int flag)
{
    double x = 0.0;
    double y = 0.0;
    ArcMidPointD({double(centre.x), double(centre.y)}, {double(start.x), double(start.y)},
                 {double(end.x), double(end.y)}, flag, x, y);
    return {TruncateToInt(x), TruncateToInt(y)};
}

// Centre and direction of the arc through three points, when they admit a circle.
void RefitThrough(IPoint first, IPoint middle, IPoint last, IPoint& centre, int& flag)
{
    IPoint newCentre;
    bool noCentre = false;
    CircleCenterFrom3Points(first, middle, last, newCentre, noCentre);
    if (noCentre)
        return;
    centre = newCentre;
    flag = IsClockwiseTurn(first.x, first.y, middle.x, middle.y, last.x, last.y) ? 1 : 0;
}

} // namespace

// The old arc's middle is worked out before centre and flag are overwritten, and the new arc
// passes through it.
void RefitArcToNewEnd(IPoint start, IPoint& centre, int& flag, IPoint end, IPoint newEnd)
{
    if (newEnd == start)
        return;
    RefitThrough(start, ArcMiddle(start, centre, end, flag), newEnd, centre, flag);
}

void RefitArcToNewStart(IPoint newStart, IPoint start, IPoint& centre, int& flag, IPoint end)
{
    if (newStart == end)
        return;
    RefitThrough(newStart, ArcMiddle(start, centre, end, flag), end, centre, flag);
}

// Returns 0 and leaves centre and flag untouched when no circle is found.
int ArcThroughThreePoints(IPoint& centre, int& flag, IPoint p1, IPoint p2, IPoint p3)
{
    if (p1 == p2)
        return 0;
    IPoint newCentre;
    bool noCentre = false;
    CircleCenterFrom3Points(p1, p2, p3, newCentre, noCentre);
    if (noCentre)
        return 0;
    centre = newCentre;
    flag = IsClockwiseTurn(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y) ? 1 : 0;
    return 1;
}

// Only neighbours are compared, so a closed outline keeps its repeated closing point.
void RemoveDuplicatePoints(PointList& points)
{
    points.erase(std::unique(points.begin(), points.end()), points.end());
    points.shrink_to_fit();
}

// Distance is |dx| + |dy| from the last point kept, not from the previous one: at tolerance 5, x
// values 0, 3, 6, 9 leave 0 and 6. The first point always stays; the last may go.
void RemoveClosePoints(PointList& points, int tolerance)
{
    if (points.empty())
        return;
    size_t kept = 1;
    for (size_t i = 1; i < points.size(); ++i) {
        const IPoint& last = points[kept - 1];
        const int64_t distance =
            std::llabs(int64_t{points[i].x} - last.x) + std::llabs(int64_t{points[i].y} - last.y);
        if (distance >= tolerance)
            points[kept++] = points[i];
    }
    points.resize(kept);
    points.shrink_to_fit();
}

void SwapInt(int& a, int& b)
{
    std::swap(a, b);
}

void ExchangeInt(int& a, int& b)
{
    SwapInt(a, b);
}

void SwapReal(double& a, double& b)
{
    std::swap(a, b);
}
