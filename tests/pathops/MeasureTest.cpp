// Measuring along a path for text: length, the crossing of the measuring line, the point at a
// length and the offset loops.

#include "ReshapeFixtures.h"

#include "geometry/GeoMath.h"

#include <gtest/gtest.h>

namespace {

// A closed circle of radius r about the origin as four counter-clockwise arcs from (r, 0).
std::unique_ptr<EPath> MakeArcCircle(int32_t r)
{
    // An arc takes three points: its centre, a point whose x is the flag that KnifeArcs reads, and
    // its end. The last arc ends on (r, 0) again, so the outline closes without an extra line.
    return MakeSegmentPath({r, 0},
                           {{PathArc, {{0, 0}, {0, 0}, {0, r}}},
                            {PathArc, {{0, 0}, {0, 0}, {-r, 0}}},
                            {PathArc, {{0, 0}, {0, 0}, {0, -r}}},
                            {PathArc, {{0, 0}, {0, 0}, {r, 0}}}},
                           true);
}

TEST(GetPathLength, SumsDrawnSegmentsOnly)
{
    EXPECT_DOUBLE_EQ(MakeSquare(0, 0, 1000)->GetPathLength(), 4000.0);
    auto twoParts = MakeSegmentPath(
        {0, 0}, {{PathLineTo, {{100, 0}}}, {PathMoveTo, {{5000, 0}}}, {PathLineTo, {{5000, 50}}}});
    // 100 for the first line and 50 for the second; the jump of 4900 made by the move between them
    // adds nothing.
    EXPECT_DOUBLE_EQ(twoParts->GetPathLength(), 150.0);
    EXPECT_NEAR(MakeArcCircle(10000)->GetPathLength(), 2.0 * Pi * 10000.0, 1.0);
}

TEST(MeasureForText, CircleAndSquarePositions)
{
    const double r = 10000.0;
    auto circle = MakeArcCircle(10000);
    // Lengths count from (r, 0) counter-clockwise, so position 0 is met at (0, r) after a quarter
    // of the way round, position 1 at (0, -r) after three quarters and position 2 at (-r, 0) after
    // half.
    EXPECT_NEAR(circle->MeasureForText(0), Pi / 2.0 * r, 2.0);
    EXPECT_NEAR(circle->MeasureForText(1), 3.0 * Pi / 2.0 * r, 2.0);
    EXPECT_NEAR(circle->MeasureForText(2), Pi * r, 2.0);
    const double right = circle->MeasureForText(3);
    // Position 3 falls on the start point itself, where 0 and one whole lap name the same place,
    // so either answer passes.
    EXPECT_TRUE(std::abs(right) < 2.0 || std::abs(right - 2.0 * Pi * r) < 2.0) << right;

    auto square = MakeSquare(0, 0, 1000);
    // Two sides of 1000 and half of the third lead to (500, 1000), the middle of the side at y =
    // 1000. The 1500 below is (1000, 500), the middle of the side at x = 1000.
    EXPECT_DOUBLE_EQ(square->MeasureForText(0), 2500.0);
    EXPECT_DOUBLE_EQ(square->MeasureForText(3), 1500.0);
}

TEST(GetPointAtLength, WrapsRoundAClosedPath)
{
    auto square = MakeSquare(0, 0, 1000);
    const double total = square->GetPathLength();
    // Lengths past either end count on round the outline of 4000: 4100 becomes 100, -100 becomes
    // 3900 on the last side heading back to the origin, and 9500 loses two laps to become 1500.
    struct Case {
        double length;
        IPoint point;
        double angle;
    } cases[] = {
        {total + 100.0, {100, 0}, 0.0},
        {-100.0, {0, 100}, 3.0 * Pi / 2.0},
        {1000.0, {1000, 0}, Pi / 2.0}, // a vertex takes the direction of what follows
        {2 * total + 1500.0, {1000, 500}, Pi / 2.0},
    };
    for (const Case& c : cases) {
        double angle = -1.0;
        IPoint point{-1, -1};
        square->GetPointAtLength(c.length, angle, point, total);
        EXPECT_EQ(point, c.point) << c.length;
        // Angles are expected within one positive turn: the last side gives 3 Pi / 2, and an
        // answer of -Pi / 2 would fail here although it is the same direction.
        EXPECT_NEAR(angle, c.angle, 1e-9) << c.length;
    }
}

TEST(GetPointAtLength, NothingIsWrittenForNoLengthOrAPathOfNoLength)
{
    auto square = MakeSquare(0, 0, 1000);
    // -100 lies within one lap below the start and is wrapped, but -5000 + 4000 is still negative,
    // so nothing is written. A caller has to give angle and point usable values beforehand.
    for (double length : {0.0, -5000.0}) {
        double angle = 7.0;
        IPoint point{3, 4};
        square->GetPointAtLength(length, angle, point, 4000.0);
        EXPECT_EQ(point, (IPoint{3, 4}));
        EXPECT_EQ(angle, 7.0);
    }
    // A path of no length used to walk for ever.
    auto dot = MakeAutoClosedPolyline({{5, 5}, {5, 5}});
    double angle = 7.0;
    IPoint point{3, 4};
    dot->GetPointAtLength(100.0, angle, point, 0.0);
    EXPECT_EQ(point, (IPoint{3, 4}));
}

TEST(GetPointAtLength, ArcGivesItsTangent)
{
    auto circle = MakeArcCircle(10000);
    double angle = 0.0;
    IPoint point{};
    // An eighth of the circle, about 7854 units, ends at 45 degrees, where x and y are both 10000
    // * cos 45 = 7071. The tangent is the radius direction plus a quarter turn, 3 Pi / 4.
    circle->GetPointAtLength(Pi / 2.0 * 10000.0 / 2.0, angle, point, circle->GetPathLength());
    EXPECT_NEAR(point.x, 7071, 1);
    EXPECT_NEAR(point.y, 7071, 1);
    EXPECT_NEAR(angle, Pi / 4.0 + Pi / 2.0, 1e-3);
}

TEST(OffsetForText, LoopsComeBackAtThePathsScale)
{
    auto square = MakeSquare(0, 0, 10000);
    std::vector<std::unique_ptr<EPath>> loops;
    square->OffsetForText(1000.0, loops, 1);
    ASSERT_FALSE(loops.empty());
    const IRect bounds = loops.front()->GetBoundRect(false);
    // Growing by 1000 on both sides makes the loop about 12000 wide. The limits are loose because
    // they only have to catch a loop left at another scale.
    EXPECT_GT(bounds.right - bounds.left, 5000);
    EXPECT_LT(bounds.right - bounds.left, 15000);
}

TEST(OffsetForText, VerticalLineOffsetsWithoutAWidth)
{
    // The working scale was 80000 / width: a vertical line divided by zero.
    auto line = MakeAutoClosedPolyline({{0, 0}, {0, 5000}, {0, 10000}});
    std::vector<std::unique_ptr<EPath>> loops;
    line->OffsetForText(500.0, loops, 1);
    ASSERT_EQ(loops.size(), 1u);
    // With every point 500 from the line, whichever side it is on, the result is a plain parallel
    // with no cap round the ends.
    for (IPoint p : loops.front()->m_points)
        EXPECT_NEAR(std::abs(p.x), 500, 2);
}

std::unique_ptr<EPath> RunBackwards(std::unique_ptr<EPath> path)
{
    // The same object is changed and handed back, which lets the case table below build its
    // reversed shapes in place.
    path->Reverse();
    path->Recalc(1);
    return path;
}

TEST(OffsetForText, AClosedPathGrowsOnSideOneAndShrinksOnSideZero)
{
    struct Case {
        const char* name;
        std::unique_ptr<EPath> path;
        int32_t side;
        double distance;
        // Half the source size plus or minus the distance: 5000 + 1000 = 6000 for the grown
        // square, 10000 - 2000 = 8000 for the shrunk circle.
        int32_t half; // half the loop's width and height about the centre
    };
    Case cases[] = {
        {"square out", MakeSquare(0, 0, 10000), 1, 1000.0, 6000},
        {"square in", MakeSquare(0, 0, 10000), 0, 1000.0, 4000},
        {"circle out", MakeArcCircle(10000), 1, 2000.0, 12000},
        {"circle in", MakeArcCircle(10000), 0, 2000.0, 8000},
        {"square in, run the other way", RunBackwards(MakeSquare(0, 0, 10000)), 0, 1000.0, 4000},
        {"square out, run the other way", RunBackwards(MakeSquare(0, 0, 10000)), 1, 1000.0, 6000},
    };
    // Taken by reference because a Case owns its path through a unique_ptr and cannot be copied.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IRect source = c.path->GetBoundRect(false);
        // The square is centred on (5000, 5000) and the circle on the origin. Measuring from the
        // source's own centre lets one half size describe both.
        const int32_t cx = (source.left + source.right) / 2, cy = (source.top + source.bottom) / 2;
        std::vector<std::unique_ptr<EPath>> loops;
        c.path->OffsetForText(c.distance, loops, c.side);
        ASSERT_EQ(loops.size(), 1u);
        EPath& loop = *loops.front();
        const IRect r = loop.GetBoundRect(false);
        EXPECT_NEAR(r.left, cx - c.half, 60);
        EXPECT_NEAR(r.right, cx + c.half, 60);
        EXPECT_NEAR(r.top, cy - c.half, 60);
        EXPECT_NEAR(r.bottom, cy + c.half, 60);
        EXPECT_NE(loop.m_closed, 0);
        // The loop runs the way the path runs: the text keeps its reading direction.
        EXPECT_EQ(loop.m_clockwise, c.path->m_clockwise);
    }
}

TEST(OffsetForText, ATwoPointLineGivesItsParallelOnEitherSide)
{
    for (const int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        auto two = MakeAutoClosedPolyline({{0, 0}, {10000, 0}});
        // The same line with a needless point in its middle; both must give the same bounds, so
        // two points are enough for an offset.
        auto three = MakeAutoClosedPolyline({{0, 0}, {5000, 0}, {10000, 0}});
        std::vector<std::unique_ptr<EPath>> fromTwo, fromThree;
        two->OffsetForText(500.0, fromTwo, side);
        three->OffsetForText(500.0, fromThree, side);
        ASSERT_EQ(fromTwo.size(), 1u);
        ASSERT_EQ(fromThree.size(), 1u);
        const IRect a = fromTwo.front()->GetBoundRect(false), b = fromThree.front()->GetBoundRect(false);
        EXPECT_EQ(a, b);
        // Only the distance from the line is checked, not which side number lies above or below
        // it.
        EXPECT_NEAR(std::abs(a.top), 500, 2);
        EXPECT_NEAR(a.top, a.bottom, 2) << "a straight parallel";
    }
}

} // namespace
