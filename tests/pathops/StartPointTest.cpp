// Where a path begins: snapping nearly meeting ends shut, the topmost vertex, moving the start
// of a closed path, and the knife start on the segment nearest a direction.

#include "ReshapeFixtures.h"

#include <gtest/gtest.h>

namespace {

// Checks how a path's start is chosen or moved, comparing whole point lists because a closed path
// repeats its first point at the end and both copies must change together. MoveStartTo turns the
// lists round to a given segment, while OrientStartPoint puts the start part-way along an edge and
// reports which segment it took.
TEST(SnapEndToStart, EndsWithinFourUnitsAreJoined)
{
    auto near = MakeAutoClosedPolyline({{0, 0}, {1000, 0}, {3, 1}});
    // Cleared by hand, so that a 1 afterwards can come only from SnapEndToStart.
    near->m_closed = 0;
    near->SnapEndToStart();
    EXPECT_EQ(near->m_points.back(), (IPoint{0, 0}));
    EXPECT_EQ(near->m_closed, 1);

    // Offsets of 3 and 2 add up to 5 and stay open, although the straight distance is about 3.6;
    // the 3 and 1 above add up to 4.
    auto far = MakeAutoClosedPolyline({{0, 0}, {1000, 0}, {3, 2}});
    far->m_closed = 0;
    far->SnapEndToStart();
    EXPECT_EQ(far->m_points.back(), (IPoint{3, 2}));
    EXPECT_EQ(far->m_closed, 0);
}

TEST(FindExtremePointIndex, TopmostThenLeftmostThenFirst)
{
    // The largest y wins, then the smallest x, then the lowest index. An empty path gives 0, the
    // same answer as a path whose first point is the extreme.
    struct Case {
        PointList points;
        int32_t expected;
    } cases[] = {
        {{{0, 0}, {10, 5}, {4, 5}, {-2, 5}, {0, 0}}, 3},
        {{{0, 0}, {5, 5}, {5, 5}}, 1},
        {{{5, 0}, {2, 0}, {8, 9}, {6, 9}}, 3},
        {{}, 0},
    };
    for (const Case& c : cases) {
        EPath path;
        path.m_points = c.points;
        EXPECT_EQ(path.FindExtremePointIndex(), c.expected);
    }
}

TEST(MoveStartTo, RotatesAClosedPathToTheSegmentStart)
{
    auto square = MakeSquare(0, 0, 1000);
    square->MoveStartTo(2);
    EXPECT_EQ(square->m_points, (PointList{{1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}, {1000, 0}}));
    EXPECT_EQ(square->m_kinds.size(), 5u);

    auto curved = MakeSegmentPath(
        {0, 0}, {{PathBezier, {{0, 500}, {500, 1000}, {1000, 1000}}}, {PathLineTo, {{0, 0}}}}, true);
    curved->MoveStartTo(2);
    // The curve moves behind the line as a whole, its control points still in their order.
    EXPECT_EQ(curved->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathBezier}));
    EXPECT_EQ(curved->m_points, (PointList{{1000, 1000}, {0, 0}, {0, 500}, {500, 1000}, {1000, 1000}}));
}

TEST(MoveStartTo, OutOfRangeOrOpenLeavesThePath)
{
    // Segment 0 is the move-to, and 5 is one past the last of the five kinds.
    for (int32_t segment : {0, 5, -1}) {
        auto square = MakeSquare(0, 0, 1000);
        const PointList before = square->m_points;
        square->MoveStartTo(segment);
        EXPECT_EQ(square->m_points, before) << segment;
    }
    auto open = MakeAutoClosedPolyline({{0, 0}, {100, 0}, {100, 100}});
    open->MoveStartTo(2);
    EXPECT_EQ(open->m_points.front(), (IPoint{0, 0}));
}

TEST(OrientStartPoint, TriangleStartsBeforeTheCornerOfItsLeftwardEdge)
{
    auto triangle = MakeAutoClosedPolyline({{0, 0}, {1000, 1000}, {-1000, 1000}, {0, 0}});
    EXPECT_EQ(triangle->OrientStartPoint(180.0, true), 2);
    // The start lies 200 units before the corner at (-1000, 1000).
    EXPECT_EQ(triangle->m_points.front(), (IPoint{-800, 1000}));
    EXPECT_EQ(triangle->m_points[1], (IPoint{-1000, 1000}));
    EXPECT_EQ(triangle->m_points.back(), (IPoint{-800, 1000}));
}

TEST(OrientStartPoint, OpenPathAndShortEdges)
{
    auto open = MakeAutoClosedPolyline({{0, 0}, {1000, 0}, {1000, 1000}});
    EXPECT_EQ(open->OrientStartPoint(180.0, true), -1);

    auto small = MakeAutoClosedPolyline({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});
    // The leftward edge is just 40 units long: the answer is 0 with the path kept, unlike the -1
    // of an open path.
    EXPECT_EQ(small->OrientStartPoint(180.0, true), 0);
    EXPECT_EQ(small->m_points.front(), (IPoint{0, 0}));
}

TEST(OrientStartPoint, LineOfTwoHundredUnitsGetsALeadInOfHalfItsLength)
{
    auto path = MakeAutoClosedPolyline(
        {{0, 0}, {0, 1000}, {-200, 1000}, {-200, 2000}, {-1200, 2000}, {-1200, -1000}, {0, 0}});
    // The first edge running left is (0, 1000) to (-200, 1000).
    ASSERT_EQ(path->OrientStartPoint(180.0, false), 2);
    // Segment 4 also runs left and is longer, but the earlier edge is taken.
    EXPECT_EQ(path->m_points.front(), (IPoint{-100, 1000}));
}

} // namespace
