#include "geometry/EllipsePoints.h"

#include "CurveTestSupport.h"
#include "geometry/GeoMath.h"

#include <gtest/gtest.h>

#include <cmath>

using curvetest::PointIs;

namespace {

// A circle of radius 10000 about the origin, as a rectangle.
constexpr IRect kCircle{-10000, -10000, 10000, 10000};
constexpr IPoint kEast{10000, 0};
constexpr IPoint kNorth{0, 10000};

} // namespace

TEST(EllipseToPoints, SmallOrReversedRectangleGivesItsOutline)
{
    struct Case {
        IRect rect;
        IPoint corner; // expected first point
    } cases[] = {
        {{0, 0, 4, 100}, {0, 0}},   // 4 wide: radius 2, centre (2, 50)
        {{0, 0, 100, 4}, {0, 0}},   // 4 high
        {{100, 0, 0, 100}, {0, 0}}, // right below left
        {{0, 0, 9, 3}, {0, 0}},     // radii 4.5 and 1.5 truncate to 4 and 1: centre (4, 1)
    };
    for (const Case& c : cases) {
        PointList points{{7, 7}};
        EXPECT_EQ(EllipseToPoints(c.rect, {1, 2}, {3, 4}, 0, 20, points), 5);
        ASSERT_EQ(points.size(), 6u);
        EXPECT_EQ(points[1], c.corner) << c.rect.right;
        EXPECT_EQ(points[5], points[1]) << c.rect.right;
    }
    PointList odd;
    EllipseToPoints({0, 0, 9, 3}, {0, 0}, {0, 0}, 1, 20, odd);
    const IPoint expected[5] = {{0, 0}, {8, 0}, {8, 2}, {0, 2}, {0, 0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(odd[i], expected[i]) << i;
}

TEST(EllipseToPoints, FullEllipseHasNoCentre)
{
    // 2 pi / 0.05 = 125.7: 126 stepped points and the end point.
    PointList points;
    EXPECT_EQ(EllipseToPoints(kCircle, kEast, kEast, 0, 20, points), 127);
    ASSERT_EQ(points.size(), 127u);
    EXPECT_TRUE(PointIs(points.front(), 10000, 0));
    EXPECT_TRUE(PointIs(points.back(), 10000, 0));

    PointList clockwise;
    EXPECT_EQ(EllipseToPoints(kCircle, kEast, kEast, 1, 20, clockwise), 127);
    EXPECT_TRUE(PointIs(clockwise[1], 9987, -499)); // cos and sin of -0.05, truncated
}

TEST(EllipseToPoints, PieSliceClosesThroughTheCentreAndTheStartPoint)
{
    struct Case {
        IPoint start, end;
        int flag;
        int expected;
    } cases[] = {
        {kEast, kNorth, 0, 32 + 3},      // a quarter: pi/2 / 0.05 = 31.4
        {kEast, kNorth, 1, 95 + 3},      // three quarters clockwise: 94.2
        {kEast, {5000, 0}, 0, 126 + 3},  // same ray, different points: a full turn
        {{12000, 1}, kNorth, 0, 32 + 3}, // the start's own point closes the slice
    };
    for (const Case& c : cases) {
        PointList points;
        EXPECT_EQ(EllipseToPoints(kCircle, c.start, c.end, c.flag, 20, points), c.expected) << c.expected;
        ASSERT_EQ(points.size(), static_cast<size_t>(c.expected));
        EXPECT_TRUE(PointIs(points[points.size() - 2], 0, 0));
        EXPECT_EQ(points.back(), c.start);
    }
}

TEST(EllipseToPoints, EndPointTruncatesItsOffsetBeforeAddingTheCentre)
{
    // Centre (100, 100), radius 100.5. The end lies at about 120 degrees: its x offset is
    // -50.1, so the end point is 100 + (-50) = 50 where the stepped points would give 49.
    PointList points;
    EllipseToPoints({0, 0, 201, 201}, {200, 100}, {50, 187}, 0, 20, points);
    const IPoint endPoint = points[points.size() - 3];
    EXPECT_TRUE(PointIs(endPoint, 50, 187));
}

TEST(ArcFromRect, GivesExactlyNPointsWithBothEnds)
{
    PointList full;
    ArcFromRectToPoints(kCircle, kEast, kEast, 0, full, 50);
    ASSERT_EQ(full.size(), 50u);
    EXPECT_EQ(full.front(), full.back());
    EXPECT_TRUE(PointIs(full.front(), 10000, 0));

    PointList quarter{{1, 1}};
    ArcFromRectToPoints(kCircle, kEast, kNorth, 0, quarter, 3);
    ASSERT_EQ(quarter.size(), 4u);
    EXPECT_TRUE(PointIs(quarter[1], 10000, 0));
    EXPECT_TRUE(PointIs(quarter[2], 7071, 7071));
    EXPECT_TRUE(PointIs(quarter[3], 0, 10000));

    PointList threeQuarters;
    ArcFromRectToPoints(kCircle, kEast, kNorth, 1, threeQuarters, 4);
    ASSERT_EQ(threeQuarters.size(), 4u);
    EXPECT_TRUE(PointIs(threeQuarters[1], 0, -10000));
    EXPECT_TRUE(PointIs(threeQuarters[2], -10000, 0));

    PointList small;
    ArcFromRectToPoints({0, 0, 3, 50}, kEast, kNorth, 0, small, 50);
    EXPECT_EQ(small.size(), 5u);
}

TEST(NearSegment, FocalEllipseZone)
{
    struct Case {
        IPoint p;
        int expected;
    } cases[] = {
        {{20, 20}, 1},   // on the segment, nearer A
        {{80, 80}, 2},   // nearer B
        {{50, 50}, 2},   // equally near
        {{10, 14}, 1},   // off the line near A: 17.20 + 124.48 - 141.42 = 0.26
        {{45, 55}, 2},   // off the middle: 2 x 71.06 - 141.42 = 0.71
        {{30, 70}, 0},   // further off: 2 x 76.16 - 141.42 = 10.9
        {{-2, -2}, 0},   // just beyond A: 2.83 + 144.25 - 141.42 = 5.7
        {{-20, -20}, 0}, // rejected by the box test
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointNearSegment(c.p, {0, 0}, {100, 100}, 3), c.expected) << c.p.x << "," << c.p.y;
    // More than the tolerance beyond both ends on one axis: rejected before any distance,
    // although the focal test alone would accept it (2 x 5.385 - 10 = 0.77).
    EXPECT_EQ(IsPointNearSegment({5, 2}, {0, 0}, {10, 0}, 1), 0);
    EXPECT_EQ(IsPointNearSegment({5, 2}, {0, 0}, {10, 0}, 3), 2);
}

TEST(NearSegment, PolylinesCurvesAndEllipses)
{
    const IPoint line[3] = {{0, 0}, {100, 0}, {100, 100}};
    EXPECT_EQ(IsPointNearPolyline({100, 50}, line, 3, 2), 1);
    EXPECT_EQ(IsPointNearPolyline({50, 50}, line, 3, 2), 0);
    EXPECT_EQ(IsPointNearPolyline({0, 0}, line, 1, 2), 0);
    EXPECT_EQ(IsPointNearPointArray(PointList(line, line + 3), {50, 0}, 2), 1);

    const IPoint arch[4] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
    EXPECT_EQ(IsPointNearBezier({500, 747}, arch, 3), 1);
    EXPECT_EQ(IsPointNearBezier({500, 600}, arch, 3), 0);

    // Client pixels, rectangle given either way round.
    for (const IRect rect : {IRect{0, 0, 200, 100}, IRect{200, 100, 0, 0}}) {
        EXPECT_EQ(IsPointNearEllipse({200, 50}, rect), 1);
        EXPECT_EQ(IsPointNearEllipse({100, 0}, rect), 1);
        EXPECT_EQ(IsPointNearEllipse({100, 50}, rect), 0);
        EXPECT_EQ(IsPointNearEllipse({100, 10}, rect), 0);
    }
}

TEST(DistanceToSegment, PerpendicularInsideOrNearerEndTruncated)
{
    struct Case {
        IPoint p, a, b;
        double expected;
    } cases[] = {
        {{0, 0}, {0, 0}, {10, 0}, 0.0},
        {{10, 0}, {0, 0}, {10, 0}, 0.0},
        {{5, 7}, {0, 0}, {10, 0}, 7.0},
        {{-2, 3}, {0, 0}, {10, 0}, 3.0},  // foot 2 beyond A: still within the box tolerance
        {{-3, -3}, {0, 0}, {10, 0}, 4.0}, // |PA| = 4.24 truncated
        {{3, 4}, {0, 0}, {0, 0}, 5.0},    // no segment
        {{1, 5}, {0, 0}, {10, 10}, 2.8284271247461903},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DistanceToSegment(c.p, c.a, c.b), c.expected) << c.p.x << "," << c.p.y;
}

TEST(DistanceToSegment, SegmentBoxWithTolerance)
{
    EXPECT_EQ(IsWithinSegmentBox({5, 3}, {0, 0}, {10, 6}, 1), 1);
    EXPECT_EQ(IsWithinSegmentBox({-2, 3}, {0, 0}, {10, 6}, 5), 1);
    EXPECT_EQ(IsWithinSegmentBox({-3, 3}, {0, 0}, {10, 6}, 5), 0);
    EXPECT_EQ(IsWithinSegmentBox({5, 9}, {0, 0}, {10, 6}, 5), 0);
}

TEST(DistanceToThreePointArc, MeasuresToTheSampledArc)
{
    // Nine chords over a half circle: each lies r cos(10 degrees) from the centre.
    EXPECT_NEAR(DistanceToThreePointArc({0, 0}, {1000, 0}, {0, 1000}, {-1000, 0}), 1000 * std::cos(Pi / 18),
                1.0);
    EXPECT_DOUBLE_EQ(DistanceToThreePointArc({1000, 0}, {1000, 0}, {0, 1000}, {-1000, 0}), 0.0);
    // No circle: the chord from A to B.
    EXPECT_DOUBLE_EQ(DistanceToThreePointArc({50, 20}, {0, 0}, {50, 0}, {100, 0}), 20.0);
}

TEST(DirectionTests, SteepOpposedAndSharp)
{
    EXPECT_EQ(IsSteeperThanDiagonal({0, 0}, {10, 10}), 0);
    EXPECT_EQ(IsSteeperThanDiagonal({0, 0}, {10, 20}), 1);
    EXPECT_EQ(IsSteeperThanDiagonal({0, 0}, {20, 10}), 0);
    EXPECT_EQ(IsSteeperThanDiagonal({0, 0}, {-10, -20}), 1);
    EXPECT_EQ(IsSteeperThanDiagonal({5, 5}, {5, 5}), 0);

    EXPECT_EQ(AreSegmentsOpposed({0, 0}, {10, 0}, {10, 0}, {0, 0}), 1);
    EXPECT_EQ(AreSegmentsOpposed({0, 0}, {10, 0}, {0, 0}, {10, 0}), 0);
    EXPECT_EQ(AreSegmentsOpposed({0, 0}, {100, 0}, {0, 0}, {-100, 36}), 1); // 20 degrees off
    EXPECT_EQ(AreSegmentsOpposed({0, 0}, {100, 0}, {0, 0}, {-100, 58}), 0); // 30 degrees off

    double difference = 0.0;
    EXPECT_EQ(IsSharpCorner({0, 0}, {10, 0}, {20, 0}, difference), 0);
    EXPECT_DOUBLE_EQ(difference, Pi);
    EXPECT_EQ(IsSharpCorner({0, 0}, {10, 0}, {0, 0}, difference), 1);
    EXPECT_DOUBLE_EQ(difference, 0.0);
    EXPECT_EQ(IsSharpCorner({0, 0}, {100, 0}, {200, 50}, difference), 1); // 26.6 degrees
    EXPECT_EQ(IsSharpCorner({0, 0}, {100, 0}, {200, 25}, difference), 0); // 14 degrees
}

TEST(ArcRefit, KeepsTheOldMiddleWhenAnEndIsDragged)
{
    // The upper half circle from east to west; its middle is (0, 10000).
    const IPoint start{10000, 0};
    const IPoint end{-10000, 0};
    struct Case {
        IPoint newEnd;
        IPoint centre;
        int flag;
    } cases[] = {
        {{-10000, 10000}, {-5000, -5000}, 0},
        {{10000, 10000}, {5000, 5000}, 1},
        {start, {0, 0}, 0},           // onto the fixed end: nothing changes
        {{-10000, 20000}, {0, 0}, 0}, // on the line through the start and the middle
    };
    for (const Case& c : cases) {
        IPoint centre{0, 0};
        int flag = 0;
        RefitArcToNewEnd(start, centre, flag, end, c.newEnd);
        EXPECT_EQ(centre, c.centre) << c.newEnd.x << "," << c.newEnd.y;
        EXPECT_EQ(flag, c.flag) << c.newEnd.x << "," << c.newEnd.y;
    }

    IPoint centre{0, 0};
    int flag = 0;
    RefitArcToNewStart({10000, 10000}, start, centre, flag, end);
    EXPECT_TRUE(PointIs(centre, 5000, -5000));
    EXPECT_EQ(flag, 0);
    centre = {0, 0};
    RefitArcToNewStart(end, start, centre, flag, end);
    EXPECT_TRUE(PointIs(centre, 0, 0));
}

TEST(ArcRefit, ArcThroughThreePoints)
{
    IPoint centre{1, 1};
    int flag = 5;
    EXPECT_EQ(ArcThroughThreePoints(centre, flag, {10000, 0}, {0, 10000}, {-10000, 0}), 1);
    EXPECT_TRUE(PointIs(centre, 0, 0));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(ArcThroughThreePoints(centre, flag, {-10000, 0}, {0, 10000}, {10000, 0}), 1);
    EXPECT_EQ(flag, 1);

    centre = {1, 1};
    flag = 5;
    EXPECT_EQ(ArcThroughThreePoints(centre, flag, {3, 3}, {3, 3}, {10, 0}), 0);
    EXPECT_EQ(ArcThroughThreePoints(centre, flag, {0, 0}, {5, 5}, {10, 10}), 0);
    EXPECT_TRUE(PointIs(centre, 1, 1));
    EXPECT_EQ(flag, 5);
}

TEST(PointListCleaning, DuplicatesAndClosePoints)
{
    PointList repeated{{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 0}};
    RemoveDuplicatePoints(repeated);
    ASSERT_EQ(repeated.size(), 3u);
    EXPECT_TRUE(PointIs(repeated[2], 0, 0));

    // Each point is compared with the last one kept.
    PointList close{{0, 0}, {3, 3}, {6, 6}, {9, 9}};
    RemoveClosePoints(close, 10);
    ASSERT_EQ(close.size(), 2u);
    EXPECT_TRUE(PointIs(close[0], 0, 0));
    EXPECT_TRUE(PointIs(close[1], 6, 6));

    PointList empty;
    RemoveClosePoints(empty, 10);
    EXPECT_TRUE(empty.empty());
}
