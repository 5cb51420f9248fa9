// Crossings of a path with a straight line: the segment form, the cut along the line and the
// bridge helpers.

#include "support/EngineBuilders.h"
#include "support/PathBuilders.h"

#include "elements/PathEngineConversion.h"

#include <gtest/gtest.h>

#include <memory>

using pathenginetest::MakeEngine;

namespace {

int CountKind(const DoubleChemin& engine, int kind)
{
    int count = 0;
    for (int32_t k : engine.segmentKinds)
        count += k == kind ? 1 : 0;
    return count;
}

// Sums the flags themselves, so the result is a number of nodes only while crossing holds nothing
// but 0 or 1.
int CountCrossingNodes(const DoubleChemin& engine)
{
    int count = 0;
    for (const CSuperAray& node : engine.nodes)
        count += node.crossing;
    return count;
}

} // namespace

TEST(PathEngineLine, SquareIsCutInTwoHalves)
{
    const auto square = MakeSquare(0, 0, 10000);
    DoubleChemin engine;
    ASSERT_EQ(LoadWithLineCrossings(engine, *square, -5000, 5000, 15000, 5000), 2);
    // One start entry, then six line segments: the cut at y = 5000 splits the left and right sides
    // in two, so four sides become six.
    EXPECT_EQ(engine.segmentKinds, (std::vector<int32_t>{0, 1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(engine.crossingPositions.size(), 2u);
    // Distance from the line's start at x = -5000 decides the order: 5000 to the left side, 15000
    // to the right. The outline itself reaches the right side first, so path order would fail
    // here.
    EXPECT_NEAR(engine.crossingPositions[0].x, 0, 0.01) << "the crossing nearer the line's start first";
    EXPECT_NEAR(engine.crossingPositions[1].x, 10000, 0.01);
    for (const CSuperAray& node : engine.nodes) {
        EXPECT_EQ(node.id, 0);
        EXPECT_EQ(node.curveMark, 255);
    }

    EnginePathList pieces;
    PointList linePoints;
    CutAtLine(engine, pieces, *square, linePoints);
    ASSERT_EQ(pieces.size(), 2u);
    // The two pieces run along the cut in opposite directions, this one from x = 10000 to 0 and
    // the next from 0 to 10000, so both keep the square's direction of travel. Each repeats its
    // first point at the end.
    EXPECT_EQ(pieces[0]->m_points, (PointList{{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}, {0, 0}}));
    EXPECT_EQ(pieces[1]->m_points,
              (PointList{{10000, 5000}, {10000, 10000}, {0, 10000}, {0, 5000}, {10000, 5000}}));
    for (const auto& piece : pieces) {
        EXPECT_EQ(piece->m_closed, 1);
        EXPECT_EQ(piece->m_kinds.front(), 0);
    }
    EXPECT_EQ(linePoints, (PointList{{0, 5000}, {10000, 5000}}));
}

TEST(PathEngineLine, LineStartingInsideCrossesOnce)
{
    // The line starts at the square's centre and is not extended backwards, so it meets the right
    // side but not the left.
    const auto square = MakeSquare(0, 0, 10000);
    DoubleChemin engine;
    EXPECT_EQ(LoadWithLineCrossings(engine, *square, 5000, 5000, 15000, 5000), 1);
    DoubleChemin missed;
    EXPECT_EQ(LoadWithLineCrossings(missed, *square, 20000, 0, 30000, 5000), 0);
}

TEST(PathEngineLine, CurvesAndArcsSplitAtEachCrossing)
{
    // A cubic bulging to y = 7500 crossed twice by the line y = 2000.
    const auto curve = Recalculated(MakePath({0, 2}, {{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}}, true));
    DoubleChemin curveEngine;
    ASSERT_EQ(LoadWithLineCrossings(curveEngine, *curve, -1000, 2000, 11000, 2000), 2);
    // Two crossings divide the single curve into three, each still a curve of kind 2 rather than a
    // run of straight segments.
    EXPECT_EQ(CountKind(curveEngine, 2), 3);
    EXPECT_EQ(CountCrossingNodes(curveEngine), 2);
    // The start node plus three nodes for each of the three curves. Just two of these ten carry
    // the crossing flag.
    EXPECT_EQ(curveEngine.nodes.size(), 1u + 9u);
    EXPECT_EQ(curveEngine.nodes.back().x, 10000);

    // A half circle of radius 5000 crossed twice by the line y = 3000.
    const auto arc = Recalculated(MakePath({0, 3}, {{5000, 0}, {0, 0}, {0, 0}, {-5000, 0}}, true));
    DoubleChemin arcEngine;
    ASSERT_EQ(LoadWithLineCrossings(arcEngine, *arc, -6000, 3000, 6000, 3000), 2);
    EXPECT_EQ(CountKind(arcEngine, 3), 3);
    EXPECT_EQ(CountCrossingNodes(arcEngine), 2);
    // Each arc takes three nodes after the start: centre, direction item and end point. Index 3 is
    // therefore the end of the first arc, which is the first crossing on the path.
    ASSERT_EQ(arcEngine.nodes.size(), 1u + 9u);
    EXPECT_EQ(arcEngine.nodes[1].x, 0) << "centre";
    EXPECT_EQ(arcEngine.nodes[2].x, 0) << "direction item";
    EXPECT_NEAR(arcEngine.nodes[3].y, 3000, 1);
    EXPECT_EQ(arcEngine.crossingPositions.size(), 2u);
    // At y = 3000 a radius of 5000 gives x = 4000 and -4000. The arc sets out from x = 5000 and
    // meets 4000 first, but the line starts at x = -6000, so -4000 leads the sorted records.
    EXPECT_NEAR(arcEngine.crossingPositions[0].x, -4000, 1) << "sorted from the line's first end";
}

TEST(PathEngineLine, PartnerCrossingsComeInPairs)
{
    DoubleChemin engine;
    // Records at x = 0, 10, 20 and 30 pair by position in the list: 0 with 1, 2 with 3. The
    // neighbours 1 and 2 are not partners, and a point matching no record gives -1.
    for (int i = 0; i < 4; ++i)
        engine.crossingPositions.push_back({i, i, 10.0 * i, 0.0});
    EXPECT_EQ(engine.FindPartnerCrossing(0, 0), 1);
    EXPECT_EQ(engine.FindPartnerCrossing(10, 0), 0);
    EXPECT_EQ(engine.FindPartnerCrossing(30, 0), 2);
    EXPECT_EQ(engine.FindPartnerCrossing(20, 0), 3);
    EXPECT_EQ(engine.FindPartnerCrossing(5, 0), -1);
}

TEST(PathEngineLine, CrossingRecordsSortStrictly)
{
    const DPoint origin{0, 0};
    // Distances from the origin are 5, 10 and 5. Equal distances must compare false, as must a
    // record with itself, because std::sort requires a strict ordering of its comparator.
    const DoubleChemin::BigPos near{0, 0, 3, 4};
    const DoubleChemin::BigPos far{0, 0, 6, 8};
    const DoubleChemin::BigPos sameDistance{0, 0, 4, 3};
    EXPECT_TRUE(CompareCrossingDistance(near, far, origin));
    EXPECT_FALSE(CompareCrossingDistance(far, near, origin));
    EXPECT_FALSE(CompareCrossingDistance(near, sameDistance, origin));
    EXPECT_FALSE(CompareCrossingDistance(near, near, origin));
}

TEST(PathEngineBridge, LineCrossingsAreInsertedOncePerSegment)
{
    DoubleChemin square = MakeEngine({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    square.nextNodeId = 5;
    EXPECT_EQ(square.InsertLineCrossings(-500, 500, 1500, 500), 2);
    ASSERT_EQ(square.nodes.size(), 7u);
    // The crossing on the right side goes in at index 2 and shifts the later nodes by one, which
    // puts the crossing on the left side at index 5. Each insertion draws an id from nextNodeId,
    // moving it from 5 to 7.
    EXPECT_EQ(square.nodes[2].crossing, 1);
    EXPECT_EQ(square.nodes[2].x, 1000);
    EXPECT_EQ(square.nodes[2].y, 500);
    EXPECT_EQ(square.nodes[2].id, 5);
    EXPECT_EQ(square.nodes[5].crossing, 1);
    EXPECT_EQ(square.nodes[5].x, 0);
    EXPECT_EQ(square.nextNodeId, 7);

    DoubleChemin missed = MakeEngine({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    EXPECT_EQ(missed.InsertLineCrossings(2000, 0, 3000, 1000), 0);
    EXPECT_EQ(missed.nodes.size(), 5u);
}

TEST(PathEngineBridge, JoinRunsRoundBothListsFromTheirFirstCrossings)
{
    // A0..A4 and B0..B4, each closed, with ids that name them: A as 0..4, B as 100..104.
    DoubleChemin a = MakeEngine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    a.nodes[2].crossing = 1;
    DoubleChemin b = MakeEngine({{100, 0}, {110, 0}, {110, 10}, {100, 10}, {100, 0}});
    for (int i = 0; i < 5; ++i)
        b.nodes[i].id = 100 + i;
    b.nodes[3].crossing = 1;
    a.nextNodeId = 50;

    // Each list is walked once round from its crossing node. Index 0 is skipped on the way because
    // the closing node 4 already stands for that point. The copies of B3 and A2 make the bridge
    // run out and back, closing the joined list where it began.
    const DoubleChemin joined = a.JoinAtCrossings(b);
    std::vector<int32_t> ids;
    for (const CSuperAray& node : joined.nodes)
        ids.push_back(node.id);
    // A2, A3, A4, A1, A2, B3 (copy), B4, B1, B2, B3, A2 (copy).
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 4, 1, 2, 50, 104, 101, 102, 103, 51}));
    // Copies keep the position of their crossing node but take fresh ids, 50 and 51, from the
    // counter of a, which therefore ends at 52.
    EXPECT_EQ(joined.nodes[5].x, 100);
    EXPECT_EQ(joined.nodes[5].y, 10);
    EXPECT_EQ(joined.nodes[10].x, 10);
    EXPECT_EQ(joined.nodes[10].y, 10);
    EXPECT_EQ(a.nextNodeId, 52);
}
