// Simplification (polyline reduction and line-and-arc refit), outline smoothing with corner
// keeping, and the Bezier conversions.

#include "ReshapeFixtures.h"

#include "geometry/GeoMath.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using reshape_test::CountKind;
using reshape_test::MakeTracedSquare;

namespace {

// Feeds polylines, traced squares and points on circles to the path's reduction, smoothing and
// curve conversion, then checks which points and segment kinds remain. Exact points are compared
// where the result is fixed, and upper or lower limits where the number of points or curves may
// vary. The fixture sets both tolerances before each of its tests; the smoothing and conversion
// tests further down run without it.
class SimplifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings->arcTolerance = 32;
        settings->segmentTolerance = 30;
    }
    ScopedSettings settings;
};

// Points every `step` degrees on a circle about (cx, cy), counter-clockwise from angle 0.
PointList CirclePoints(int32_t cx, int32_t cy, double radius, double fromDegrees, double toDegrees,
                       double step)
{
    PointList points;
    // The small allowance keeps the end angle in the list when repeated addition lands just above
    // it. From 0 to 60 in steps of 5 this gives 13 points.
    for (double a = fromDegrees; a <= toDegrees + 1e-9; a += step)
        points.push_back({cx + RoundToInt(radius * std::cos(a * Pi / 180.0)),
                          cy + RoundToInt(radius * std::sin(a * Pi / 180.0))});
    return points;
}

TEST_F(SimplifyTest, DegeneratePathsAreMarkedDeleted)
{
    auto two = MakeAutoClosedPolyline({{0, 0}, {20000, 0}});
    two->Simplify(false, true, true);
    EXPECT_EQ(two->m_deleted, 1);
    // A path reduced to nothing gets this fixed small rectangle at the origin in place of the
    // line's 20000 units of length.
    EXPECT_EQ(two->m_bounds, (IRect{0, 0, 3, 3}));
}

TEST_F(SimplifyTest, CollinearRunKeepsItsFirstPointAndItsLastThree)
{
    PointList points;
    for (int32_t x = 0; x <= 20000; x += 200)
        points.push_back({x, 0});
    auto line = MakeAutoClosedPolyline(points);
    line->ReducePolylinePoints(30, true);
    // Of 101 points on one line, the 97 between the first and the last three are dropped.
    EXPECT_EQ(line->m_points, (PointList{{0, 0}, {19600, 0}, {19800, 0}, {20000, 0}}));
}

TEST_F(SimplifyTest, RunOnACircleBecomesOneArcWithItsTurn)
{
    auto counterClockwise = MakeAutoClosedPolyline(CirclePoints(0, 0, 20000.0, 0.0, 60.0, 5.0));
    counterClockwise->RefitLinesAndArcs(29);
    ASSERT_EQ(CountKind(*counterClockwise, PathArc), 1);
    // With the arc directly after the move, index 0 is the start, 1 the centre, 2 the direction
    // and 3 the end. The same points in reverse order must give one arc again, with the flag at 1.
    EXPECT_EQ(counterClockwise->m_points[2].x, 0); // direction flag: counter-clockwise

    PointList reversed = CirclePoints(0, 0, 20000.0, 0.0, 60.0, 5.0);
    std::reverse(reversed.begin(), reversed.end());
    auto clockwise = MakeAutoClosedPolyline(reversed);
    clockwise->RefitLinesAndArcs(29);
    ASSERT_EQ(CountKind(*clockwise, PathArc), 1);
    EXPECT_EQ(clockwise->m_points[2].x, 1);
}

TEST_F(SimplifyTest, ClosedOutlineKeepsItsClosingPointAndLosesTheSeamPoints)
{
    auto traced = MakeTracedSquare(20000, 100);
    traced->ReducePolylinePoints(30, true);
    EXPECT_EQ(traced->m_points.front(), traced->m_points.back());
    EXPECT_LT(traced->m_points.size(), 40u);
    // The trace runs down the left side to (0, 100) and closes at (0, 0), so a point strictly
    // between them could only be left over from joining the ends.
    for (IPoint p : traced->m_points) // no seam point inside the closing edge
        EXPECT_FALSE(p.x == 0 && p.y > 0 && p.y < 100) << p.y;
}

TEST_F(SimplifyTest, CompoundPathKeepsItsContoursApart)
{
    // Two traced squares in one path: the simplified path still holds two contours and no
    // line joins the first square to the second.
    auto first = MakeTracedSquare(20000, 100);
    auto second = MakeTracedSquare(20000, 100);
    auto path = std::make_unique<EPath>();
    path->m_kinds = first->m_kinds;
    path->m_points = first->m_points;
    for (IPoint p : second->m_points)
        path->m_points.push_back({p.x + 50000, p.y});
    // Each kind here goes with one point, so kinds and points are appended in step. The second
    // list brings its own move, which is what keeps the contours apart.
    path->m_kinds.insert(path->m_kinds.end(), second->m_kinds.begin(), second->m_kinds.end());
    path->m_closed = 1;
    path->Recalc(0);
    path->Simplify(false, true, true);
    EXPECT_EQ(CountKind(*path, PathMoveTo), 2);
    EXPECT_EQ(path->m_deleted, 0);
}

TEST_F(SimplifyTest, SmallPathToleranceScalesDown)
{
    // A half-inch traced square comes down to a handful of points.
    auto square = MakeTracedSquare(5000, 50);
    square->Simplify(false, true, true);
    EXPECT_EQ(square->m_deleted, 0);
    EXPECT_LT(square->m_points.size(), 30u);
}

TEST(SmoothKeepingCorners, ShortOutlinesAreUnchanged)
{
    auto small = MakeTracedSquare(2200, 500); // 23 points or fewer
    const PointList before = small->m_points;
    small->SmoothKeepingCorners(6, false);
    EXPECT_EQ(small->m_points, before);
}

TEST(SmoothKeepingCorners, CornersComeBackSharpOnlyWhenKept)
{
    auto kept = MakeTracedSquare(30000, 100);
    kept->SmoothKeepingCorners(6, true);
    const PointList& k = kept->m_points;
    // The corner at (0, 0) is left out because the outline starts and ends there; for it the test
    // checks that both ends still meet.
    for (IPoint corner : {IPoint{30000, 0}, IPoint{30000, 30000}, IPoint{0, 30000}})
        EXPECT_NE(std::find(k.begin(), k.end(), corner), k.end()) << corner.x << "," << corner.y;
    EXPECT_EQ(k.front(), k.back());

    auto rounded = MakeTracedSquare(30000, 100);
    rounded->SmoothKeepingCorners(6, false);
    const PointList& r = rounded->m_points;
    EXPECT_EQ(std::find(r.begin(), r.end(), IPoint{30000, 30000}), r.end());
}

TEST(SmoothKeepingCorners, SmallOutlineKeepsItsAxisParallelRuns)
{
    auto small = MakeTracedSquare(2000, 100);
    small->SmoothKeepingCorners(6, true);
    // The straight sides keep their exact coordinates.
    int32_t onBottom = 0;
    for (IPoint p : small->m_points)
        onBottom += p.y == 0 ? 1 : 0;
    EXPECT_GT(onBottom, 10);
}

TEST(CountSameRuns, CountsPointsSharingTheCoordinateBeforeThem)
{
    auto path = MakeAutoClosedPolyline({{0, 0}, {0, 10}, {0, 20}, {5, 20}, {0, 0}});
    EXPECT_EQ(path->CountSameXRun(0), 0); // the point before index 0 is (5, 20)
    // The reference is the point before the index, here (0, 0). The points (0, 10) and (0, 20)
    // share its x and (5, 20) ends the run, so the count is 2.
    EXPECT_EQ(path->CountSameXRun(1), 2);
    EXPECT_EQ(path->CountSameYRun(3), 1);
    // No point here has another x to end the run, and the answer is 0, not 2.
    EXPECT_EQ(MakeAutoClosedPolyline({{0, 0}, {0, 1}, {0, 2}})->CountSameXRun(1), 0);
}

TEST(RebuildSegments, LinesStayAndArcsBecomeCurves)
{
    auto lines = MakeAutoClosedPolyline({{0, 0}, {1000, 0}, {1000, 1000}});
    const PointList before = lines->m_points;
    lines->RebuildSegments();
    EXPECT_EQ(lines->m_points, before);

    // The arc is a half circle of radius 10000 from (10000, 0) to (-10000, 0), its direction point
    // (0, 0) meaning counter-clockwise. The lines on both sides must keep their end points while
    // it is replaced by curves.
    auto arc = MakeSegmentPath({-1000, 0}, {{PathLineTo, {{10000, 0}}},
                                            {PathArc, {{0, 0}, {0, 0}, {-10000, 0}}},
                                            {PathLineTo, {{-10000, -5000}}}});
    arc->RebuildSegments();
    EXPECT_EQ(CountKind(*arc, PathArc), 0);
    EXPECT_GE(CountKind(*arc, PathBezier), 1);
    EXPECT_EQ(arc->m_points[1], (IPoint{10000, 0}));
    EXPECT_EQ(arc->m_points.back(), (IPoint{-10000, -5000}));
}

TEST(SmoothToBeziers, LongStepsStayStraight)
{
    PointList points = CirclePoints(0, 0, 10000.0, 0.0, 90.0, 5.0);
    // The circle's points are about 870 units apart, so this step of 20000 stands out and must end
    // the path as a line.
    points.push_back({-20000, 10000}); // a step of 2 inches
    auto path = MakeAutoClosedPolyline(points);
    path->SmoothToBeziers(1);
    EXPECT_EQ(path->m_kinds.front(), PathMoveTo);
    EXPECT_EQ(path->m_points.front(), points.front());
    EXPECT_EQ(path->m_kinds.back(), PathLineTo);
    EXPECT_EQ(path->m_points.back(), (IPoint{-20000, 10000}));
    EXPECT_GE(CountKind(*path, PathBezier), 1);

    auto twoPoints = MakeAutoClosedPolyline({{0, 0}, {5000, 0}});
    twoPoints->SmoothToBeziers(1);
    EXPECT_EQ(twoPoints->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
}

TEST(DivideAndOffset, ArcDirectionPointStays)
{
    auto path = MakeSegmentPath({301, -301}, {{PathArc, {{0, 0}, {1, 0}, {301, 301}}}});
    path->DivideAndOffset(100, 0, 2.0);
    // Coordinates are divided, cut toward zero and then shifted: 301 / 2 gives 150, plus 100 is
    // 250, and -301 / 2 gives -150. The point (1, 0) holds the arc's direction and not a position;
    // shifted along with the rest it would lose its meaning.
    EXPECT_EQ(path->m_points, (PointList{{250, -150}, {100, 0}, {1, 0}, {250, 150}}));
}

} // namespace
