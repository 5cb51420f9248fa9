// Adding a node by splitting a segment, and replacing the stretch between two nodes.

#include "ReshapeFixtures.h"

#include <gtest/gtest.h>

namespace {

// Calls the node-adding methods on hand-built paths and compares the resulting point and kind
// lists. The two SplitAt methods take their segment from m_currentSegment and m_currentPoint, so
// each test sets both first. SplitClosedAtNodes instead takes two node indexes and hands back two
// new open pieces.
TEST(SplitAtPoint, LinesTakeTheNodeOnTheLine)
{
    struct Case {
        // On a flatter line the click's x is kept and y computed, 400 * 500 / 1000 = 200; on a
        // steep or vertical one y is kept. A perpendicular foot would give about (424, 212) in the
        // first case.
        IPoint start, end, click, node;
    } cases[] = {
        {{0, 0}, {1000, 500}, {400, 260}, {400, 200}},
        {{0, 0}, {100, 1000}, {30, 500}, {50, 500}},
        {{300, 0}, {300, 1000}, {280, 700}, {300, 700}},
    };
    for (const Case& c : cases) {
        auto line = MakeAutoClosedPolyline({c.start, c.end});
        line->m_currentSegment = 1;
        line->m_currentPoint = 1;
        line->SplitAtPoint(nullptr, nullptr, c.click.x, c.click.y);
        EXPECT_EQ(line->m_points, (PointList{c.start, c.node, c.end}));
        EXPECT_EQ(line->m_kinds.size(), 3u);
    }
}

TEST(SplitAtPoint, CubicSplitsAtTheClickedPoint)
{
    auto curve = MakeSegmentPath({0, 0}, {{PathBezier, {{0, 1000}, {1000, 1000}, {1000, 0}}}});
    curve->m_currentSegment = 1;
    curve->m_currentPoint = 1;
    curve->SplitAtPoint(nullptr, nullptr, 500, 750);
    EXPECT_EQ(curve->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier, PathBezier}));
    ASSERT_EQ(curve->m_points.size(), 7u);
    // At t = 0.5 the curve gives x = (3 * 1000 + 1000) / 8 = 500 and y = (3000 + 3000) / 8 = 750.
    EXPECT_EQ(curve->m_points[3], (IPoint{500, 750}));
    EXPECT_EQ(curve->m_points[6], (IPoint{1000, 0}));
    EXPECT_NEAR(curve->m_points[2].x, 250, 15);
    EXPECT_NEAR(curve->m_points[2].y, 750, 15);
}

TEST(SplitAtMidpoint, LineGetsItsMiddleAndArcsStayWhole)
{
    auto line = MakeAutoClosedPolyline({{0, 0}, {5, 5}});
    line->m_currentSegment = 1;
    line->m_currentPoint = 1;
    line->SplitAtMidpoint(nullptr, nullptr, 0, 0);
    // The middle, 2.5, is cut to 2 on both axes.
    EXPECT_EQ(line->m_points, (PointList{{0, 0}, {2, 2}, {5, 5}}));

    auto arc = MakeSegmentPath({1000, 0}, {{PathArc, {{0, 0}, {0, 0}, {0, 1000}}}});
    arc->m_currentSegment = 1;
    arc->m_currentPoint = 1;
    const PointList before = arc->m_points;
    arc->SplitAtMidpoint(nullptr, nullptr, 700, 700);
    EXPECT_EQ(arc->m_points, before);
}

TEST(SplitClosedAtNodes, TieGivesTheFirstPieceToTheOutput)
{
    auto square = MakeAutoClosedPolyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    EPath output;
    // Nodes 2 and 4 cut the outline into two stretches of 2000 units.
    auto other = square->SplitClosedAtNodes(2, 4, output);
    ASSERT_TRUE(other);
    EXPECT_EQ(output.m_points, (PointList{{1000, 1000}, {0, 1000}, {0, 0}}));
    EXPECT_EQ(other->m_points, (PointList{{0, 0}, {1000, 0}, {1000, 1000}}));
    EXPECT_EQ(square->m_points.size(), 5u); // the path itself is unchanged

    auto open = MakeAutoClosedPolyline({{0, 0}, {1000, 0}, {1000, 1000}});
    EXPECT_FALSE(open->SplitClosedAtNodes(1, 2, output));
}

} // namespace
