/*
 * Computes crossings, distances, length changes and corner constructions for lines and segments.
 * Infinite lines are first reduced to (kind, m, k) and then meet in one shared crossing routine,
 * while segments are crossed by cross products and need no slopes. The distance functions mirror
 * the point over the line to find the foot of its perpendicular, and the corner construction meets
 * a shifted copy of AB with the bisector at B. The integer variants mostly compute in double and
 * convert at the end. A construction whose lines don't meet shows the user a message as well as
 * returning false.
 */
#include "geometry/Lines.h"

#include "geometry/GeoMath.h"
#include "geometry/LineEquations.h"
#include "geometry/PointTransform.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

// The crossing of two lines by their kinds; `parallelSlopes` decides when two sloped lines
// count as parallel.
template <typename ParallelTest>
int CrossLineEquations(double m1, double k1, int kind1, double m2, double k2, int kind2, double& x, double& y,
                       ParallelTest parallelSlopes)
{
    // Cleared first, so every code other than 1 leaves the point at 0, 0.
    x = 0.0;
    y = 0.0;
    // The two kinds become two decimal digits: sloped with vertical is 12, vertical with sloped
    // 21. A kind of 0 beside a valid one gives a value such as 10 or 2, which falls to the
    // default.
    const int pair = kind1 * 10 + kind2;
    switch (pair) {
    case 11:
        if (parallelSlopes(m1, m2))
            return 3;
        // From m1*x + k1 = m2*x + k2: y = x and y = -x + 4 give x = (4 - 0) / (1 + 1) = 2, y = 2.
        // The parallel test above must turn equal slopes away, or this divides by zero.
        x = (k2 - k1) / (m1 - m2);
        y = k1 + m1 * x;
        return 1;
    case 12:
        x = k2;
        y = k1 + m1 * k2;
        return 1;
    case 13:
        // The sloped line is solved for the x at which it reaches the horizontal's y: y = 2x + 1
        // and y = 5 give x = (5 - 1) / 2 = 2.
        x = (k2 - k1) / m1;
        y = k2;
        return 1;
    case 21:
        x = k1;
        y = k2 + m2 * k1;
        return 1;
    case 23:
        x = k1;
        y = k2;
        return 1;
    case 31:
        x = (k1 - k2) / m2;
        y = k1;
        return 1;
    case 32:
        x = k2;
        y = k1;
        return 1;
    // Two verticals or two horizontals report 3 whether they are apart or coincide; k1 and k2
    // aren't compared.
    case 22:
    case 33:
        return 3;
    default:
        return 0;
    }
}

} // namespace

int IntersectLineEquationsD(double m1, double k1, int kind1, double m2, double k2, int kind2, double& x,
                            double& y)
{
    // Only exactly equal slopes are parallel here, so nearly parallel lines still return 1 with a
    // point that may be very far away.
    return CrossLineEquations(m1, k1, kind1, m2, k2, kind2, x, y, [](double a, double b) { return a == b; });
}

int IntersectLineEquations(double m1, double k1, int kind1, double m2, double k2, int kind2, int32_t& x,
                           int32_t& y)
{
    double rx;
    double ry;
    // The wider tolerance keeps far crossings of nearly parallel lines out of the integers: slopes
    // 1.0 and 1.000005 give 3 here, but 1 in the double variant. The locals are needed because the
    // shared routine clears its outputs even when it fails.
    const int code = CrossLineEquations(m1, k1, kind1, m2, k2, kind2, rx, ry,
                                        [](double a, double b) { return std::fabs(a - b) < 0.00001; });
    if (code == 1) {
        x = RoundToInt(rx);
        y = RoundToInt(ry);
    }
    return code;
}

int IntersectLinesD(double xA, double yA, double xB, double yB, double xC, double yC, double xD, double yD,
                    double& x, double& y)
{
    double m1;
    double k1;
    double m2;
    double k2;
    const int kind1 = LineEquationD(xA, yA, xB, yB, m1, k1);
    const int kind2 = LineEquationD(xC, yC, xD, yD, m2, k2);
    return CrossLineEquations(m1, k1, kind1, m2, k2, kind2, x, y, [](double a, double b) { return a == b; });
}

int IntersectLines(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC, int32_t xD,
                   int32_t yD, int32_t& x, int32_t& y)
{
    double rx;
    double ry;
    const int code = IntersectLinesD(xA, yA, xB, yB, xC, yC, xD, yD, rx, ry);
    // Unlike IntersectLineEquations, this overwrites x and y with 0 when there is no crossing, and
    // converts by TruncateToInt instead of rounding.
    x = code == 1 ? TruncateToInt(rx) : 0;
    y = code == 1 ? TruncateToInt(ry) : 0;
    return code;
}

int SegmentIntersectionD(double xA, double yA, double xB, double yB, double xC, double yC, double xD,
                         double yD, double& x, double& y)
{
    x = 0.0;
    y = 0.0;
    // Box rejection first: most segment pairs of a drawing are far apart.
    const double ax = xB - xA;
    const double bx = xC - xD;
    const double xLow = ax < 0.0 ? xB : xA;
    const double xHigh = ax < 0.0 ? xA : xB;
    // The sign of bx tells which of C and D is the left end, so two comparisons settle the x
    // ranges. They are strict: boxes that just touch go on to the exact test.
    if (bx > 0.0) {
        if (xD > xHigh || xC < xLow)
            return 0;
    } else if (xC > xHigh || xD < xLow) {
        return 0;
    }
    const double ay = yB - yA;
    const double by = yC - yD;
    const double yLow = ay < 0.0 ? yB : yA;
    const double yHigh = ay < 0.0 ? yA : yB;
    if (by > 0.0) {
        if (yD > yHigh || yC < yLow)
            return 0;
    } else if (yC > yHigh || yD < yLow) {
        return 0;
    }

    const double cx = xA - xC;
    const double cy = yA - yC;
    // Solves A + t*(B - A) = C + s*(D - C) by Cramer's rule, with t = d / f and s = e / f. For A
    // (0, 0), B (4, 4), C (0, 4), D (4, 0), f is -32 and both d and e are -16, so t = s = 0.5 and
    // the point is (2, 2).
    const double f = ay * bx - ax * by;
    const double d = by * cx - bx * cy;
    // Checks 0 <= t <= 1 without dividing, by comparing d with 0 and f in the order f's sign
    // demands. The ends count as hits. When f is 0 the else branch lets only d == 0 through.
    if (f > 0.0) {
        if (d < 0.0 || d > f)
            return 0;
    } else if (d > 0.0 || d < f) {
        return 0;
    }
    const double e = ax * cy - ay * cx;
    if (f > 0.0) {
        if (e < 0.0 || e > f)
            return 0;
    } else if (e > 0.0 || e < f) {
        return 0;
    }
    // Here d and e are 0 too, so the segments are collinear and their boxes meet. A segment of
    // zero length always has f = 0, so touching one yields 2 and not 1. The test must come before
    // the divisions below.
    if (f == 0.0)
        return 2;
    x = xA + ax * d / f;
    y = yA + ay * d / f;
    return 1;
}

int SegmentIntersection(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC, int32_t xD,
                        int32_t yD, int32_t& x, int32_t& y)
{
    double rx;
    double ry;
    const int code = SegmentIntersectionD(xA, yA, xB, yB, xC, yC, xD, yD, rx, ry);
    // Code 2 gives 0, 0 as well, since an overlap has no single point to report; check the code
    // before using the point.
    x = code == 1 ? TruncateToInt(rx) : 0;
    y = code == 1 ? TruncateToInt(ry) : 0;
    return code;
}

double DistancePointToLineD(double xP, double yP, double xA, double yA, double xB, double yB)
{
    double xQ = xP;
    double yQ = yP;
    // P and its mirror image Q span the perpendicular to AB, so the line PQ crosses AB at the foot
    // of P. Q equals P when P is on the line, and also when A equals B, because MirrorPointD then
    // leaves P alone; both give 0.
    MirrorPointD(xQ, yQ, xA, yA, xB, yB);
    if (xQ == xP && yQ == yP)
        return 0.0;
    double xF;
    double yF;
    // When rounding leaves no crossing, half the way to the mirror image stands in for the
    // distance to the foot.
    if (IntersectLinesD(xA, yA, xB, yB, xP, yP, xQ, yQ, xF, yF) != 1)
        return PointDistanceD(xP, yP, xQ, yQ) / 2.0;
    return PointDistanceD(xP, yP, xF, yF);
}

bool IsPointOnSegmentD(double xP, double yP, double xA, double yA, double xB, double yB)
{
    // The way from A to B by P is longer than AB by at least twice P's distance past the
    // nearer end along AB, and by at most that plus twice P's distance from the line: where
    // these bounds keep a unit clear of the 10 units either way, they answer without the three
    // lengths. Within a billion units the roundings of the bounds and of the lengths stay far
    // below that unit.
    constexpr double Reach = 1.0e9;
    // A NaN or infinite coordinate fails this comparison and so takes the measured path at the
    // end.
    const auto within = [](double v) { return std::fabs(v) <= Reach; };
    if (within(xP) && within(yP) && within(xA) && within(yA) && within(xB) && within(yB)) {
        const double ux = xB - xA, uy = yB - yA;
        const double squared = ux * ux + uy * uy;
        // Shorter segments skip the bounds, which divide by the length, and are decided by the
        // three distances.
        if (squared >= 1.0) {
            const double length = std::sqrt(squared);
            const double vx = xP - xA, vy = yP - yA;
            // With A (0, 0) and B (100, 0), P (50, 3) has past 0 and off 3, and 6 < 9 answers
            // true; P (108, 0) has past 8, and 16 > 11 answers false. P (105, 0) gives 10, between
            // the two limits, so the lengths are measured: 105 + 5 - 100 = 10, which is not below
            // 10.
            const double along = (vx * ux + vy * uy) / length;
            const double past = std::max({-along, along - length, 0.0});
            const double off = std::fabs(vx * uy - vy * ux) / length;
            if (2.0 * (past + off) < 9.0)
                return true;
            if (2.0 * past > 11.0)
                return false;
        }
    }
    const double excess =
        PointDistanceD(xP, yP, xA, yA) + PointDistanceD(xP, yP, xB, yB) - PointDistanceD(xA, yA, xB, yB);
    // The tolerance is on the detour, not on the offset: at the middle of a 100-unit segment, P
    // passes up to about 22.9 units off the line. DistancePointToSegmentD therefore hands in the
    // foot, or a P that mirroring left in place.
    return std::fabs(excess) < 10.0;
}

double DistancePointToSegmentD(double xP, double yP, double xA, double yA, double xB, double yB)
{
    // The nearer end is measured only where it is the answer: most points of a clearance test
    // have their foot on the edge.
    const auto toEnds = [&] { return std::min(PointDistanceD(xP, yP, xA, yA), PointDistanceD(xP, yP, xB, yB)); };
    double xQ = xP;
    double yQ = yP;
    MirrorPointD(xQ, yQ, xA, yA, xB, yB);
    if (xQ == xP && yQ == yP)
        return IsPointOnSegmentD(xP, yP, xA, yA, xB, yB) ? 0.0 : toEnds();
    double xF;
    double yF;
    // The foot may lie just under 5 units past an end and still count as on the segment. With A
    // (0, 0), B (100, 0) and P (103, 4), the detour of the foot is 6, so the result is the
    // perpendicular distance 4.
    if (IntersectLinesD(xA, yA, xB, yB, xP, yP, xQ, yQ, xF, yF) == 1 &&
        IsPointOnSegmentD(xF, yF, xA, yA, xB, yB))
        return PointDistanceD(xP, yP, xF, yF);
    return toEnds();
}

double SegmentDistance(double xA, double yA, double xB, double yB, double xC, double yC, double xD, double yD)
{
    double x;
    double y;
    // Only a proper crossing is cut short. For segments that don't cross, the smallest distance is
    // reached at one of the four ends, and collinear overlaps (code 2) are left to those same end
    // tests.
    if (SegmentIntersectionD(xA, yA, xB, yB, xC, yC, xD, yD, x, y) == 1)
        return 0.0;
    return std::min(
        {DistancePointToSegmentD(xA, yA, xC, yC, xD, yD), DistancePointToSegmentD(xB, yB, xC, yC, xD, yD),
         DistancePointToSegmentD(xC, yC, xA, yA, xB, yB), DistancePointToSegmentD(xD, yD, xA, yA, xB, yB)});
}

bool ExtendSegmentD(double xA, double yA, double& xP, double& yP, double x)
{
    return ExtendSegmentOfLengthD(xA, yA, xP, yP, PointDistanceD(xA, yA, xP, yP), x);
}

bool ExtendSegmentOfLengthD(double xA, double yA, double& xP, double& yP, double length, double x)
{
    // The first test guards the division below. A sum of exactly 0 is accepted and puts P on A.
    if (length == 0.0 || length + x < 0.0)
        return false;
    const double ratio = (length + x) / length;
    // The offset from A is rounded, not the sum, so a fractional A keeps its fraction. From A (0,
    // 0), P (3, 4) has length 5; x = 5 gives ratio 2 and P (6, 8).
    xP = xA + RoundToInt((xP - xA) * ratio);
    yP = yA + RoundToInt((yP - yA) * ratio);
    return true;
}

bool ExtendSegment(int32_t xA, int32_t yA, int32_t& xP, int32_t& yP, double x)
{
    double px = xP;
    double py = yP;
    if (!ExtendSegmentD(xA, yA, px, py, x))
        return false;
    xP = TruncateToInt(px);
    yP = TruncateToInt(py);
    return true;
}

void SetSegmentLength(int32_t xA, int32_t yA, int32_t& xP, int32_t& yP, double x)
{
    const double length = PointDistance(xA, yA, xP, yP);
    if (length == 0.0)
        return;
    // The casts come before the subtraction because the difference of two int32_t values can
    // overflow. A negative x puts P on the opposite side of A.
    xP = TruncateToInt(static_cast<double>(xA) + RoundToInt((static_cast<double>(xP) - xA) * x / length));
    yP = TruncateToInt(static_cast<double>(yA) + RoundToInt((static_cast<double>(yP) - yA) * x / length));
}

void SetSegmentLengthD(double xA, double yA, double& xP, double& yP, double x)
{
    const double length = PointDistanceD(xA, yA, xP, yP);
    if (length == 0.0)
        return;
    // No rounding here, unlike ExtendSegmentD: P (3, 4) seen from A (0, 0) with x = 1 becomes
    // (0.6, 0.8).
    xP = xA + (xP - xA) * x / length;
    yP = yA + (yP - yA) * x / length;
}

namespace {

void ShowConstructionError()
{
    plat::ui::ShowMessage("Erreur", plat::ui::Buttons::Ok);
}

// A far point on the bisector: far enough that the truncation of its rotation does not turn
// the line noticeably.
constexpr double kBisectorReach = 1000000.0;

} // namespace

int BisectorLineEquation(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC, double& m,
                         double& k)
{
    // Averages the directions of the two arms at B. If the angles are counted a full turn apart,
    // the mean shifts by half a turn, which still describes the same infinite line.
    const double mean = (VectorAngle(xB, yB, xA, yA) + VectorAngle(xB, yB, xC, yC)) / 2.0;
    int32_t x;
    int32_t y;
    RotatePoint(xB, yB, TruncateToInt(xB + kBisectorReach), yB, mean, x, y);
    return LineEquationD(xB, yB, x, y, m, k);
}

int BisectorLineEquationD(double xA, double yA, double xB, double yB, double xC, double yC, double& m,
                          double& k)
{
    const double mean = (VectorAngleD(xB, yB, xA, yA) + VectorAngleD(xB, yB, xC, yC)) / 2.0;
    double x;
    double y;
    // RotatePointD truncates its result even in double, so this variant depends on the long reach
    // as well.
    RotatePointD(xB, yB, xB + kBisectorReach, yB, mean, x, y);
    return LineEquationD(xB, yB, x, y, m, k);
}

bool ConstructArcControlPoint(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t xC, int32_t yC,
                              int32_t& xX, int32_t& yX, int32_t& xY, int32_t& yY, double g, double h)
{
    if (xA == xB && yA == yB && xB == xC && yB == yC)
        return false;
    // With A on B there is no edge to shift, so X is placed directly: h from A towards C, turned
    // by g. For A (0, 0), C (10, 0), h = 4 and g = 0, X is (4, 0) and Y is (-4, 0).
    if (xA == xB && yA == yB) {
        int32_t x = xC;
        int32_t y = yC;
        SetSegmentLength(xA, yA, x, y, h);
        RotatePoint(xA, yA, x, y, g, xX, yX);
        ReflectThroughPoint(xX, yX, xA, yA, xY, yY);
        return true;
    }
    // Both helper points are offset by the same vector: h along A to B, turned by g. At B the
    // segment runs backwards, hence the extra half turn. Their line is thus AB shifted sideways,
    // apart from truncation. With A (0, 0), B (10, 0), C (10, 10), h = 4 and g a quarter turn, it
    // is y = 4; the bisector y = 10 - x meets it at X (6, 4), and Y is (14, -4).
    int32_t x1 = xB;
    int32_t y1 = yB;
    SetSegmentLength(xA, yA, x1, y1, h);
    RotatePoint(xA, yA, x1, y1, g, x1, y1);
    int32_t x2 = xA;
    int32_t y2 = yA;
    SetSegmentLength(xB, yB, x2, y2, h);
    RotatePoint(xB, yB, x2, y2, g + Pi, x2, y2);

    double m1;
    double k1;
    double m2;
    double k2;
    const int kind1 = LineEquation(x1, y1, x2, y2, m1, k1);
    const int kind2 = BisectorLineEquation(xA, yA, xB, yB, xC, yC, m2, k2);
    int32_t x = 0;
    int32_t y = 0;
    if (IntersectLineEquations(m1, k1, kind1, m2, k2, kind2, x, y) != 1) {
        ShowConstructionError();
        return false;
    }
    xX = x;
    yX = y;
    ReflectThroughPoint(x, y, xB, yB, xY, yY);
    return true;
}

bool ConstructArcControlPointD(double xA, double yA, double xB, double yB, double xC, double yC, double& xX,
                               double& yX, double& xY, double& yY, double g, double h)
{
    if (xA == xB && yA == yB && xB == xC && yB == yC)
        return false;
    if (xA == xB && yA == yB) {
        double x = xC;
        double y = yC;
        SetSegmentLengthD(xA, yA, x, y, h);
        RotatePointD(xA, yA, x, y, g, xX, yX);
        ReflectThroughPointD(xX, yX, xA, yA, xY, yY);
        return true;
    }
    double x1 = xB;
    double y1 = yB;
    SetSegmentLengthD(xA, yA, x1, y1, h);
    RotatePointD(xA, yA, x1, y1, g, x1, y1);
    double x2 = xA;
    double y2 = yA;
    SetSegmentLengthD(xB, yB, x2, y2, h);
    RotatePointD(xB, yB, x2, y2, g + Pi, x2, y2);

    double m2;
    double k2;
    const int kind2 = BisectorLineEquationD(xA, yA, xB, yB, xC, yC, m2, k2);
    double x;
    double y;
    // MeetConstructionLineD has already shown the message when it fails, so it must not be shown
    // again here.
    if (!MeetConstructionLineD(x1, y1, x2, y2, m2, k2, kind2, x, y))
        return false;
    xX = x;
    yX = y;
    ReflectThroughPointD(x, y, xB, yB, xY, yY);
    return true;
}

bool MeetConstructionLineD(double x1, double y1, double x2, double y2, double m, double k, int kind, double& x,
                           double& y)
{
    double m1;
    double k1;
    const int kind1 = LineEquationD(x1, y1, x2, y2, m1, k1);
    // The crossing routine clears its outputs on failure; this local pair keeps the caller's x and
    // y untouched.
    double met[2];
    if (IntersectLineEquationsD(m1, k1, kind1, m, k, kind, met[0], met[1]) != 1) {
        ShowConstructionError();
        return false;
    }
    x = met[0];
    y = met[1];
    return true;
}

bool PerpendicularPoint(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int flag, int32_t& x, int32_t& y)
{
    if (xA == xB && yA == yB)
        return false;
    constexpr double reach = 1000.0;
    double m;
    double k;
    double xP;
    double yP;
    // Any point of the perpendicular serves at first, as its side is checked below. Kind 2, a
    // vertical perpendicular, lands in the default; kind 0 can't occur because A differs from B.
    // For A (0, 0) and B (10, 0), P is (10, 1000), and (10, -1000) if the other side is wanted.
    switch (PerpendicularLineEquationD(xA, yA, xB, yB, xB, yB, m, k)) {
    case 1:
        xP = xB + reach;
        yP = m * xP + k;
        break;
    case 3:
        xP = xB + reach;
        yP = k;
        break;
    default:
        xP = xB;
        yP = yB + reach;
        break;
    }
    const int wanted = flag == 1 ? 1 : -1;
    if (TurnSignD(xA, yA, xB, yB, xP, yP) != wanted) {
        // P lies on the other side: take the point as far beyond B.
        double xQ = xB;
        double yQ = yB;
        ExtendSegmentD(xP, yP, xQ, yQ, reach);
        xP = xQ;
        yP = yQ;
    }
    x = TruncateToInt(xP);
    y = TruncateToInt(yP);
    return true;
}
