// Drag-knife compensation of the cut copy of a path and the knife start before it.

#include "ReshapeFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using reshape_test::CountKind;
using reshape_test::Distance;
using reshape_test::MakeCompound;

namespace {

// Every arc of the path with its start (the point before it).
struct KnifeArc {
    IPoint start, centre, end;
    int32_t flag;
};

std::vector<KnifeArc> KnifeArcs(const EPath& path)
{
    std::vector<KnifeArc> arcs;
    std::size_t p = 0;
    for (int32_t kind : path.m_kinds) {
        if (kind == PathArc)
            arcs.push_back(
                {path.m_points[p - 1], path.m_points[p], path.m_points[p + 2], path.m_points[p + 1].x});
        p += static_cast<std::size_t>(PointsOfKind(kind));
    }
    return arcs;
}

TEST(KnifeOffset, ClosedSquareGetsSwivelLoopsAtItsInnerCornersThenLeadInAndOvercut)
{
    auto square = MakeSquare(0, 0, 1000);
    uint8_t knifeState = 1;
    square->ApplyKnifeOffset(100.0, knifeState);

    const std::vector<KnifeArc> arcs = KnifeArcs(*square);
    ASSERT_EQ(arcs.size(), 3u);
    for (const KnifeArc& arc : arcs) {
        EXPECT_NEAR(Distance(arc.start, arc.centre), 100.0, 0.5);
        EXPECT_NEAR(Distance(arc.end, arc.centre), 100.0, 0.5);
        EXPECT_NEAR(Distance(arc.start, arc.end), 141.4, 0.5); // a quarter turn
    }
    // Reversed (the outline now runs clockwise) and opened at its start with a lead-in of
    // 100 / 1.5 along the leaving edge and an overcut of 100 past the start.
    EXPECT_EQ(square->m_points[0], (IPoint{0, -67}));
    EXPECT_EQ(square->m_points[1], (IPoint{0, 0}));
    EXPECT_EQ(square->m_points[2], (IPoint{0, 1000}));
    EXPECT_EQ(square->m_points.back(), (IPoint{-100, 0}));
    EXPECT_EQ(square->m_kinds[1], PathLineTo);
    EXPECT_EQ(square->m_closed, 0);
    EXPECT_EQ(knifeState, 0);
}

TEST(KnifeOffset, EachLoopStopsShortOfTheCornerAndComesBackToIt)
{
    auto square = MakeSquare(0, 0, 1000);
    uint8_t knifeState = 1;
    square->ApplyKnifeOffset(100.0, knifeState);
    // Before reversal the first corner (1000, 0) got (900, 0), the arc about it to
    // (1000, -100) and a line back; reversed, the line back comes first.
    const PointList& p = square->m_points;
    const auto corner = std::find(p.begin(), p.end(), IPoint{1000, -100});
    ASSERT_NE(corner, p.end());
    const std::size_t i = static_cast<std::size_t>(corner - p.begin());
    EXPECT_EQ(p[i - 1], (IPoint{1000, 0})); // the line from the corner out to the arc
    EXPECT_EQ(p[i + 1], (IPoint{1000, 0})); // the arc's centre is the corner
    EXPECT_EQ(p[i + 3], (IPoint{900, 0}));  // the arc ends 100 short of the corner
}

TEST(KnifeOffset, KnifeStartThenOffsetLoopsEveryCornerAndOvercutsTheSmoothStart)
{
    auto square = MakeSquare(0, 0, 1000);
    ASSERT_EQ(square->OrientStartPoint(180.0, true), 4);
    EXPECT_EQ(square->m_points.front(), (IPoint{200, 0}));
    EXPECT_EQ(square->m_points[1], (IPoint{0, 0}));

    uint8_t knifeState = 1;
    square->ApplyKnifeOffset(100.0, knifeState);
    // The start lies in the middle of an edge: four corners get loops, the straight closing
    // takes the overcut form (start moved on by 100 - 30, overcut 100 + 30) and the knife
    // state stays 1.
    EXPECT_EQ(KnifeArcs(*square).size(), 4u);
    EXPECT_EQ(square->m_points.front(), (IPoint{270, 0}));
    EXPECT_EQ(square->m_points.back(), (IPoint{330, 0}));
    EXPECT_EQ(knifeState, 1);
}

TEST(KnifeOffset, SharpEndOfThePreviousOutlineGivesTheNextOneALeadIn)
{
    // A rounded closing corner: the outline closes along a straight edge.
    auto path = MakeAutoClosedPolyline({{500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}, {500, 0}});
    uint8_t knifeState = 0;
    path->ApplyKnifeOffset(100.0, knifeState);
    EXPECT_EQ(knifeState, 1);
    EXPECT_EQ(path->m_kinds[1], PathLineTo);
    EXPECT_EQ(path->m_points[1], (IPoint{500, 0})); // the lead-in ends on the old start
}

TEST(KnifeOffset, OpenPaths)
{
    struct Case {
        const char* name;
        PointList points;
        PointList expected;
    } cases[] = {
        {"horizontal line moves forward", {{0, 0}, {1000, 0}}, {{100, 0}, {1100, 0}}},
        {"sloped line is overcut at its end", {{0, 0}, {1000, 500}}, {{0, 0}, {1089, 545}}},
        {"polyline overcuts its last line only",
         {{0, 0}, {1000, 0}, {1000, 3000}},
         {{0, 0}, {1000, 0}, {1000, 3100}}},
    };
    for (const Case& c : cases) {
        auto path = MakeAutoClosedPolyline(c.points);
        uint8_t knifeState = 1;
        path->ApplyKnifeOffset(100.0, knifeState);
        // The polyline's corner at (1000, 0) gains a loop; compare its ends only.
        EXPECT_EQ(path->m_points.front(), c.expected.front()) << c.name;
        EXPECT_EQ(path->m_points.back(), c.expected.back()) << c.name;
        EXPECT_EQ(knifeState, 1) << c.name;
    }
}

TEST(KnifeOffset, ShortSidesCapOrSkipTheLoop)
{
    // 12 units before the corner: 12 - 10 is not above 5, no loop. 40 units: K = 30.
    auto tiny = MakeAutoClosedPolyline({{-12, 0}, {0, 0}, {0, 1000}});
    uint8_t knifeState = 1;
    tiny->ApplyKnifeOffset(100.0, knifeState);
    EXPECT_EQ(CountKind(*tiny, PathArc), 0);

    auto shortSide = MakeAutoClosedPolyline({{-40, 0}, {0, 0}, {0, 1000}});
    shortSide->ApplyKnifeOffset(100.0, knifeState);
    ASSERT_EQ(CountKind(*shortSide, PathArc), 1);
    EXPECT_EQ(shortSide->m_points[1], (IPoint{-30, 0}));
}

TEST(KnifeOffset, CornerOfExactlyFortyFiveDegreesIsNotSharp)
{
    IPoint a, b, c;
    double angle = 0.0;
    auto gentle = MakeAutoClosedPolyline({{-1000, 0}, {0, 0}, {1000, 1000}});
    EXPECT_FALSE(gentle->GetCornerDirections(1, 1, a, b, c, angle));
    auto sharper = MakeAutoClosedPolyline({{-1000, 0}, {0, 0}, {1000, 1003}});
    EXPECT_TRUE(sharper->GetCornerDirections(1, 1, a, b, c, angle));
}

TEST(KnifeOffset, CompoundOutlineEndsEachContourOnItsOwn)
{
    // Two closed squares in one path: neither lead-in nor overcut may run across from one
    // square to the other.
    auto path = MakeCompound({SquarePoints(0, 0, 1000), SquarePoints(5000, 0, 1000)});
    uint8_t knifeState = 1;
    path->ApplyKnifeOffset(100.0, knifeState);
    EXPECT_EQ(CountKind(*path, PathMoveTo), 2);
    // Every line stays within its own square (plus the offset).
    std::size_t p = 0;
    IPoint previous{};
    for (int32_t kind : path->m_kinds) {
        const IPoint end = path->m_points[p + static_cast<std::size_t>(PointsOfKind(kind)) - 1];
        if (kind == PathLineTo) {
            EXPECT_LT(std::abs(end.x - previous.x), 1200) << "line from " << previous.x << " to " << end.x;
        }
        previous = end;
        p += static_cast<std::size_t>(PointsOfKind(kind));
    }
    EXPECT_EQ(knifeState, 0);
}

} // namespace
