#include "geometry/Arcs.h"
#include "geometry/ArcMeasures.h"

#include "geometry/GeoMath.h"
#include "geometry/LineEquations.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

double AngleOf(IPoint centre, IPoint p)
{
    return VectorAngle(centre.x, centre.y, p.x, p.y);
}

double Distance(IPoint a, IPoint b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

// Brings the two angles into the order of the arc's sweep: for flag 1 the start is raised
// above the end, otherwise the end above the start, so that equal angles make a full turn.
void NormaliseSweep(double& startAngle, double& endAngle, int flag)
{
    if (flag == 1) {
        while (endAngle >= startAngle)
            startAngle += TwoPi;
    } else {
        while (endAngle <= startAngle)
            endAngle += TwoPi;
    }
}

double Sweep(double startAngle, double endAngle, int flag)
{
    NormaliseSweep(startAngle, endAngle, flag);
    return flag == 1 ? startAngle - endAngle : endAngle - startAngle;
}

IPoint PointOnCircle(IPoint centre, double radius, double angle)
{
    return {centre.x + RoundToInt(std::cos(angle) * radius), centre.y + RoundToInt(std::sin(angle) * radius)};
}

DPoint Rotated(DPoint v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// StepSineCosine, kept in this file so that the stepped circles keep their state in registers.
[[gnu::always_inline]] inline void SineCosineOfStep(double step, double& sine, double& cosine)
{
    if (!(std::fabs(step) <= 0.5)) {
        sine = std::sin(step);
        cosine = std::cos(step);
        return;
    }
    // Taylor series by Horner's rule: the terms left out are below 1e-17 for steps up to half a
    // radian.
    const double x2 = step * step;
    sine = step + step * x2 *
                      (-1.0 / 6 +
                       x2 * (1.0 / 120 +
                             x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 +
                                                       x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800.0))))));
    cosine =
        1.0 +
        x2 * (-0.5 + x2 * (1.0 / 24 + x2 * (-1.0 / 720 +
                                            x2 * (1.0 / 40320 + x2 * (-1.0 / 3628800 +
                                                                      x2 * (1.0 / 479001600.0 +
                                                                            x2 * (-1.0 / 87178291200.0)))))));
}

// PointOnCircle for angles that follow one another by a fixed step, without a sine and a
// cosine for each: the direction is turned by the step from the one before. The turned
// direction lies within a bound of the exact one; where both coordinates on the circle then lie
// farther than that bound from the middle between two whole units, they round as the exact
// ones do. Otherwise, and every so many steps, the point is worked out exactly. The points are
// thus always those of PointOnCircle.
class SteppedCircle {
public:
    // `step`: what each angle adds to the one before, up to the rounding of the angles;
    // `largestAngle`: no angle given is larger in size.
    SteppedCircle(IPoint centre, double radius, double step, double largestAngle)
        : centre_(centre), radius_(radius), step_(step),
          usable_(std::isfinite(radius) && radius < 1e9 && std::isfinite(step) &&
                  std::isfinite(largestAngle) && largestAngle < 1e3),
          reach_(0.5 -
                 (radius * (1e-12 + largestAngle * 1e-15) * (ExactEvery + 4) + (2.0 * radius + 1.0) * 1e-14))
    {
    }

    [[gnu::always_inline]] IPoint At(double angle)
    {
        return At([angle] { return angle; });
    }

    // The point at the angle `angleOf` gives, asked only where the point is worked out exactly.
    template <typename AngleOf> [[gnu::always_inline]] IPoint At(AngleOf angleOf)
    {
        if (usable_ && turned_ > 0 && turned_ < ExactEvery) {
            if (turned_ == 1 && !turnKnown_) {
                SineCosineOfStep(step_, turnSin_, turnCos_);
                turnKnown_ = true;
            }
            const double c = cos_ * turnCos_ - sin_ * turnSin_;
            const double s = sin_ * turnCos_ + cos_ * turnSin_;
            // Each coordinate about the centre and the whole unit nearest to it, which is what
            // RoundToInt gives where the coordinate lies within `reach_` of it.
            const double x = c * radius_, y = s * radius_;
            const double wholeX = NearestWhole(x), wholeY = NearestWhole(y);
            if (std::fabs(x - wholeX) < reach_ && std::fabs(y - wholeY) < reach_) {
                cos_ = c;
                sin_ = s;
                ++turned_;
                // Both lie within the radius (below 1e9) and a trace of the centre: whole units
                // well inside the 32-bit range.
                return {centre_.x + static_cast<int32_t>(wholeX), centre_.y + static_cast<int32_t>(wholeY)};
            }
        }
        // As PointOnCircle.
        const double angle = angleOf();
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
        turned_ = 1;
        return {centre_.x + RoundToInt(cos_ * radius_), centre_.y + RoundToInt(sin_ * radius_)};
    }

    // Starts from a point of the circle known without its angle: the direction (c, s) to it lies
    // within a few 1e-15 of the exact one at its angle, far inside the margin's slack.
    void StartAt(double c, double s)
    {
        cos_ = c;
        sin_ = s;
        turned_ = 1;
    }

private:
    static constexpr int ExactEvery = 64;
    // The whole unit nearest to a value below 2^51 in size (ties to even, which the callers
    // never take), by the rounding of the addition: 1.5 * 2^52 leaves no bits below the unit.
    static double NearestWhole(double v)
    {
        constexpr double Shift = 6755399441055744.0;
        return (v + Shift) - Shift;
    }

    IPoint centre_;
    double radius_;
    double step_;
    bool usable_;
    // Half a unit less how far a coordinate may stray from the exact one: the rounding of each
    // turn (as many as ExactEvery) and of the step's sine and cosine, the rounding of the angles
    // the caller adds up, the exact sine and cosine, and the products and sums; far above what
    // these can add up to. The margin of the most turns serves for fewer: a coordinate it
    // leaves in doubt is only worked out exactly.
    double reach_;
    bool turnKnown_ = false;
    double turnCos_ = 1.0, turnSin_ = 0.0;
    double cos_ = 1.0, sin_ = 0.0;
    int turned_ = 0;
};

// The samples of ArcToPoints once the arc is known not to be flat: every 1/k radian from the
// start's angle a towards the end's angle b, then the point at b.
int SampleArcAngles(IPoint centre, double radius, double a, double b, int flag, double k, PointList& points)
{
    const double step = 1.0 / k;
    NormaliseSweep(a, b, flag);
    points.reserve(static_cast<size_t>(std::fabs(a - b) / step) + 2);
    SteppedCircle circle(centre, radius, flag == 1 ? -step : step,
                         std::max(std::fabs(a), std::fabs(b)) + step);
    if (flag == 1) {
        for (; a > b; a -= step)
            points.push_back(circle.At(a));
    } else {
        for (; a < b; a += step)
            points.push_back(circle.At(a));
    }
    // The closing point lies on the circle at the end's angle, not on the stored end.
    points.push_back(PointOnCircle(centre, radius, b));
    return static_cast<int>(points.size());
}

bool FitsInt32(double v)
{
    return std::isfinite(v) && v > -2147483648.5 && v < 2147483647.5;
}

// IsClockwiseTurn of A, B and C, which compares the angles of AB and BC: where the lines meet at
// an angle whose sine is above a millionth, far beyond what the angles' rounding can shift, the
// sign of the cross product answers the same. Otherwise the angles are compared.
bool ClockwiseTurn(IPoint a, IPoint b, IPoint c)
{
    const double ux = static_cast<double>(b.x) - a.x, uy = static_cast<double>(b.y) - a.y;
    const double wx = static_cast<double>(c.x) - b.x, wy = static_cast<double>(c.y) - b.y;
    const double cross = ux * wy - uy * wx;
    if (cross * cross > 1e-12 * ((ux * ux + uy * uy) * (wx * wx + wy * wy)))
        return cross < 0.0;
    return IsClockwiseTurn(a.x, a.y, b.x, b.y, c.x, c.y);
}

// The centre of the circle through A, B and C: the crossing of the perpendicular bisectors of B
// and A and of B and C; 0 where they do not cross.
int CentreThrough3Points(DPoint a, DPoint b, DPoint c, DPoint& centre)
{
    if (a == b) {
        centre = {(a.x + c.x) / 2.0, (a.y + c.y) / 2.0};
        return 1;
    }
    if (c == a || c == b) {
        centre = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
        return 1;
    }
    DPoint p1, q1, p2, q2;
    PerpendicularBisectorD(b.x, b.y, a.x, a.y, p1.x, p1.y, q1.x, q1.y);
    PerpendicularBisectorD(b.x, b.y, c.x, c.y, p2.x, p2.y, q2.x, q2.y);
    double x = 0.0;
    double y = 0.0;
    if (IntersectLinesD(p1.x, p1.y, q1.x, q1.y, p2.x, p2.y, q2.x, q2.y, x, y) != 1)
        return 0;
    centre = {x, y};
    return 1;
}

// The sweep, in (0, 2 pi), of the arc about the centre from S to E the given way round, from
// the cross and dot products of the ends' directions instead of their angles. Used where that
// is sure to be the sweep the angles give within a few 1e-15: coordinates up to 2^24, so that
// the products are exact, and ends whose directions lie farther than 1e-6 radian apart, so that
// the angles' rounding cannot take the sweep across a whole turn. `radius`: |CS|.
bool SweepWithoutAngles(IPoint centre, IPoint start, IPoint end, bool clockwise, double radius, double& sweep)
{
    constexpr double Largest = 16777216.0;
    for (const IPoint p : {centre, start, end})
        if (std::fabs(static_cast<double>(p.x)) > Largest || std::fabs(static_cast<double>(p.y)) > Largest)
            return false;
    if (!(radius > 0.0) || end == centre)
        return false;
    const double ux = static_cast<double>(start.x) - centre.x, uy = static_cast<double>(start.y) - centre.y;
    const double wx = static_cast<double>(end.x) - centre.x, wy = static_cast<double>(end.y) - centre.y;
    // The counter-clockwise turn from S's direction to E's, in (-pi, pi].
    const double turn = std::atan2(ux * wy - uy * wx, ux * wx + uy * wy);
    if (!(std::fabs(turn) > 1e-6))
        return false;
    if (clockwise)
        sweep = turn < 0.0 ? -turn : TwoPi - turn;
    else
        sweep = turn > 0.0 ? turn : turn + TwoPi;
    return true;
}

// What ArcCenterToPoints makes of an arc that is not within 5 units of closing: flat (the chord
// shorter than a hundredth of |CE|), or the point it rotates out to, (|CE| truncated) from the
// centre in the direction of the sweep's middle, each coordinate truncated.
enum class ArcMiddle { Flat, Found, Unsettled };

// The same answer without the ends' angles: the chord test on the squared lengths, and the
// middle direction as the sum of the ends' unit directions (turned round for a sweep beyond a
// half turn). Used where that is sure to give the same answer: coordinates up to 2^24, so that
// every square and product is exact; a sweep whose sine is above a thousandth away from a
// half turn and from a full one, so that the sum's direction strays by at most about 1e-12
// from the exact middle; and coordinates that lie farther than a margin of 1e-10 of the radius
// and the centre from a whole unit, so that the angles' own rounding cannot move them across
// one. Anything else is left to the angles (Unsettled).
ArcMiddle SettleArcMiddle(IPoint centre, IPoint start, IPoint end, int flag, IPoint& mid)
{
    constexpr double Largest = 16777216.0;
    for (const IPoint p : {centre, start, end})
        if (std::fabs(static_cast<double>(p.x)) > Largest || std::fabs(static_cast<double>(p.y)) > Largest)
            return ArcMiddle::Unsettled;
    const double ux = static_cast<double>(start.x) - centre.x, uy = static_cast<double>(start.y) - centre.y;
    const double vx = static_cast<double>(end.x) - centre.x, vy = static_cast<double>(end.y) - centre.y;
    const double sx = static_cast<double>(end.x) - start.x, sy = static_cast<double>(end.y) - start.y;
    const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy, ss = sx * sx + sy * sy;
    if (uu == 0.0 || vv == 0.0)
        return ArcMiddle::Unsettled;
    // |SE| < |CE| / 100, with room for the lengths' rounding.
    if (1e4 * ss < vv * (1.0 - 1e-9))
        return ArcMiddle::Flat;
    if (!(1e4 * ss > vv * (1.0 + 1e-9)))
        return ArcMiddle::Unsettled;
    const double cross = ux * vy - uy * vx;
    if (!(cross * cross > 1e-6 * uu * vv))
        return ArcMiddle::Unsettled;
    // The radius |CE| truncated; from the length itself where its square root lies near a whole
    // unit.
    const double root = std::sqrt(vv);
    double radius = std::floor(root);
    if (root - radius < 1e-6 || root - radius > 1.0 - 1e-6)
        radius = std::trunc(std::hypot(vx, vy));
    const double ru = std::sqrt(uu);
    double bx = ux / ru + vx / root, by = uy / ru + vy / root;
    const double length = std::sqrt(bx * bx + by * by);
    // Clockwise (flag not 0) the sweep runs the short way when E lies clockwise of S.
    const double sense = (flag != 0 ? cross < 0.0 : cross > 0.0) ? 1.0 : -1.0;
    bx = sense * bx / length;
    by = sense * by / length;
    const double x = centre.x + radius * bx, y = centre.y + radius * by;
    const double margin = 1e-10 * (radius + std::fabs(static_cast<double>(centre.x)) +
                                   std::fabs(static_cast<double>(centre.y)) + 1.0);
    auto clear = [margin](double v) {
        const double above = v - std::floor(v);
        return above > margin && above < 1.0 - margin;
    };
    if (!clear(x) || !clear(y))
        return ArcMiddle::Unsettled;
    mid = {static_cast<int32_t>(std::trunc(x)), static_cast<int32_t>(std::trunc(y))};
    return ArcMiddle::Found;
}

// The middle point as ArcCenterToPoints finds it by the angles of the ends.
void MiddleByAngles(IPoint centre, IPoint start, IPoint end, int flag, double radius, IPoint& mid)
{
    double a = AngleOf(centre, start);
    double b = AngleOf(centre, end);
    if (flag != 0) {
        while (a <= b)
            a += TwoPi;
    } else {
        while (b <= a)
            b += TwoPi;
    }
    RotatePoint(centre.x, centre.y, centre.x + TruncateToInt(radius), centre.y, (a + b) / 2.0, mid.x, mid.y);
}

} // namespace

void StepSineCosine(double step, double& sine, double& cosine)
{
    SineCosineOfStep(step, sine, cosine);
}

int ReverseArcDirection(int flag)
{
    return flag == 1 ? 0 : 1;
}

bool IsFlatArc(IPoint centre, IPoint start, IPoint end)
{
    return PointsNear(start.x, start.y, end.x, end.y, 5) ||
           Distance(start, end) < Distance(centre, end) / 100.0;
}

double ArcLength(IPoint start, IPoint centre, IPoint end, int flag)
{
    return Distance(centre, start) * Sweep(AngleOf(centre, start), AngleOf(centre, end), flag);
}

bool AngleInArcRange(double a, double b, double x, int flag)
{
    if (flag == 0)
        return b > a ? (a <= x && x <= b) : (x >= a || x <= b);
    if (flag == 1)
        return b < a ? (b <= x && x <= a) : ((x <= a && x >= 0.0) || x >= b);
    return false;
}

double ArcAnglesD(DPoint centre, DPoint start, DPoint end, int flag, double& low, double& high)
{
    const double startAngle = VectorAngleD(centre.x, centre.y, start.x, start.y);
    const double endAngle = VectorAngleD(centre.x, centre.y, end.x, end.y);
    low = flag == 1 ? endAngle : startAngle;
    high = flag == 1 ? startAngle : endAngle;
    while (high < low)
        high += TwoPi;
    return PointDistanceD(centre.x, centre.y, start.x, start.y);
}

int ArcToPoints(IPoint centre, IPoint start, IPoint end, int flag, double k, PointList& points)
{
    points.clear();
    if (IsFlatArc(centre, start, end) || !(k > 0.0)) {
        points.push_back(start);
        points.push_back(end);
        return 2;
    }
    const double radius = Distance(centre, end);
    return SampleArcAngles(centre, radius, AngleOf(centre, start), AngleOf(centre, end), flag, k, points);
}

ArcMeasures MeasureArc(IPoint centre, IPoint start, IPoint end)
{
    ArcMeasures m;
    m.startRadius = Distance(centre, start);
    m.endRadius = Distance(centre, end);
    m.startAngle = AngleOf(centre, start);
    m.endAngle = AngleOf(centre, end);
    // IsFlatArc, with |CE| already at hand.
    m.flat = PointsNear(start.x, start.y, end.x, end.y, 5) || Distance(start, end) < m.endRadius / 100.0;
    return m;
}

double ArcLength(const ArcMeasures& m, int flag)
{
    return m.startRadius * Sweep(m.startAngle, m.endAngle, flag);
}

int ArcToPoints(const ArcMeasures& m, IPoint centre, IPoint start, IPoint end, int flag, double k,
                PointList& points)
{
    points.clear();
    if (m.flat || !(k > 0.0)) {
        points.push_back(start);
        points.push_back(end);
        return 2;
    }
    return SampleArcAngles(centre, m.endRadius, m.startAngle, m.endAngle, flag, k, points);
}

int SampleMeasuredArc(const ArcMeasures& m, IPoint centre, IPoint start, IPoint end, int flag, double k,
                      PointList& points)
{
    if (!m.flat || !(k > 0.0) || m.startRadius == 0.0)
        return ArcToPoints(m, centre, start, end, flag, k, points);
    // Ends that meet: the arc is either a sliver (drawn as its two ends) or, when its sweep
    // runs the long way round, a whole circle, which is what its length already counts.
    const double sweep = ArcLength(m, flag) / m.startRadius;
    if (sweep <= Pi)
        return ArcToPoints(m, centre, start, end, flag, k, points);

    points.clear();
    const double radius = m.endRadius;
    const double startAngle = m.startAngle;
    const double sense = flag == 1 ? -1.0 : 1.0;
    auto onCircle = [&](double angle) {
        return IPoint{centre.x + RoundToInt(std::cos(angle) * radius),
                      centre.y + RoundToInt(std::sin(angle) * radius)};
    };
    const double step = 1.0 / k;
    for (double turned = 0.0; turned < sweep; turned += step)
        points.push_back(onCircle(startAngle + sense * turned));
    points.push_back(onCircle(startAngle + sense * sweep));
    return static_cast<int>(points.size());
}

namespace {

// Where the arcs through their middle put their points: at the end of a list, or into an array
// with room for them all.
struct ListSink {
    PointList& points;
    void Reserve(int n)
    {
        if (points.empty())
            points.reserve(static_cast<size_t>(n));
    }
    void Add(IPoint p) { points.push_back(p); }
    void Repeat(IPoint p, int count) { points.insert(points.end(), static_cast<size_t>(count), p); }
};

struct ArraySink {
    IPoint* points;
    int count = 0;
    void Reserve(int) {}
    void Add(IPoint p) { points[count++] = p; }
    void Repeat(IPoint p, int times)
    {
        for (int i = 0; i < times; ++i)
            Add(p);
    }
};

// ArcThrough3PointsToPoints, leaving out the last point when `withoutEnd`.
template <typename Sink>
void ArcThrough3Points(IPoint p1, IPoint p2, IPoint p3, int n, bool withoutEnd, Sink& sink)
{
    IPoint centre;
    if (!CircleCenterTruncated(p1, p2, p3, centre)) {
        sink.Add(p1);
        if (!withoutEnd)
            sink.Add(p3);
        return;
    }
    if (n <= 0)
        return;
    const int made = withoutEnd ? n - 1 : n;
    const double radius = Distance(centre, p1);
    const bool clockwise = ClockwiseTurn(p1, p2, p3);
    // The ends' angles and the step between the points' angles.
    double a1 = 0.0, a3 = 0.0, step = 0.0;
    auto measureAngles = [&] {
        a1 = AngleOf(centre, p1);
        a3 = AngleOf(centre, p3);
        if (clockwise) {
            while (a3 >= a1)
                a1 += TwoPi;
            if (n > 1)
                step = -(a1 - a3) / (n - 1);
        } else {
            while (a3 <= a1)
                a3 += TwoPi;
            if (n > 1)
                step = (a3 - a1) / (n - 1);
        }
    };
    sink.Reserve(n);
    double sweep = 0.0;
    if (n > 1 && SweepWithoutAngles(centre, p1, p3, clockwise, radius, sweep)) {
        // The angles are measured only if a point is to be worked out exactly. The step from the
        // sweep strays from the measured one by a few 1e-15 over the whole sweep, far inside
        // the margin's slack, as does the start's direction; the largest angle is at most two
        // turns and a step. The first point is P1 itself: its coordinates about the centre are
        // whole units, which the exact sine and cosine at its angle round back to.
        const double turn = (clockwise ? -sweep : sweep) / (n - 1);
        SteppedCircle circle(centre, radius, turn, 2.0 * TwoPi + std::fabs(turn));
        circle.StartAt((static_cast<double>(p1.x) - centre.x) / radius,
                       (static_cast<double>(p1.y) - centre.y) / radius);
        sink.Add(p1);
        bool measured = false;
        for (int i = 1; i < made; ++i)
            sink.Add(circle.At([&, i] {
                if (!measured) {
                    measureAngles();
                    measured = true;
                }
                return a1 + step * i;
            }));
        return;
    }
    measureAngles();
    SteppedCircle circle(centre, radius, step, std::max(std::fabs(a1), std::fabs(a3)) + std::fabs(step));
    for (int i = 0; i < made; ++i)
        sink.Add(circle.At(a1 + step * i));
}

// ArcCenterToPoints, leaving out the last point when `withoutEnd`.
template <typename Sink>
void ArcCenterPoints(IPoint centre, IPoint start, IPoint end, int flag, int n, bool withoutEnd, Sink& sink)
{
    if (n <= 0)
        return;
    // IsFlatArc, keeping |CE| for the radius.
    const bool near = PointsNear(start.x, start.y, end.x, end.y, 5);
    IPoint mid;
    const ArcMiddle settled = near ? ArcMiddle::Flat : SettleArcMiddle(centre, start, end, flag, mid);
    const double radius = settled != ArcMiddle::Unsettled ? 0.0 : Distance(centre, end);
    if (settled == ArcMiddle::Flat ||
        (settled == ArcMiddle::Unsettled && Distance(start, end) < radius / 100.0)) {
        sink.Repeat(start, n - 1);
        if (!withoutEnd)
            sink.Add(end);
        return;
    }
    if (settled == ArcMiddle::Unsettled)
        MiddleByAngles(centre, start, end, flag, radius, mid);
    ArcThrough3Points(start, mid, end, n, withoutEnd, sink);
}

} // namespace

void ArcCenterToPoints(IPoint centre, IPoint start, IPoint end, int flag, PointList& points, int n)
{
    ListSink sink{points};
    ArcCenterPoints(centre, start, end, flag, n, false, sink);
}

int ArcCenterToPointsWithoutEnd(IPoint centre, IPoint start, IPoint end, int flag, int n, IPoint* points)
{
    ArraySink sink{points};
    ArcCenterPoints(centre, start, end, flag, n, true, sink);
    return sink.count;
}

void ArcThrough3PointsToPoints(IPoint p1, IPoint p2, IPoint p3, PointList& points, int n)
{
    ListSink sink{points};
    ArcThrough3Points(p1, p2, p3, n, false, sink);
}

IRect ArcBoundingRect(IPoint centre, IPoint start, IPoint end, int flag)
{
    PointList points;
    ArcCenterToPoints(centre, start, end, flag, points, 10);
    IRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const IPoint& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

int ArcMidPoint(IPoint centre, IPoint start, IPoint end, int flag, double& x, double& y)
{
    const double radius = Distance(centre, end);
    double a = AngleOf(centre, start);
    double b = AngleOf(centre, end);
    NormaliseSweep(a, b, flag);
    const IPoint mid = PointOnCircle(centre, radius, (a + b) / 2.0);
    x = mid.x;
    y = mid.y;
    return 1;
}

void ArcMidPointD(DPoint centre, DPoint start, DPoint end, int flag, double& x, double& y)
{
    double a = VectorAngleD(centre.x, centre.y, start.x, start.y);
    double b = VectorAngleD(centre.x, centre.y, end.x, end.y);
    const double halfSweep = Sweep(a, b, flag) / 2.0;
    // Counter-clockwise from whichever end the arc leaves counter-clockwise.
    const DPoint from = flag == 1 ? end : start;
    const DPoint v = Rotated({from.x - centre.x, from.y - centre.y}, halfSweep);
    x = centre.x + v.x;
    y = centre.y + v.y;
}

int ArcMidPointThrough3(IPoint p1, IPoint p2, IPoint p3, IPoint& mid)
{
    IPoint centre;
    bool noCentre = false;
    CircleCenterFrom3Points(p1, p2, p3, centre, noCentre);
    if (noCentre)
        return 0;
    double l = AngleOf(centre, p1);
    double o = AngleOf(centre, p3);
    double midAngle;
    if (IsClockwiseTurn(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y)) {
        while (o >= l)
            l += TwoPi;
        midAngle = l - (l - o) / 2.0;
    } else {
        while (o <= l)
            o += TwoPi;
        midAngle = l + (o - l) / 2.0;
    }
    mid = PointOnCircle(centre, Distance(centre, p1), midAngle);
    return 1;
}

int CircleCenterFrom3PointsD(DPoint a, DPoint b, DPoint c, DPoint& centre)
{
    return CentreThrough3Points(a, b, c, centre);
}

void CircleCenterFrom3Points(IPoint a, IPoint b, IPoint c, IPoint& centre, bool& noCentre)
{
    DPoint exact;
    if (!CentreThrough3Points({double(a.x), double(a.y)}, {double(b.x), double(b.y)},
                              {double(c.x), double(c.y)}, exact)) {
        centre = {0, 0};
        noCentre = true;
        return;
    }
    centre = {RoundToInt(exact.x), RoundToInt(exact.y)};
    // Only a centre beyond the 32-bit range (nearly collinear points) can miss its rounding
    // by more than a unit; such a centre is no use to anyone.
    noCentre = !(std::fabs(exact.x - centre.x) <= 1.0 && std::fabs(exact.y - centre.y) <= 1.0);
}

int CircleCenterTruncated(IPoint a, IPoint b, IPoint c, IPoint& centre)
{
    DPoint exact;
    if (!CentreThrough3Points({double(a.x), double(a.y)}, {double(b.x), double(b.y)},
                              {double(c.x), double(c.y)}, exact))
        return 0;
    if (!FitsInt32(exact.x) || !FitsInt32(exact.y))
        return 0;
    centre = {TruncateToInt(exact.x), TruncateToInt(exact.y)};
    return 1;
}

int FitArcThroughPoint(IPoint a, IPoint& m, IPoint b)
{
    if (m == a || m == b || a == b)
        return 0;
    double slope = 0.0;
    double value = 0.0;
    const int kind = PerpendicularLineEquation(a.x, a.y, b.x, b.y, m.x, m.y, slope, value);
    for (int i = 1; i <= 5; ++i) {
        IPoint trial = m;
        if (kind == 1) {
            const int32_t guideX = m.x + 100;
            const int32_t guideY = TruncateToInt(slope * guideX + value);
            ExtendSegment(guideX, guideY, trial.x, trial.y, 50.0 * i);
        } else if (kind == 2) {
            trial.y += 50 * i;
        } else if (kind == 3) {
            trial.x += 50 * i;
        } else {
            return 0;
        }
        IPoint centre;
        bool noCentre = false;
        CircleCenterFrom3Points(a, trial, b, centre, noCentre);
        if (!noCentre) {
            m = trial;
            return 1;
        }
    }
    return 0;
}

int CirclePoints(IPoint centre, IPoint onCircle, PointList& out, int n)
{
    if (n <= 0)
        return 0;
    const double radius = Distance(centre, onCircle);
    const double first = AngleOf(centre, onCircle);
    const double step = TwoPi / n;
    for (int i = 0; i < n; ++i)
        out.push_back(PointOnCircle(centre, radius, first + step * i));
    return n;
}

void StarPoints(IPoint centre, IPoint onCircle, PointList& out, int length)
{
    const int tipCount = length / 2;
    if (tipCount < 4)
        return;
    PointList tips;
    CirclePoints(centre, onCircle, tips, tipCount);
    const auto tip = [&tips, tipCount](int i) {
        return tips[static_cast<size_t>((i % tipCount + tipCount) % tipCount)];
    };
    const auto crossing = [](IPoint a, IPoint b, IPoint c, IPoint d) {
        IPoint p;
        SegmentIntersection(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, p.x, p.y);
        return p;
    };
    const auto middle = [](IPoint a, IPoint b) {
        return IPoint{static_cast<int32_t>((int64_t{a.x} + b.x) / 2),
                      static_cast<int32_t>((int64_t{a.y} + b.y) / 2)};
    };
    if (tipCount > 4) {
        // Each inner point is where the two chords that skip a tip cross.
        for (int i = 0; i < tipCount; ++i) {
            out.push_back(crossing(tip(i - 2), tip(i), tip(i - 1), tip(i + 1)));
            out.push_back(tip(i));
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            out.push_back(tip(i));
            out.push_back(
                crossing(tip(i), middle(tip(i + 1), tip(i + 2)), tip(i + 1), middle(tip(i + 3), tip(i))));
        }
    }
}

int ShortenArc(IPoint start, IPoint centre, IPoint& end, int flag, double length)
{
    const double radius = Distance(start, centre);
    if (radius == 0.0 || length >= ArcLength(start, centre, end, flag))
        return 0;
    const double turn = std::fabs(length / radius);
    double angle = AngleOf(centre, end) + (flag == 1 ? turn : -turn);
    if (angle > TwoPi)
        angle -= TwoPi;
    end = {RoundToInt(centre.x + radius * std::cos(angle)), RoundToInt(centre.y + radius * std::sin(angle))};
    return 1;
}

int ArcLineCrossing(IPoint start, IPoint centre, int flag, IPoint end, IPoint a, IPoint b, DPoint& first,
                    DPoint& second)
{
    const double radius = Distance(start, centre);
    // Turn everything about the centre so that the segment becomes vertical.
    const double g = QuadrantAngle(a.x, a.y, b.x, b.y);
    double turn;
    if (g <= HalfPi)
        turn = HalfPi - g;
    else if (g <= Pi)
        turn = HalfPi + (Pi - g);
    else if (g <= 3.0 * HalfPi)
        turn = 3.0 * HalfPi - g;
    else
        turn = HalfPi + (TwoPi - g);
    const auto turnAngle = [turn](double angle) {
        angle += turn;
        return angle > TwoPi ? angle - TwoPi : angle;
    };
    const DPoint ra = Rotated({double(a.x) - centre.x, double(a.y) - centre.y}, turn);
    const DPoint rb = Rotated({double(b.x) - centre.x, double(b.y) - centre.y}, turn);
    const double startAngle = turnAngle(AngleOf(centre, start));
    const double endAngle = turnAngle(AngleOf(centre, end));

    const double x = ra.x;
    if (std::fabs(x) > radius)
        return 0;
    const double h = std::sqrt(radius * radius - x * x);
    DPoint found[2];
    double foundAngles[2];
    int count = 0;
    for (const DPoint candidate : {DPoint{x, h}, DPoint{x, -h}}) {
        const double angle = VectorAngle(0, 0, TruncateToInt(candidate.x), TruncateToInt(candidate.y));
        if (!AngleInArcRange(startAngle, endAngle, angle, flag) ||
            !IsPointOnSegmentD(candidate.x, candidate.y, ra.x, ra.y, rb.x, rb.y))
            continue;
        foundAngles[count] = VectorAngleD(0.0, 0.0, candidate.x, candidate.y);
        const DPoint back = Rotated(candidate, -turn);
        found[count++] = {back.x + centre.x, back.y + centre.y};
    }
    if (count == 2) {
        // The crossing met first along the arc goes first.
        const auto fromStart = [startAngle, flag](double angle) {
            double offset = flag == 1 ? startAngle - angle : angle - startAngle;
            while (offset < 0.0)
                offset += TwoPi;
            return offset;
        };
        if (fromStart(foundAngles[0]) > fromStart(foundAngles[1]))
            std::swap(found[0], found[1]);
    }
    if (count >= 1)
        first = found[0];
    if (count == 2)
        second = found[1];
    return count;
}

IPoint IntersectLineCircle(DPoint a, DPoint b, DPoint centre, double radius)
{
    double m = 0.0;
    double k = 0.0;
    const int kind = LineEquationD(a.x / 1000.0, a.y / 1000.0, b.x / 1000.0, b.y / 1000.0, m, k);
    DPoint candidates[2];
    if (kind == 2) {
        const double root = std::sqrt(std::max(0.0, radius * radius - (centre.x - a.x) * (centre.x - a.x)));
        candidates[0] = {a.x, centre.y - root};
        candidates[1] = {a.x, centre.y + root};
    } else if (kind == 3) {
        const double root = std::sqrt(std::max(0.0, radius * radius - (centre.y - a.y) * (centre.y - a.y)));
        candidates[0] = {centre.x - root, a.y};
        candidates[1] = {centre.x + root, a.y};
    } else if (kind == 1) {
        // Solved in thousandths, where the line equation was taken.
        const double qx = centre.x / 1000.0;
        const double qy = centre.y / 1000.0;
        const double r = radius / 1000.0;
        const double quadratic = 1.0 + m * m;
        const double linear = 2.0 * (m * (k - qy) - qx);
        const double constant = qx * qx + (k - qy) * (k - qy) - r * r;
        const double root = std::sqrt(std::max(0.0, linear * linear - 4.0 * quadratic * constant));
        for (int i = 0; i < 2; ++i) {
            const double x = (-linear + (i == 0 ? root : -root)) / (2.0 * quadratic);
            candidates[i] = {double(TruncateToInt(x * 1000.0)), double(TruncateToInt((m * x + k) * 1000.0))};
        }
    } else {
        return {0, 0};
    }
    const double d0 = DistancePointToSegmentD(candidates[0].x, candidates[0].y, a.x, a.y, b.x, b.y);
    const double d1 = DistancePointToSegmentD(candidates[1].x, candidates[1].y, a.x, a.y, b.x, b.y);
    const DPoint& nearer = d1 < d0 ? candidates[1] : candidates[0];
    return {RoundToInt(nearer.x), RoundToInt(nearer.y)};
}

int CircleCircleCrossings(DPoint centre1, double radius1, DPoint centre2, double radius2, DPoint& p1,
                          DPoint& p2)
{
    const double l = PointDistanceD(centre1.x, centre1.y, centre2.x, centre2.y);
    // Concentric circles have no crossing to name (none, or all of them).
    if (radius1 + radius2 < l || l == 0.0)
        return 0;
    // Measured from the centre nearer the origin.
    const bool secondIsBase =
        PointDistanceD(0.0, 0.0, centre2.x, centre2.y) < PointDistanceD(0.0, 0.0, centre1.x, centre1.y);
    const DPoint base = secondIsBase ? centre2 : centre1;
    const DPoint other = secondIsBase ? centre1 : centre2;
    const double baseRadius = secondIsBase ? radius2 : radius1;
    const double otherRadius = secondIsBase ? radius1 : radius2;
    const double theta = VectorAngleD(base.x, base.y, other.x, other.y);
    const double along = (l * l + baseRadius * baseRadius - otherRadius * otherRadius) / (2.0 * l);
    // One circle inside the other without touching: no crossing. Tangent circles may miss by
    // a rounding error and still touch once.
    const double acrossSquared = baseRadius * baseRadius - along * along;
    if (acrossSquared < -1e-9 * baseRadius * baseRadius)
        return 0;
    const double across = std::sqrt(std::max(0.0, acrossSquared));
    const DPoint v1 = Rotated({along, across}, theta);
    const DPoint v2 = Rotated({along, -across}, theta);
    p1 = {base.x + v1.x, base.y + v1.y};
    p2 = {base.x + v2.x, base.y + v2.y};
    return 2;
}

int IntersectArcCircle(DPoint circleCentre, double radius, IPoint arcCentre, IPoint arcStart, IPoint arcEnd,
                       int flag, DPoint& p1, DPoint& p2)
{
    DPoint crossings[2];
    if (!CircleCircleCrossings(circleCentre, radius, {double(arcCentre.x), double(arcCentre.y)},
                               Distance(arcCentre, arcStart), crossings[0], crossings[1]))
        return 0;
    const double startAngle = AngleOf(arcCentre, arcStart);
    const double endAngle = AngleOf(arcCentre, arcEnd);
    DPoint* outputs[2] = {&p1, &p2};
    int count = 0;
    for (const DPoint& crossing : crossings) {
        const double angle = VectorAngleD(arcCentre.x, arcCentre.y, crossing.x, crossing.y);
        if (AngleInArcRange(startAngle, endAngle, angle, flag))
            *outputs[count++] = crossing;
    }
    return count;
}
