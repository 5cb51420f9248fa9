// Round corners on whole paths, and the corner rounding of the flat-glass pieces.

#include "ReshapeFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using reshape_test::CountKind;
using reshape_test::Distance;
using reshape_test::MakeCompound;

namespace {

struct ArcSeen {
    IPoint start, centre, end;
};

std::vector<ArcSeen> Arcs(const EPath& path)
{
    std::vector<ArcSeen> arcs;
    std::size_t p = 0;
    for (int32_t kind : path.m_kinds) {
        if (kind == PathArc)
            arcs.push_back({path.m_points[p - 1], path.m_points[p], path.m_points[p + 2]});
        p += static_cast<std::size_t>(PointsOfKind(kind));
    }
    return arcs;
}

TEST(RoundCorners, SquareCornersBecomeQuarterArcsKeepingTheMiddleOfEachSide)
{
    auto square = MakeSquare(0, 0, 10000);
    square->RoundCorners(5000.0, 45.0, 0);
    const std::vector<ArcSeen> arcs = Arcs(*square);
    ASSERT_EQ(arcs.size(), 4u);
    for (const ArcSeen& arc : arcs) {
        EXPECT_NEAR(Distance(arc.start, arc.centre), 2500.0, 1.0);
        EXPECT_NEAR(Distance(arc.end, arc.centre), 2500.0, 1.0);
    }
    // Every side keeps its middle 5000 units as a line.
    const PointList& p = square->m_points;
    for (IPoint end : {IPoint{7500, 0}, IPoint{10000, 7500}, IPoint{2500, 10000}, IPoint{0, 2500}})
        EXPECT_NE(std::find(p.begin(), p.end(), end), p.end()) << end.x << "," << end.y;
    EXPECT_EQ(square->m_closed, 1);
    EXPECT_EQ(p.front(), p.back());
}

TEST(RoundCorners, RightAnglesAreNotSharperThanNinetyDegrees)
{
    auto square = MakeSquare(0, 0, 10000);
    square->RoundCorners(5000.0, 90.0, 0);
    EXPECT_EQ(square->m_points, (PointList{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}));
}

TEST(RoundCorners, SmallRadiusWorksAsTwoHundred)
{
    auto square = MakeSquare(0, 0, 10000);
    square->RoundCorners(0.0, 45.0, 0);
    const std::vector<ArcSeen> arcs = Arcs(*square);
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_NEAR(Distance(arcs[0].start, arcs[0].centre), 100.0, 1.0);
}

TEST(RoundCorners, OpenPolylineKeepsItsEnds)
{
    auto open = MakeAutoClosedPolyline({{0, 0}, {10000, 0}, {10000, 10000}});
    open->RoundCorners(2000.0, 45.0, 0);
    EXPECT_EQ(Arcs(*open).size(), 1u);
    EXPECT_EQ(open->m_points.front(), (IPoint{0, 0}));
    EXPECT_EQ(open->m_points.back(), (IPoint{10000, 10000}));
}

TEST(RoundCorners, CompoundPathKeepsItsContoursApart)
{
    // Two squares in one path: each is rounded on its own and no line joins them.
    auto path = MakeCompound({SquarePoints(0, 0, 10000), SquarePoints(20000, 0, 10000)});
    path->RoundCorners(5000.0, 45.0, 0);
    EXPECT_EQ(CountKind(*path, PathMoveTo), 2);
    EXPECT_EQ(Arcs(*path).size(), 8u);
}

TEST(RoundCorners, SelectedNodeRoundsOnlyItsCorner)
{
    auto square = MakeSquare(0, 0, 10000);
    square->m_selectedNodes = {2}; // the node (10000, 10000)
    square->m_selectedNodeSegments = {2};
    square->RoundCorners(5000.0, 45.0, 0);
    const std::vector<ArcSeen> arcs = Arcs(*square);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].start, (IPoint{10000, 7500}));
    EXPECT_EQ(arcs[0].end, (IPoint{7500, 10000}));
}

TEST(RoundPolygonCorners, RectangleGetsQuarterArcsOfTheRadius)
{
    auto rectangle = MakeAutoClosedPolyline({{0, 0}, {5000, 0}, {5000, 3000}, {0, 3000}, {0, 0}});
    rectangle->RoundPolygonCorners(0.0, 1250);
    const std::vector<ArcSeen> arcs = Arcs(*rectangle);
    ASSERT_EQ(arcs.size(), 4u);
    for (const ArcSeen& arc : arcs)
        EXPECT_NEAR(Distance(arc.start, arc.centre), 1250.0, 1.5);
    // It starts at the setback point on its last edge, 1250 before the corner at (0, 0).
    EXPECT_EQ(rectangle->m_points.front(), (IPoint{0, 1250}));
    EXPECT_EQ(rectangle->m_points.back(), rectangle->m_points.front());
}

TEST(RoundPolygonCorners, NegativeRadiusMakesCovesAboutTheCorners)
{
    auto rectangle = MakeAutoClosedPolyline({{0, 0}, {5000, 0}, {5000, 3000}, {0, 3000}, {0, 0}});
    rectangle->RoundPolygonCorners(0.0, -500);
    const std::vector<ArcSeen> arcs = Arcs(*rectangle);
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[0].centre, (IPoint{0, 0}));
    EXPECT_NEAR(Distance(arcs[0].start, arcs[0].centre), 500.0, 1.0);
}

} // namespace
