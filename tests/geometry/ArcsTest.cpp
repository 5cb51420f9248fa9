#include "geometry/Arcs.h"
#include "geometry/ArcMeasures.h"

#include "CurveTestSupport.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using curvetest::Distance;
using curvetest::PointIs;
using curvetest::PointNear;

namespace {

constexpr IPoint kOrigin{0, 0};
constexpr IPoint kEast{10000, 0};
constexpr IPoint kNorth{0, 10000};
constexpr IPoint kWest{-10000, 0};

} // namespace

TEST(ArcDirection, ReversesOnlyOneToZero)
{
    EXPECT_EQ(ReverseArcDirection(1), 0);
    EXPECT_EQ(ReverseArcDirection(0), 1);
    EXPECT_EQ(ReverseArcDirection(7), 1);
}

TEST(ArcFlat, EndsCloseTogetherOrChordTinyAgainstTheRadius)
{
    EXPECT_TRUE(IsFlatArc(kOrigin, kEast, {10003, 4}));
    EXPECT_TRUE(IsFlatArc(kOrigin, kEast, {9999, 99})); // chord 99.005 < 9999.5 / 100
    EXPECT_FALSE(IsFlatArc(kOrigin, kEast, {9990, 460}));
    EXPECT_FALSE(IsFlatArc(kOrigin, kEast, kNorth));
}

TEST(ArcLength, FollowsTheDirectionAndMakesAFullTurnForEqualEnds)
{
    EXPECT_DOUBLE_EQ(ArcLength(kEast, kOrigin, kNorth, 0), 10000 * Pi / 2);
    EXPECT_DOUBLE_EQ(ArcLength(kEast, kOrigin, kNorth, 1), 10000 * 3 * Pi / 2);
    EXPECT_DOUBLE_EQ(ArcLength(kEast, kOrigin, kNorth, 5), 10000 * Pi / 2);
    EXPECT_DOUBLE_EQ(ArcLength(kEast, kOrigin, kEast, 0), 10000 * TwoPi);
    EXPECT_DOUBLE_EQ(ArcLength(kEast, kOrigin, kEast, 1), 10000 * TwoPi);
}

TEST(ArcAngleRange, ByDirectionAndWrap)
{
    struct Case {
        double a, b, x;
        int flag;
        bool expected;
    } cases[] = {
        {1, 2, 1.5, 0, true},   {1, 2, 1, 0, true},   {1, 2, 2.5, 0, false}, // counter-clockwise
        {5, 1, 6, 0, true},     {5, 1, 0.5, 0, true}, {5, 1, 3, 0, false},   // across zero
        {2, 1, 1.5, 1, true},   {2, 1, 3, 1, false},                         // clockwise
        {1, 5, 0.5, 1, true},   {1, 5, 5.5, 1, true}, {1, 5, 3, 1, false},   // clockwise across zero
        {1, 5, -0.5, 1, false},                                              // below zero
        {1, 2, 1.5, 2, false},                                               // not an arc flag
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngleInArcRange(c.a, c.b, c.x, c.flag), c.expected)
            << c.a << " " << c.b << " " << c.x << " " << c.flag;
}

TEST(ArcAngles, OrderTheAnglesByDirection)
{
    double low = 0.0;
    double high = 0.0;
    EXPECT_DOUBLE_EQ(ArcAnglesD({0, 0}, {2, 0}, {0, 1}, 0, low, high), 2.0);
    EXPECT_DOUBLE_EQ(low, 0.0);
    EXPECT_DOUBLE_EQ(high, Pi / 2);
    ArcAnglesD({0, 0}, {2, 0}, {0, 1}, 1, low, high);
    EXPECT_DOUBLE_EQ(low, Pi / 2);
    EXPECT_DOUBLE_EQ(high, TwoPi);
}

TEST(ArcToPoints, StepsAHalfCircleAndClosesOnTheEndAngle)
{
    // pi / 0.1 = 31.4: 32 stepped points, then the end.
    PointList ccw{{1, 1}};
    EXPECT_EQ(ArcToPoints(kOrigin, kEast, kWest, 0, 10, ccw), 33);
    ASSERT_EQ(ccw.size(), 33u);
    EXPECT_TRUE(PointIs(ccw[0], 10000, 0));
    EXPECT_TRUE(PointIs(ccw[1], 9950, 998));
    EXPECT_TRUE(PointIs(ccw[31], -9991, 416)); // 3.1 rad
    EXPECT_TRUE(PointIs(ccw[32], -10000, 0));

    PointList cw;
    EXPECT_EQ(ArcToPoints(kOrigin, kEast, kWest, 1, 10, cw), 33);
    EXPECT_TRUE(PointIs(cw[1], 9950, -998));
    EXPECT_TRUE(PointIs(cw[32], -10000, 0));
}

TEST(ArcToPoints, EndsOnTheCircleNotOnTheStoredEnd)
{
    PointList points;
    ArcToPoints(kOrigin, {10000, 0}, {0, 5000}, 0, 10, points);
    EXPECT_TRUE(PointIs(points.back(), 0, 5000));
    // The radius comes from the end, the start only gives the angle.
    EXPECT_TRUE(PointIs(points.front(), 5000, 0));
}

TEST(ArcToPoints, FlatArcIsItsTwoEnds)
{
    PointList same;
    EXPECT_EQ(ArcToPoints(kOrigin, kEast, kEast, 0, 10, same), 2);
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0], kEast);
    EXPECT_EQ(same[1], kEast);

    PointList close;
    EXPECT_EQ(ArcToPoints(kOrigin, kEast, {10002, 3}, 1, 10, close), 2);
    EXPECT_TRUE(PointIs(close[1], 10002, 3));
}

// The measured forms are used by the bounds and the flattening of paths; they must give what
// the plain functions give, to the bit.
TEST(ArcMeasures, AgreeWithThePlainFunctions)
{
    struct Case {
        IPoint centre, start, end;
    };
    std::vector<Case> cases = {
        {kOrigin, kEast, kNorth},          // quarter
        {kOrigin, kEast, kWest},           // half
        {kOrigin, kEast, kEast},           // ends equal
        {kOrigin, kEast, {10002, 3}},      // ends close
        {kOrigin, kEast, {9999, 90}},      // chord below a hundredth of the radius
        {{100, -200}, {600, -200}, {100, 299}}, // unequal radii
        {kOrigin, kOrigin, kNorth},        // start on the centre
        {{5, 5}, {7, 6}, {6, 8}},          // tiny radius
    };
    std::mt19937 random(69);
    std::uniform_int_distribution<int32_t> coordinate(-30000, 30000);
    for (int i = 0; i < 200; ++i)
        cases.push_back({{coordinate(random), coordinate(random)},
                         {coordinate(random), coordinate(random)},
                         {coordinate(random), coordinate(random)}});
    for (const Case& c : cases) {
        const ArcMeasures m = MeasureArc(c.centre, c.start, c.end);
        EXPECT_EQ(m.flat, IsFlatArc(c.centre, c.start, c.end));
        for (int flag : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "centre " << c.centre.x << "," << c.centre.y << " start "
                                            << c.start.x << "," << c.start.y << " end " << c.end.x << ","
                                            << c.end.y << " flag " << flag);
            EXPECT_EQ(ArcLength(m, flag), ArcLength(c.start, c.centre, c.end, flag));
            for (double k : {10.0, 37.0, 0.0}) {
                PointList plain{kWest}, measured{kNorth};
                EXPECT_EQ(ArcToPoints(m, c.centre, c.start, c.end, flag, k, measured),
                          ArcToPoints(c.centre, c.start, c.end, flag, k, plain));
                EXPECT_EQ(measured, plain);
            }
        }
    }
}

// The samples of an arc are the circle's points at their angles, each coordinate rounded to
// the nearest whole unit, however the sampling works them out: over many steps, large radii
// and centres far out, and both ways round.
TEST(ArcSamples, AreTheRoundedCirclePointsAtTheirAngles)
{
    auto onCircle = [](IPoint centre, double radius, double angle) {
        return IPoint{centre.x + RoundToInt(std::cos(angle) * radius), centre.y + RoundToInt(std::sin(angle) * radius)};
    };
    std::mt19937 random(6969);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int arcs = 0;
    for (int i = 0; i < 3000; ++i) {
        const double radius = std::pow(10.0, 1.0 + 7.0 * unit(random));
        const IPoint centre{static_cast<int32_t>((unit(random) - 0.5) * 2e9 * (i % 3 == 0 ? 0.5 : 1e-3)),
                            static_cast<int32_t>((unit(random) - 0.5) * 2e9 * (i % 3 == 0 ? 0.5 : 1e-3))};
        const double from = TwoPi * unit(random), to = TwoPi * unit(random);
        const IPoint start = onCircle(centre, radius, from), end = onCircle(centre, radius, to);
        const int flag = i % 2;
        const double k = i % 5 == 0 ? 1000.0 : 10.0 + 200.0 * unit(random);
        if (IsFlatArc(centre, start, end))
            continue;
        ++arcs;
        SCOPED_TRACE(testing::Message() << "arc " << i << " radius " << radius << " k " << k);
        // As the header tells: every 1/k radian from S's angle towards E's at radius |CE|, then
        // the point at E's angle.
        const double r = PointDistance(centre.x, centre.y, end.x, end.y);
        double a = VectorAngle(centre.x, centre.y, start.x, start.y);
        double b = VectorAngle(centre.x, centre.y, end.x, end.y);
        PointList expected;
        if (flag == 1) {
            while (b >= a)
                a += TwoPi;
            for (; a > b; a -= 1.0 / k)
                expected.push_back(onCircle(centre, r, a));
        } else {
            while (b <= a)
                b += TwoPi;
            for (; a < b; a += 1.0 / k)
                expected.push_back(onCircle(centre, r, a));
        }
        expected.push_back(onCircle(centre, r, b));
        PointList sampled;
        ArcToPoints(centre, start, end, flag, k, sampled);
        ASSERT_EQ(sampled, expected);

        // Through three points: n points evenly spaced from P1 to P3.
        const IPoint middle = onCircle(centre, radius, flag == 1 ? from - 0.3 : from + 0.3);
        IPoint centre3;
        if (!CircleCenterTruncated(start, middle, end, centre3))
            continue;
        const int n = 2 + i % 300;
        const double r3 = PointDistance(centre3.x, centre3.y, start.x, start.y);
        double a1 = VectorAngle(centre3.x, centre3.y, start.x, start.y);
        double a3 = VectorAngle(centre3.x, centre3.y, end.x, end.y);
        double step;
        if (IsClockwiseTurn(start.x, start.y, middle.x, middle.y, end.x, end.y)) {
            while (a3 >= a1)
                a1 += TwoPi;
            step = -(a1 - a3) / (n - 1);
        } else {
            while (a3 <= a1)
                a3 += TwoPi;
            step = (a3 - a1) / (n - 1);
        }
        PointList through, expectedThrough;
        for (int j = 0; j < n; ++j)
            expectedThrough.push_back(onCircle(centre3, r3, a1 + step * j));
        ArcThrough3PointsToPoints(start, middle, end, through, n);
        ASSERT_EQ(through, expectedThrough);
    }
    EXPECT_GT(arcs, 2500);
}

// The points through three points are those at the ends' measured angles however the sweep is
// had: sweeps within a trace of nothing (both sides of the turn the products are trusted
// from), of a half turn and of a whole turn, both ways round, with the few points of a round
// join and more than a stepped run holds.
TEST(ArcThrough3Points, AreTheRoundedCirclePointsAtTheMeasuredAngles)
{
    auto onCircle = [](IPoint centre, double radius, double angle) {
        return IPoint{centre.x + RoundToInt(std::cos(angle) * radius),
                      centre.y + RoundToInt(std::sin(angle) * radius)};
    };
    auto byAngles = [&](IPoint p1, IPoint p2, IPoint p3, int n) {
        IPoint centre;
        if (!CircleCenterTruncated(p1, p2, p3, centre))
            return PointList{p1, p3};
        const double r = PointDistance(centre.x, centre.y, p1.x, p1.y);
        double a1 = VectorAngle(centre.x, centre.y, p1.x, p1.y);
        double a3 = VectorAngle(centre.x, centre.y, p3.x, p3.y);
        double step = 0.0;
        if (IsClockwiseTurn(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y)) {
            while (a3 >= a1)
                a1 += TwoPi;
            step = n > 1 ? -(a1 - a3) / (n - 1) : 0.0;
        } else {
            while (a3 <= a1)
                a3 += TwoPi;
            step = n > 1 ? (a3 - a1) / (n - 1) : 0.0;
        }
        PointList points;
        for (int j = 0; j < n; ++j)
            points.push_back(onCircle(centre, r, a1 + step * j));
        return points;
    };
    const double sweeps[] = {2e-6, 1.2e-6,    1e-6,         8e-7,         1e-4,        Pi - 1e-9,
                             Pi,   Pi + 1e-7, TwoPi - 1e-3, TwoPi - 1e-6, TwoPi - 1e-8};
    const int counts[] = {1, 2, 15, 64, 65, 200};
    std::mt19937 random(6902);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int compared = 0;
    for (int i = 0; i < 6000; ++i) {
        const double radius = std::pow(10.0, 0.7 + 6.3 * unit(random));
        const double reach = i % 4 == 0 ? 4e7 : 2e4;
        const IPoint centre{static_cast<int32_t>((unit(random) - 0.5) * reach),
                            static_cast<int32_t>((unit(random) - 0.5) * reach)};
        const double from = i % 7 == 0 ? HalfPi * (i % 4) : TwoPi * unit(random);
        const double sweep = i % 3 == 0 ? TwoPi * unit(random) : sweeps[i % 11];
        const double sense = i % 2 == 0 ? 1.0 : -1.0;
        const IPoint p1 = onCircle(centre, radius, from);
        const IPoint p2 = onCircle(centre, radius, from + sense * sweep / 2.0);
        const IPoint p3 = onCircle(centre, radius * (i % 5 == 0 ? 1.01 : 1.0), from + sense * sweep);
        const int n = counts[i % 6];
        SCOPED_TRACE(testing::Message() << "arc " << i << " radius " << radius << " n " << n);
        PointList points;
        ArcThrough3PointsToPoints(p1, p2, p3, points, n);
        ASSERT_EQ(points, byAngles(p1, p2, p3, n));
        compared += points.size() > 2 ? 1 : 0;
    }
    EXPECT_GT(compared, 3000);
    // Half circles of odd radius stepped by a twelfth or a sixth of a turn pass through points
    // whose coordinates lie within a trace of half a unit, where the turned ones round either
    // way; the others lie on whole units.
    for (const int32_t radius : {1, 3, 5, 7, 99, 1001, 4095, 10001, 65537, 999999, 16777215}) {
        for (const int n : {3, 4, 7, 13, 15, 25}) {
            for (const int32_t side : {1, -1}) {
                const IPoint centre{1000 * side, -77};
                const IPoint p1{centre.x + radius * side, centre.y};
                const IPoint p2{centre.x, centre.y + radius};
                const IPoint p3{centre.x - radius * side, centre.y};
                SCOPED_TRACE(testing::Message() << "radius " << radius << " n " << n << " side " << side);
                PointList points;
                ArcThrough3PointsToPoints(p1, p2, p3, points, n);
                ASSERT_EQ(points, byAngles(p1, p2, p3, n));
            }
        }
    }
}

TEST(ArcMeasures, SampledArcWithMeetingEndsRunsTheLongWayRound)
{
    // Ends 2 units apart, counter-clockwise from just above to just below the east point: a
    // whole turn, sampled at 10 steps a radian, all on the circle.
    PointList points;
    const IPoint start{10000, 1}, end{10000, -1};
    const int count = SampleMeasuredArc(MeasureArc(kOrigin, start, end), kOrigin, start, end, 0, 10, points);
    EXPECT_EQ(count, static_cast<int>(points.size()));
    EXPECT_EQ(count, 64);
    for (const IPoint& p : points)
        EXPECT_NEAR(Distance(kOrigin, p), 10000.0, 1.0);
    // The other way it is a sliver: its two ends.
    points.clear();
    EXPECT_EQ(SampleMeasuredArc(MeasureArc(kOrigin, start, end), kOrigin, start, end, 1, 10, points), 2);
    EXPECT_EQ(points, (PointList{start, end}));
}

TEST(ArcCenterToPoints, SpacesPointsThroughTheMiddle)
{
    PointList points{{7, 7}};
    ArcCenterToPoints(kOrigin, kEast, kNorth, 0, points, 3);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(PointIs(points[1], 10000, 0));
    EXPECT_TRUE(PointIs(points[2], 7071, 7071));
    EXPECT_TRUE(PointIs(points[3], 0, 10000));
}

TEST(ArcCenterToPoints, FlatArcRepeatsTheStart)
{
    PointList points;
    ArcCenterToPoints(kOrigin, kEast, {10001, 2}, 0, points, 4);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], kEast);
    EXPECT_EQ(points[2], kEast);
    EXPECT_TRUE(PointIs(points[3], 10001, 2));
}

// The middle point is worked out from the ends' directions where that gives the same units as
// the angles do; every arc here, the hard ones included (sweeps near a half and a whole turn,
// chords near the flat limit, whole-unit radii, far centres), must come out as by the angles.
TEST(ArcCenterToPoints, IsTheArcThroughTheMiddleOfTheSweepByTheAngles)
{
    auto byAngles = [](IPoint centre, IPoint start, IPoint end, int flag, int n) {
        PointList points;
        const double radius = PointDistance(centre.x, centre.y, end.x, end.y);
        if (PointsNear(start.x, start.y, end.x, end.y, 5) ||
            PointDistance(start.x, start.y, end.x, end.y) < radius / 100.0) {
            points.insert(points.end(), static_cast<size_t>(n - 1), start);
            points.push_back(end);
            return points;
        }
        double a = VectorAngle(centre.x, centre.y, start.x, start.y);
        double b = VectorAngle(centre.x, centre.y, end.x, end.y);
        if (flag != 0) {
            while (a <= b)
                a += TwoPi;
        } else {
            while (b <= a)
                b += TwoPi;
        }
        IPoint mid;
        RotatePoint(centre.x, centre.y, centre.x + TruncateToInt(radius), centre.y, (a + b) / 2.0, mid.x,
                    mid.y);
        ArcThrough3PointsToPoints(start, mid, end, points, n);
        return points;
    };
    std::mt19937 random(2469);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const double radius = i % 7 == 0 ? std::round(std::pow(10.0, 1.0 + 4.0 * unit(random)))
                                         : std::pow(10.0, 0.5 + 6.5 * unit(random));
        const double reach = i % 4 == 0 ? 3e7 : 1e5;
        const IPoint centre{static_cast<int32_t>((unit(random) - 0.5) * reach),
                            static_cast<int32_t>((unit(random) - 0.5) * reach)};
        const double from = i % 9 == 0 ? Pi / 2.0 * (i % 4) : TwoPi * unit(random);
        // Sweeps anywhere, near a half turn, near a whole turn, and near the flat limit.
        double sweep = TwoPi * unit(random);
        if (i % 5 == 1)
            sweep = Pi + (unit(random) - 0.5) * 4e-3;
        else if (i % 5 == 2)
            sweep = (unit(random) < 0.5 ? 0.0 : TwoPi) + (unit(random) - 0.5) * 4e-2;
        const int flag = i % 2;
        const double to = flag == 1 ? from - sweep : from + sweep;
        const double endRadius = i % 3 == 0 ? radius : radius * (1.0 + (unit(random) - 0.5) * 0.02);
        IPoint start{centre.x + RoundToInt(std::cos(from) * radius),
                     centre.y + RoundToInt(std::sin(from) * radius)};
        IPoint end{centre.x + RoundToInt(std::cos(to) * endRadius),
                   centre.y + RoundToInt(std::sin(to) * endRadius)};
        if (i % 11 == 0) {
            // Ends mirrored about an axis through the centre: the middle lies on the axis, at a
            // whole unit across it, where the angles' rounding decides the unit along it.
            const int32_t along = RoundToInt(std::fabs(std::cos(from)) * radius);
            const int32_t across = RoundToInt(std::fabs(std::sin(from)) * radius);
            const int axis = i % 4;
            const int32_t sign = axis < 2 ? 1 : -1;
            if (axis % 2 == 0) {
                start = {centre.x + sign * along, centre.y - across};
                end = {centre.x + sign * along, centre.y + across};
            } else {
                start = {centre.x + across, centre.y + sign * along};
                end = {centre.x - across, centre.y + sign * along};
            }
        }
        const int n = i % 3 == 0 ? 15 : 2 + i % 40;
        SCOPED_TRACE(testing::Message() << "arc " << i);
        PointList points;
        ArcCenterToPoints(centre, start, end, flag, points, n);
        ASSERT_EQ(points, byAngles(centre, start, end, flag, n));
    }
}

// The contour's round joins take the arc's points into an array and never its end: they must be
// the list's points, the end left out, for flat arcs, few points and any sweep and size.
TEST(ArcCenterToPoints, WithoutEndAreTheListsPointsButTheLast)
{
    auto check = [](IPoint centre, IPoint start, IPoint end, int flag, int n) {
        PointList list;
        ArcCenterToPoints(centre, start, end, flag, list, n);
        IPoint points[64];
        const int count = ArcCenterToPointsWithoutEnd(centre, start, end, flag, n, points);
        if (list.empty())
            list.push_back({});
        list.pop_back();
        return PointList(points, points + count) == list;
    };
    const struct {
        IPoint centre, start, end;
        int flag, n;
    } cases[] = {
        {kOrigin, kEast, kNorth, 0, 15},    {kOrigin, kEast, kNorth, 1, 15},
        {kOrigin, kEast, kNorth, 0, 2},     {kOrigin, kEast, kNorth, 0, 1},
        {kOrigin, kEast, kNorth, 0, 0},     {kOrigin, kEast, {10001, 2}, 0, 15},
        {kOrigin, kEast, {10001, 2}, 0, 1}, {kOrigin, kEast, {-10000, 0}, 0, 15},
        {kOrigin, kEast, kEast, 1, 15},     {{5, 5}, {5, 5}, {5, 5}, 0, 15},
        {kOrigin, {3, 0}, {0, 3}, 0, 15},   {kOrigin, {30000000, 0}, {0, 30000000}, 1, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " " << c.end.x << "," << c.end.y
                                        << " flag " << c.flag << " n " << c.n);
        EXPECT_TRUE(check(c.centre, c.start, c.end, c.flag, c.n));
    }
    std::mt19937 random(6915);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const double radius = std::pow(10.0, 0.3 + 6.5 * unit(random));
        const IPoint centre{static_cast<int32_t>((unit(random) - 0.5) * (i % 4 == 0 ? 6e7 : 1e5)),
                            static_cast<int32_t>((unit(random) - 0.5) * 1e5)};
        const double from = TwoPi * unit(random);
        const double sweep = i % 5 == 1 ? (unit(random) - 0.5) * 4e-2 : TwoPi * unit(random);
        const int flag = i % 2;
        const double to = flag == 1 ? from - sweep : from + sweep;
        const IPoint start{centre.x + RoundToInt(std::cos(from) * radius),
                           centre.y + RoundToInt(std::sin(from) * radius)};
        const IPoint end{centre.x + RoundToInt(std::cos(to) * radius),
                         centre.y + RoundToInt(std::sin(to) * radius)};
        const int n = i % 3 == 0 ? 15 : 1 + i % 40;
        SCOPED_TRACE(testing::Message() << "arc " << i);
        ASSERT_TRUE(check(centre, start, end, flag, n));
    }
}

// The stepped circles turn by the step's sine and cosine; the margin that sends a point to the
// exact road allows 1e-12 for each turn, so these must stay within a few 1e-16 of the library's.
// Beyond half a radian (and for NaN and infinities) they are the library's.
TEST(StepSineCosine, IsTheLibrarysWithinAFewUnitsInTheLastPlace)
{
    auto check = [](double step) {
        double sine = 0.0, cosine = 0.0;
        StepSineCosine(step, sine, cosine);
        const double s = std::sin(step), c = std::cos(step);
        if (!(std::fabs(step) <= 0.5))
            return (std::isnan(s) ? std::isnan(sine) && std::isnan(cosine) : sine == s && cosine == c);
        return std::fabs(sine - s) <= 3e-16 && std::fabs(cosine - c) <= 3e-16;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const double step : {0.0, -0.0, 1e-300, 1e-8, 1.0 / 15, 0.224399475, 0.5, std::nextafter(0.5, 1.0),
                              0.7, Pi, 1e3, inf, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(check(step));
        EXPECT_TRUE(check(-step));
    }
    std::mt19937 random(1415);
    std::uniform_real_distribution<double> unit(-0.5, 0.5);
    for (int i = 0; i < 400000; ++i) {
        const double step =
            i % 2 == 0 ? unit(random) : unit(random) * std::pow(10.0, -10.0 * std::fabs(unit(random)));
        SCOPED_TRACE(step);
        ASSERT_TRUE(check(step));
    }
}

TEST(ArcThrough3Points, FollowsTheTurnOfTheThreePoints)
{
    PointList ccw;
    ArcThrough3PointsToPoints(kEast, kNorth, kWest, ccw, 5);
    const IPoint expectedCcw[5] = {{10000, 0}, {7071, 7071}, {0, 10000}, {-7071, 7071}, {-10000, 0}};
    ASSERT_EQ(ccw.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ccw[i], expectedCcw[i]) << i;

    PointList cw;
    ArcThrough3PointsToPoints(kEast, {0, -10000}, kWest, cw, 3);
    ASSERT_EQ(cw.size(), 3u);
    EXPECT_TRUE(PointIs(cw[1], 0, -10000));

    PointList collinear;
    ArcThrough3PointsToPoints({0, 0}, {5, 5}, {10, 10}, collinear, 5);
    ASSERT_EQ(collinear.size(), 2u);
    EXPECT_TRUE(PointIs(collinear[1], 10, 10));
}

TEST(ArcBounds, CoverTheSweptSide)
{
    const IRect quarter = ArcBoundingRect(kOrigin, kEast, kNorth, 0);
    EXPECT_EQ(quarter.left, 0);
    EXPECT_EQ(quarter.top, 0);
    EXPECT_EQ(quarter.right, 10000);
    EXPECT_EQ(quarter.bottom, 10000);

    const IRect threeQuarters = ArcBoundingRect(kOrigin, kEast, kNorth, 1);
    EXPECT_EQ(threeQuarters.left, -10000);
    EXPECT_EQ(threeQuarters.top, -10000);
    EXPECT_EQ(threeQuarters.right, 10000);
    EXPECT_EQ(threeQuarters.bottom, 10000);
}

TEST(ArcMidPoint, LiesHalfwayAcrossTheZeroDirection)
{
    // 10 and 350 degrees at radius 10000, rounded.
    const IPoint at10{9848, 1736};
    const IPoint at350{9848, -1736};
    double x = 0, y = 0;
    EXPECT_EQ(ArcMidPoint(kOrigin, at10, at350, 1, x, y), 1);
    EXPECT_TRUE(PointNear({x, y}, 10000, 0, 0));
    ArcMidPoint(kOrigin, at350, at10, 0, x, y);
    EXPECT_TRUE(PointNear({x, y}, 10000, 0, 0));
    ArcMidPoint(kOrigin, kEast, kNorth, 0, x, y);
    EXPECT_TRUE(PointNear({x, y}, 7071, 7071, 0));
}

TEST(ArcMidPoint, ByRotationIsNotRounded)
{
    const double r = 10000 / std::sqrt(2.0);
    double x = 0, y = 0;
    ArcMidPointD({0, 0}, {10000, 0}, {0, 10000}, 0, x, y);
    EXPECT_TRUE(PointNear({x, y}, r, r, 1e-6));
    ArcMidPointD({0, 0}, {10000, 0}, {0, 10000}, 1, x, y);
    EXPECT_TRUE(PointNear({x, y}, -r, -r, 1e-6));
}

TEST(ArcMidPoint, OfThreePoints)
{
    IPoint mid;
    EXPECT_EQ(ArcMidPointThrough3(kEast, {6000, 8000}, kWest, mid), 1);
    EXPECT_TRUE(PointIs(mid, 0, 10000));
    EXPECT_EQ(ArcMidPointThrough3(kWest, {6000, 8000}, kEast, mid), 1);
    EXPECT_TRUE(PointIs(mid, 0, 10000));
    EXPECT_EQ(ArcMidPointThrough3(kEast, {-6000, -8000}, kWest, mid), 1);
    EXPECT_TRUE(PointIs(mid, 0, -10000));
    mid = {3, 3};
    EXPECT_EQ(ArcMidPointThrough3({0, 0}, {1, 1}, {2, 2}, mid), 0);
    EXPECT_TRUE(PointIs(mid, 3, 3));
}

TEST(CircleCentre, FromThreePointsInDoubles)
{
    struct Case {
        DPoint a, b, c;
        int result;
        DPoint centre;
    } cases[] = {
        {{0, 0}, {10, 0}, {0, 10}, 1, {5, 5}}, {{10000, 0}, {0, 10000}, {-10000, 0}, 1, {0, 0}},
        {{2, 2}, {2, 2}, {8, 4}, 1, {5, 3}}, // A equals B: middle of A and C
        {{2, 2}, {8, 4}, {2, 2}, 1, {5, 3}}, // C equals A: middle of A and B
        {{2, 2}, {8, 4}, {8, 4}, 1, {5, 3}}, // C equals B
        {{0, 0}, {5, 5}, {10, 10}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        DPoint centre{-1, -1};
        ASSERT_EQ(CircleCenterFrom3PointsD(c.a, c.b, c.c, centre), c.result) << c.b.x;
        if (c.result) {
            EXPECT_TRUE(PointNear(centre, c.centre.x, c.centre.y, 1e-9)) << c.b.x;
        }
    }
}

// The centre is the crossing of the perpendicular bisectors of B and A and of B and C as the
// line functions find it, to the last bit: points on a grid (bisectors vertical, horizontal and
// parallel among them), at random, nearly collinear, and with ends that coincide.
TEST(CircleCentre, IsTheCrossingOfTheBisectorsToTheBit)
{
    auto byLines = [](DPoint a, DPoint b, DPoint c, DPoint& centre) {
        if (a == b || c == a || c == b)
            return -1;
        DPoint p1, q1, p2, q2;
        PerpendicularBisectorD(b.x, b.y, a.x, a.y, p1.x, p1.y, q1.x, q1.y);
        PerpendicularBisectorD(b.x, b.y, c.x, c.y, p2.x, p2.y, q2.x, q2.y);
        const int code = IntersectLinesD(p1.x, p1.y, q1.x, q1.y, p2.x, p2.y, q2.x, q2.y, centre.x, centre.y);
        return code == 1 ? 1 : 0;
    };
    std::mt19937 random(4512);
    std::uniform_int_distribution<int> grid(-3, 3);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int crossings = 0;
    for (int i = 0; i < 40000; ++i) {
        const double scale = i % 3 == 0 ? 1.0 : std::pow(10.0, 1.0 + 6.0 * (unit(random) + 1.0) / 2.0);
        auto point = [&] {
            return i % 3 == 0 ? DPoint{double(grid(random)), double(grid(random))}
                              : DPoint{std::round(unit(random) * scale), std::round(unit(random) * scale)};
        };
        const DPoint a = point(), c = point();
        // Every fifth middle lies within a unit of the chord's middle: nearly collinear.
        const DPoint b = i % 5 == 4 ? DPoint{std::round((a.x + c.x) / 2.0) + grid(random) % 2,
                                             std::round((a.y + c.y) / 2.0)}
                                    : point();
        DPoint expected{-7.0, -7.0}, centre{-7.0, -7.0};
        const int code = byLines(a, b, c, expected);
        if (code < 0)
            continue;
        SCOPED_TRACE(testing::Message() << "points " << i);
        ASSERT_EQ(CircleCenterFrom3PointsD(a, b, c, centre), code);
        if (code == 1) {
            ++crossings;
            ASSERT_EQ(std::memcmp(&centre, &expected, sizeof centre), 0);
        }
    }
    EXPECT_GT(crossings, 30000);
}

TEST(CircleCentre, RoundedTruncatedAndFlagged)
{
    IPoint centre;
    bool noCentre = true;
    CircleCenterFrom3Points({0, 0}, {1, 0}, {0, 1}, centre, noCentre);
    EXPECT_FALSE(noCentre);
    EXPECT_TRUE(PointIs(centre, 1, 1)); // (0.5, 0.5) rounds up
    EXPECT_EQ(CircleCenterTruncated({0, 0}, {1, 0}, {0, 1}, centre), 1);
    EXPECT_TRUE(PointIs(centre, 0, 0));
    EXPECT_EQ(CircleCenterTruncated({0, 0}, {-1, 0}, {0, -1}, centre), 1);
    EXPECT_TRUE(PointIs(centre, 0, 0)); // (-0.5, -0.5) truncates toward zero

    CircleCenterFrom3Points({0, 0}, {5, 5}, {10, 10}, centre, noCentre);
    EXPECT_TRUE(noCentre);
    EXPECT_TRUE(PointIs(centre, 0, 0));
    EXPECT_EQ(CircleCenterTruncated({0, 0}, {5, 5}, {10, 10}, centre), 0);

    // Nearly collinear: the centre lies some 5e11 units away, beyond any document.
    CircleCenterFrom3Points({0, 0}, {1000000, 1}, {2000000, 0}, centre, noCentre);
    EXPECT_TRUE(noCentre);
    EXPECT_EQ(CircleCenterTruncated({0, 0}, {1000000, 1}, {2000000, 0}, centre), 0);
}

TEST(FitArcThroughPoint, MovesTheMiddleOffTheChord)
{
    // On a horizontal chord the perpendicular is vertical: one trial 50 units up.
    IPoint m{50, 0};
    EXPECT_EQ(FitArcThroughPoint({0, 0}, m, {100, 0}), 1);
    EXPECT_TRUE(PointIs(m, 50, 50));

    // On a sloped chord M moves away from the perpendicular's point at x + 100.
    m = {50, 50};
    EXPECT_EQ(FitArcThroughPoint({0, 0}, m, {100, 100}), 1);
    EXPECT_TRUE(PointIs(m, 15, 85));

    for (const IPoint a : {IPoint{0, 0}, IPoint{100, 0}}) {
        m = a;
        EXPECT_EQ(FitArcThroughPoint({0, 0}, m, {100, 0}), 0);
        EXPECT_EQ(m, a);
    }
    m = {30, 40};
    EXPECT_EQ(FitArcThroughPoint({7, 7}, m, {7, 7}), 0);
    EXPECT_TRUE(PointIs(m, 30, 40));
}

TEST(CirclePoints, StartAtTheGivenPointCounterClockwise)
{
    PointList points;
    EXPECT_EQ(CirclePoints(kOrigin, {1000, 0}, points, 4), 4);
    const IPoint expected[4] = {{1000, 0}, {0, 1000}, {-1000, 0}, {0, -1000}};
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(points[i], expected[i]) << i;
}

TEST(StarPoints, FivePointedStarAlternatesInnerPointsAndTips)
{
    PointList star;
    StarPoints({2500, 2500}, {2500, 4000}, star, 10);
    ASSERT_EQ(star.size(), 10u);
    PointList tips;
    CirclePoints({2500, 2500}, {2500, 4000}, tips, 5);
    // Inner radius of a regular pentagram: R cos 72 / cos 36.
    const double inner = 1500 * std::cos(2 * Pi / 5) / std::cos(Pi / 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(star[2 * i + 1], tips[i]) << i;
        EXPECT_NEAR(Distance(star[2 * i], {2500, 2500}), inner, 2.0) << i;
    }
    // The first inner point lies between the last tip (18 degrees) and the first (90).
    EXPECT_NEAR(star[0].x, 2500 + inner * std::cos(54 * Pi / 180), 2.0);
    EXPECT_NEAR(star[0].y, 2500 + inner * std::sin(54 * Pi / 180), 2.0);
}

TEST(StarPoints, FourTipsStartWithATipAndShortListsGiveNothing)
{
    PointList star;
    StarPoints({2500, 2500}, {2500, 4000}, star, 8);
    ASSERT_EQ(star.size(), 8u);
    EXPECT_TRUE(PointIs(star[0], 2500, 4000));
    EXPECT_NEAR(star[1].x, 2125, 1);
    EXPECT_NEAR(star[1].y, 2875, 1);
    EXPECT_TRUE(PointIs(star[2], 1000, 2500));

    PointList none;
    StarPoints({2500, 2500}, {2500, 4000}, none, 7);
    EXPECT_TRUE(none.empty());
}

TEST(ShortenArc, MovesTheEndBackTowardsTheStart)
{
    IPoint end = kNorth;
    EXPECT_EQ(ShortenArc(kEast, kOrigin, end, 0, 10000 * Pi / 4), 1);
    EXPECT_TRUE(PointIs(end, 7071, 7071));

    end = kNorth;
    EXPECT_EQ(ShortenArc(kEast, kOrigin, end, 1, 10000 * Pi / 4), 1);
    EXPECT_TRUE(PointIs(end, -7071, 7071));

    end = kNorth;
    EXPECT_EQ(ShortenArc(kEast, kOrigin, end, 0, 10000 * Pi / 2), 0);
    EXPECT_EQ(end, kNorth);
    EXPECT_EQ(ShortenArc(kOrigin, kOrigin, end, 0, 10), 0);
    EXPECT_EQ(end, kNorth);
}

TEST(ArcLineCrossing, FindsCrossingsOnTheArcInArcOrder)
{
    const double x = 10000 * std::cos(Pi / 6);
    DPoint first{}, second{};
    // Upper half counter-clockwise, crossed by a vertical line: only the upper crossing.
    EXPECT_EQ(ArcLineCrossing(kEast, kOrigin, 0, kWest, {0, -20000}, {0, 20000}, first, second), 1);
    EXPECT_TRUE(PointNear(first, 0, 10000, 1e-6));

    EXPECT_EQ(ArcLineCrossing(kEast, kOrigin, 0, kWest, {-20000, 5000}, {20000, 5000}, first, second), 2);
    EXPECT_TRUE(PointNear(first, x, 5000, 1e-6));
    EXPECT_TRUE(PointNear(second, -x, 5000, 1e-6));

    // The same half clockwise from the west: the western crossing comes first.
    EXPECT_EQ(ArcLineCrossing(kWest, kOrigin, 1, kEast, {-20000, 5000}, {20000, 5000}, first, second), 2);
    EXPECT_TRUE(PointNear(first, -x, 5000, 1e-6));
    EXPECT_TRUE(PointNear(second, x, 5000, 1e-6));

    // The lower half misses a line above the centre; a line beyond the radius misses all.
    EXPECT_EQ(ArcLineCrossing(kWest, kOrigin, 0, kEast, {-20000, 5000}, {20000, 5000}, first, second), 0);
    EXPECT_EQ(ArcLineCrossing(kEast, kOrigin, 0, kWest, {-20000, 20000}, {20000, 20000}, first, second), 0);
    // The segment must reach the circle.
    EXPECT_EQ(ArcLineCrossing(kEast, kOrigin, 0, kWest, {-20000, 5000}, {0, 5000}, first, second), 1);
    EXPECT_TRUE(PointNear(first, -x, 5000, 1e-6));
}

TEST(LineCircle, ReturnsTheCrossingNearerTheSegment)
{
    struct Case {
        DPoint a, b;
        double radius;
        IPoint expected;
    } cases[] = {
        {{0, 0}, {100, 0}, 1000, {1000, 0}},          // horizontal
        {{0, 0}, {0, -100}, 1000, {0, -1000}},        // vertical
        {{0, 0}, {1000, 1000}, 1414.3, {1000, 1000}}, // sloped, in thousandths, truncated
        {{-10, -10}, {-900, -900}, 1414.3, {-1000, -1000}},
        {{5, 5}, {5, 5}, 1000, {0, 0}}, // no line
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectLineCircle(c.a, c.b, {0, 0}, c.radius), c.expected) << c.b.x << "," << c.b.y;
}

TEST(CircleCircle, CrossingsLieOnBothCircles)
{
    struct Case {
        DPoint q1;
        double r1;
        DPoint q2;
        double r2;
    } cases[] = {
        {{0, 0}, 10, {0, -10}, 10}, // the other centre straight below
        {{0, 0}, 10, {0, 10}, 10},  {{100, 100}, 50, {160, 100}, 30}, {{-500, 300}, 400, {-200, -100}, 300},
        {{30, 40}, 20, {0, 0}, 40}, // the second centre is the base
    };
    for (const Case& c : cases) {
        DPoint p1{}, p2{};
        ASSERT_EQ(CircleCircleCrossings(c.q1, c.r1, c.q2, c.r2, p1, p2), 2) << c.q2.x << "," << c.q2.y;
        for (const DPoint& p : {p1, p2}) {
            EXPECT_NEAR(std::hypot(p.x - c.q1.x, p.y - c.q1.y), c.r1, 1e-9) << c.q2.x << "," << c.q2.y;
            EXPECT_NEAR(std::hypot(p.x - c.q2.x, p.y - c.q2.y), c.r2, 1e-9) << c.q2.x << "," << c.q2.y;
        }
        EXPECT_FALSE(p1 == p2);
    }
}

TEST(CircleCircle, TangentTwiceApartNoneAndConcentricNone)
{
    DPoint p1{}, p2{};
    EXPECT_EQ(CircleCircleCrossings({0, 0}, 5, {10, 0}, 5, p1, p2), 2);
    EXPECT_TRUE(PointNear(p1, 5, 0, 1e-9));
    EXPECT_TRUE(PointNear(p2, 5, 0, 1e-9));
    EXPECT_EQ(CircleCircleCrossings({0, 0}, 5, {11, 0}, 5, p1, p2), 0);
    EXPECT_EQ(CircleCircleCrossings({3, 3}, 5, {3, 3}, 5, p1, p2), 0);
}

TEST(CircleCircle, OneInsideTheOtherHasNoCrossing)
{
    struct Case {
        DPoint q1;
        double r1;
        DPoint q2;
        double r2;
        int crossings;
    };
    const Case cases[] = {
        {{0, 0}, 10, {1, 0}, 2, 0}, // small circle inside, either order
        {{1, 0}, 2, {0, 0}, 10, 0},      {{5000, 7000}, 3000, {5100, 7000}, 100, 0},
        {{0, 0}, 10, {8, 0}, 2, 2},      // inner tangent: one point twice
        {{0, 0}, 0.3, {0.1, 0}, 0.2, 2}, // inner tangent with values that round
        {{0, 0}, 10, {9, 0}, 2, 2},      // really crossing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q2.x << "," << c.q2.y << " r" << c.r2);
        DPoint p1{}, p2{};
        ASSERT_EQ(CircleCircleCrossings(c.q1, c.r1, c.q2, c.r2, p1, p2), c.crossings);
        for (const DPoint& p : {p1, p2}) {
            if (c.crossings == 0)
                break;
            EXPECT_NEAR(std::hypot(p.x - c.q1.x, p.y - c.q1.y), c.r1, 1e-6);
            EXPECT_NEAR(std::hypot(p.x - c.q2.x, p.y - c.q2.y), c.r2, 1e-6);
        }
    }
    // A circle that lies inside the arc's circle misses the arc.
    DPoint p1{}, p2{};
    EXPECT_EQ(IntersectArcCircle({1000, 1000}, 2000, kOrigin, kEast, kWest, 0, p1, p2), 0);
}

TEST(ArcCircle, KeepsOnlyCrossingsOnTheArc)
{
    const double x = 10000 * std::cos(Pi / 6);
    DPoint p1{}, p2{};
    // Upper half of the circle of radius 10000.
    EXPECT_EQ(IntersectArcCircle({0, 10000}, 10000, kOrigin, kEast, kWest, 0, p1, p2), 2);
    EXPECT_NEAR(std::fabs(p1.x), x, 1e-6);
    EXPECT_NEAR(p1.y, 5000, 1e-6);
    EXPECT_NEAR(p2.x, -p1.x, 1e-6);

    EXPECT_EQ(IntersectArcCircle({0, -10000}, 10000, kOrigin, kEast, kWest, 0, p1, p2), 0);

    EXPECT_EQ(IntersectArcCircle({10000, 0}, 10000, kOrigin, kEast, kWest, 0, p1, p2), 1);
    EXPECT_TRUE(PointNear(p1, 5000, x, 1e-6));
    // Here the crossing on the arc is found second; it still comes back first.
    EXPECT_EQ(IntersectArcCircle({-10000, 0}, 10000, kOrigin, kEast, kWest, 0, p1, p2), 1);
    EXPECT_TRUE(PointNear(p1, -5000, x, 1e-6));
}
