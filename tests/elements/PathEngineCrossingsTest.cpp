// Self-crossings of node lists and the loops between them.

#include "support/EngineBuilders.h"

#include "elements/EPath.h"
#include "elements/PathEngineConversion.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/CrossingPairSearch.h"
#include "geometry/pathengine/TwinIndex.h"
#include "geometry/pathengine/WindingLoops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using pathenginetest::MakeEngine;
using pathenginetest::MakeEngineSquare;

namespace {

// (0, 0) -> (2000, 2000) -> (2000, 0) -> (0, 2000) -> (0, 0): the first and third segments
// cross at (1000, 1000).
DoubleChemin MakeFigureEight()
{
    return MakeEngine({{0, 0}, {2000, 2000}, {2000, 0}, {0, 2000}, {0, 0}});
}

// A closed polygon of `count` sides on the circle about the origin, counter-clockwise from (radius, 0).
DoubleChemin MakeEngineCircle(double radius, int count)
{
    DoubleChemin engine;
    for (int i = 0; i <= count; ++i) {
        CSuperAray node;
        const double angle = TwoPi * (i % count) / count;
        node.x = std::floor(radius * std::cos(angle));
        node.y = std::floor(radius * std::sin(angle));
        node.id = i;
        engine.nodes.push_back(node);
    }
    engine.nextNodeId = count + 1;
    return engine;
}

std::vector<int> CrossingIndices(const DoubleChemin& engine)
{
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(engine.nodes.size()); ++i) {
        if (engine.nodes[i].crossing)
            indices.push_back(i);
    }
    return indices;
}

PointList PathPoints(const EPath& path)
{
    return path.m_points;
}

// The inner loops of the outline inset by `distance` (over-long mitres cut flat, or rounded
// with mode 2; the mitre limit widened by `miterExtra`), as the inner contour makes them:
// offset, nodes staggered, crossings, loops extracted.
EnginePathList InsetLoops(DoubleChemin& outline, int distance, int mode, double miterExtra)
{
    DoubleChemin offset;
    outline.BuildOffset(1, offset, distance, mode, miterExtra, 0);
    EXPECT_GT(offset.nodes.size(), 3u);
    offset.nextNodeId = outline.nextNodeId + 1;
    offset.StaggerNodes();
    DoubleChemin crossed;
    crossed.clockwise = offset.clockwise;
    EXPECT_GT(offset.ComputeIntersections(crossed), 0);
    EnginePathList paths;
    ExtractLoops(crossed, 0, paths, distance, outline, 0, 1);
    return paths;
}

// The distance from p to the nearest segment of the outline.
double Clearance(const DoubleChemin& outline, const IPoint& p)
{
    double clearance = 1e300;
    for (std::size_t k = 0; k + 1 < outline.nodes.size(); ++k) {
        const CSuperAray& a = outline.nodes[k];
        const CSuperAray& b = outline.nodes[k + 1];
        clearance = std::min(clearance, DistancePointToSegmentD(p.x, p.y, a.x, a.y, b.x, b.y));
    }
    return clearance;
}

} // namespace

TEST(PathEngineCrossings, ConvexListHasNoCrossingAndIsOneLoop)
{
    DoubleChemin circle = MakeEngineCircle(5000, 64);
    const std::size_t count = circle.nodes.size();
    const double firstX = circle.nodes[0].x;
    DoubleChemin crossed;
    EXPECT_EQ(circle.ComputeIntersections(crossed), 0);
    ASSERT_EQ(crossed.nodes.size(), count);
    EXPECT_TRUE(CrossingIndices(crossed).empty());
    // The perturbed copy: node 0 moved by (n + 4) thousandths.
    EXPECT_DOUBLE_EQ(crossed.nodes[0].x, firstX + (count + 4) * 0.001);
    EXPECT_EQ(crossed.nodes[0].x, crossed.nodes.back().x);

    DoubleChemin reference = MakeEngineCircle(5000, 64);
    reference.ComputeBounds();
    EnginePathList paths;
    ExtractLoops(crossed, 0, paths, 100, reference, 1, 1);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->m_closed, 1);
    EXPECT_EQ(paths[0]->m_reserved, 1) << "loop mark for side 1";
    EXPECT_EQ(paths[0]->m_points.front(), paths[0]->m_points.back());
    const IRect box = paths[0]->GetBoundRect(false);
    EXPECT_NEAR(box.right - box.left, 10000, 2);
}

TEST(PathEngineCrossings, FigureEightGetsTwinCrossingNodes)
{
    DoubleChemin source = MakeFigureEight();
    DoubleChemin crossed;
    ASSERT_EQ(source.ComputeIntersections(crossed), 1);
    EXPECT_EQ(source.nextNodeId, 5 + 1 + 4) << "one id up front and four per crossing";

    ASSERT_EQ(crossed.nodes.size(), 7u);
    EXPECT_EQ(CrossingIndices(crossed), (std::vector<int>{1, 4}));
    const CSuperAray& first = crossed.nodes[1];
    const CSuperAray& second = crossed.nodes[4];
    EXPECT_EQ(first.x, second.x);
    EXPECT_EQ(first.y, second.y);
    EXPECT_NE(first.id, second.id);
    EXPECT_NEAR(first.x, 1000.0, 0.01);
    EXPECT_NEAR(first.y, 1000.0, 0.01);
    EXPECT_EQ(crossed.FindTwinNode(1), 4);
    EXPECT_EQ(crossed.FindTwinNode(4), 1);
}

TEST(PathEngineCrossings, FigureEightSplitsIntoItsOuterLoop)
{
    DoubleChemin source = MakeFigureEight();
    source.idsAfterLoad = 5;
    EnginePathList paths;
    ASSERT_EQ(SplitAtSelfCrossings(source, paths), 1);
    ASSERT_EQ(paths.size(), 1u);
    // The walk jumps at the crossing to its twin and goes round the lobe on the left.
    EXPECT_EQ(PathPoints(*paths[0]), (PointList{{0, 0}, {1000, 1000}, {0, 2000}, {0, 0}}));
    EXPECT_EQ(paths[0]->m_closed, 1);

    DoubleChemin again = MakeFigureEight();
    std::vector<DoubleChemin> engines;
    ASSERT_EQ(again.SplitAtSelfCrossingsToEngines(engines), 1);
    ASSERT_EQ(engines.size(), 1u);
    EXPECT_EQ(engines[0].nodes.size(), 4u);
    EXPECT_EQ(engines[0].clockwise, 0);

    DoubleChemin square = MakeEngineSquare(1000);
    EXPECT_EQ(SplitAtSelfCrossings(square, paths), 0);
    EXPECT_EQ(paths.size(), 1u);
}

TEST(PathEngineCrossings, TwoCrossingsOnOneSegmentComeInOrderWithAMiddleNode)
{
    // The first segment runs along y = 0 and is crossed at x = 2500 (by the third segment)
    // and at x = 1500 (by the fourth).
    DoubleChemin source =
        MakeEngine({{0, 0}, {3000, 0}, {3000, 1000}, {2000, -1000}, {1000, 1000}, {0, 1000}, {0, 0}});
    DoubleChemin crossed;
    ASSERT_EQ(source.ComputeIntersections(crossed), 2);
    ASSERT_EQ(crossed.nodes.size(), 12u);
    EXPECT_EQ(CrossingIndices(crossed), (std::vector<int>{1, 3, 6, 8}));
    EXPECT_NEAR(crossed.nodes[1].x, 1500, 0.1);
    EXPECT_NEAR(crossed.nodes[3].x, 2500, 0.1);
    EXPECT_NEAR(crossed.nodes[2].x, 2000, 0.1);
    EXPECT_EQ(crossed.nodes[2].crossing, 0);
    // Ids are drawn in pair order: the crossing at 2500 first.
    EXPECT_EQ(crossed.nodes[3].id, 9);
    EXPECT_EQ(crossed.nodes[1].id, 11);
    EXPECT_EQ(crossed.nodes[2].id, 11) << "the middle node takes the id of the crossing before it";
    EXPECT_EQ(crossed.nodes[6].id, 13);
    EXPECT_EQ(crossed.nodes[8].id, 15);
}

TEST(PathEngineCrossings, SourceIsClosedAndTakesTheDestinationsOrientation)
{
    DoubleChemin open = MakeEngine({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    open.clockwise = 1;
    DoubleChemin crossed;
    crossed.clockwise = 0;
    open.ComputeIntersections(crossed);
    EXPECT_EQ(open.nodes.front().x, open.nodes.back().x);
    EXPECT_EQ(open.nodes.front().y, open.nodes.back().y);
    EXPECT_EQ(open.clockwise, 0);

    DoubleChemin empty;
    DoubleChemin untouched = MakeEngineSquare(10);
    EXPECT_EQ(empty.ComputeIntersections(untouched), 0);
    EXPECT_EQ(untouched.nodes.size(), 5u);
}

TEST(PathEngineCrossings, NeighboursEndsAndArcRunsAreNotTested)
{
    // Segment 0 and the last segment cross, but touch through the closing node.
    const DoubleChemin lastCrossesFirst = MakeEngine({{0, 0}, {1000, 0}, {1000, 1000}, {500, -500}});
    EXPECT_TRUE(pathengine::FindCrossingPairs(lastCrossesFirst.nodes).empty());

    // A segment folding back over its neighbour is no crossing.
    const DoubleChemin foldBack = MakeEngine({{0, 0}, {1000, 0}, {500, 0}});
    EXPECT_TRUE(pathengine::FindCrossingPairs(foldBack.nodes).empty());

    // The same crossing figure with plain ids, then as one arc run.
    DoubleChemin run =
        MakeEngine({{0, 0}, {2000, 2000}, {2000, 0}, {0, 2000}, {0, 3000}, {-1000, 3000}, {0, 0}});
    EXPECT_EQ(pathengine::FindCrossingPairs(run.nodes), (std::vector<pathengine::CrossingPair>{{0, 2}}));
    for (int i = 0; i <= 4; ++i)
        run.nodes[i].id = 10000;
    EXPECT_TRUE(pathengine::FindCrossingPairs(run.nodes).empty());
}

TEST(PathEngineCrossings, GridSearchFindsWhatTestingEveryPairFinds)
{
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> coordinate(0.0, 100000.0);
    std::uniform_real_distribution<double> step(-3000.0, 3000.0);
    std::uniform_int_distribution<int> chance(0, 9);
    for (int round = 0; round < 6; ++round) {
        DoubleChemin::NodeList nodes;
        CSuperAray node;
        node.x = coordinate(random);
        node.y = coordinate(random);
        int id = 0;
        const int count = 500 + round * 400;
        for (int i = 0; i < count; ++i) {
            // Mostly short steps with a few long jumps, and runs of arc-group ids.
            if (chance(random) == 0) {
                node.x = coordinate(random);
                node.y = coordinate(random);
            } else {
                node.x += step(random);
                node.y += step(random);
            }
            if (chance(random) < 3)
                node.id = 10000 + id / 7;
            else
                node.id = id;
            ++id;
            nodes.push_back(node);
        }
        nodes.push_back(nodes.front());
        const auto expected = pathengine::FindCrossingPairsByPairs(nodes);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(pathengine::FindCrossingPairs(nodes), expected) << "round " << round;
    }
}

// Outlines that a line across meets only a few times (rings with loops, as offsets of lettering
// make them): the search sweeps them along one axis. Ties of coordinates, segments of no width
// and arc runs included.
TEST(PathEngineCrossings, SweepFindsWhatTestingEveryPairFinds)
{
    struct Shape {
        const char* name;
        int count;
        double loop;  // radius of the small circle whose turns make loops
        int turns;    // loops along the ring
        bool rounded; // whole units: many equal coordinates
        bool flat;    // every node on one line
        int arcRun;   // ids in runs of this many arc-group nodes (0: plain ids)
    };
    const Shape shapes[] = {
        {"ring with loops", 900, 2000.0, 40, false, false, 0},
        {"rounded ring with arc runs", 1200, 1500.0, 50, true, false, 15},
        {"ring crossing itself once per turn", 700, 30000.0, 3, true, false, 0},
        {"back and forth on one line", 300, 0.0, 0, true, true, 7},
        {"staircase", 800, 0.0, 0, true, false, 0},
    };
    for (const Shape& shape : shapes) {
        DoubleChemin::NodeList nodes;
        double extentX = 0.0;
        double extentY = 0.0;
        for (int i = 0; i < shape.count; ++i) {
            const double t = 2.0 * Pi * i / shape.count;
            CSuperAray node;
            if (shape.flat) {
                // Forward and back again, drifting along the line.
                node.x = (i % 40 < 20 ? i % 40 : 40 - i % 40) * 100.0 + i * 50.0;
                node.y = 5000.0;
            } else if (shape.loop == 0.0) {
                // Steps of equal x and y, then back over them half a step aside.
                const int step = i < shape.count / 2 ? i : shape.count - i;
                node.x =
                    (step / 2 + (i < shape.count / 2 ? 0 : 1)) * 300.0 + (i < shape.count / 2 ? 0.0 : 150.0);
                node.y = ((step + 1) / 2) * 300.0 + (i < shape.count / 2 ? 0.0 : 150.0);
            } else {
                node.x = 50000.0 * std::cos(t) + shape.loop * std::cos(shape.turns * t);
                node.y = 50000.0 * std::sin(t) + shape.loop * std::sin(shape.turns * t);
            }
            if (shape.rounded) {
                node.x = std::round(node.x);
                node.y = std::round(node.y);
            }
            node.id = shape.arcRun > 0 && (i / shape.arcRun) % 2 == 0 ? 10000 + i / shape.arcRun : i;
            if (!nodes.empty()) {
                extentX += std::fabs(node.x - nodes.back().x);
                extentY += std::fabs(node.y - nodes.back().y);
            }
            nodes.push_back(node);
        }
        nodes.push_back(nodes.front());
        // The shapes are meant for the sweep: a line across one axis meets few segments.
        double minX = nodes[0].x, maxX = minX, minY = nodes[0].y, maxY = minY;
        for (const CSuperAray& node : nodes) {
            minX = std::min(minX, node.x);
            maxX = std::max(maxX, node.x);
            minY = std::min(minY, node.y);
            maxY = std::max(maxY, node.y);
        }
        const double across = std::min(maxX > minX ? extentX / (maxX - minX) : HUGE_VAL,
                                       maxY > minY ? extentY / (maxY - minY) : HUGE_VAL);
        EXPECT_LE(across, 16.0) << shape.name;
        const auto expected = pathengine::FindCrossingPairsByPairs(nodes);
        EXPECT_EQ(pathengine::FindCrossingPairs(nodes), expected) << shape.name;
        if (!shape.flat) {
            EXPECT_FALSE(expected.empty()) << shape.name;
        }
    }
}

// An outline the sweep would take with a NaN coordinate at either end (the closing node's NaN
// leaves every box ordered) or an infinite one: the search still finds what testing every pair
// finds.
TEST(PathEngineCrossings, SearchWithPointsThatOrderNoWayFindsWhatTestingEveryPairFinds)
{
    DoubleChemin::NodeList ring;
    const int count = 600;
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * Pi * i / count;
        CSuperAray node;
        node.x = std::round(50000.0 * std::cos(t) + 2000.0 * std::cos(40 * t));
        node.y = std::round(50000.0 * std::sin(t) + 2000.0 * std::sin(40 * t));
        node.id = i;
        ring.push_back(node);
    }
    ring.push_back(ring.front());
    const double nan = std::nan("");
    struct Case {
        int node;
        bool onX;
        double value;
    };
    const Case cases[] = {
        {0, true, nan},      {0, false, nan},           {count, true, nan},    {count, false, nan},
        {0, true, HUGE_VAL}, {count, false, -HUGE_VAL}, {300, true, HUGE_VAL}, {300, false, -HUGE_VAL},
        {300, true, nan},    {300, false, nan},
    };
    for (const Case& c : cases) {
        DoubleChemin::NodeList nodes = ring;
        (c.onX ? nodes[c.node].x : nodes[c.node].y) = c.value;
        const auto expected = pathengine::FindCrossingPairsByPairs(nodes);
        EXPECT_EQ(pathengine::FindCrossingPairs(nodes), expected)
            << "node " << c.node << (c.onX ? " x " : " y ") << c.value;
        EXPECT_GT(expected.size(), 10u) << "node " << c.node;
    }
}

TEST(PathEngineCrossings, LoopsOf100UnitsOrLessAreDropped)
{
    struct Case {
        double width, height;
        std::size_t kept;
    };
    const Case cases[] = {{100, 500, 0}, {500, 100, 0}, {101, 101, 1}};
    for (const Case& c : cases) {
        DoubleChemin loop = MakeEngine({{0, 0}, {c.width, 0}, {c.width, c.height}, {0, c.height}, {0, 0}});
        EnginePathList paths;
        StoreLoop(loop, paths, 0);
        EXPECT_EQ(paths.size(), c.kept) << c.width << " x " << c.height;
    }
    DoubleChemin empty;
    EnginePathList paths;
    StoreLoop(empty, paths, 0);
    EXPECT_TRUE(paths.empty());
}

TEST(PathEngineCrossings, InnerLoopIsKeptOnlyAtTheRightClearance)
{
    DoubleChemin reference = MakeEngineSquare(10000);
    reference.ComputeBounds();
    struct Case {
        double inset; // distance of the loop's sides from the reference outline
        std::size_t kept;
    };
    // Distance 1000, tolerance 840: a loop at 0.9 x distance is kept, at 0.1 x distance not.
    const Case cases[] = {{900, 1}, {100, 0}};
    for (const Case& c : cases) {
        const double a = c.inset;
        DoubleChemin crossed =
            MakeEngine({{5000, 5000}, {a, a}, {a, 3000}, {3000, 3000}, {3000, a}, {a, a}, {5000, 5000}});
        crossed.nodes[1].crossing = 1;
        crossed.nodes[5].crossing = 1;
        EnginePathList paths;
        ExtractInnerLoop(crossed, paths, 1, 5, 1000, reference, 0);
        ASSERT_EQ(paths.size(), c.kept) << "inset " << a;
        if (c.kept) {
            EXPECT_EQ(paths[0]->m_reserved, 0);
            EXPECT_EQ(paths[0]->m_points.front(), (IPoint{static_cast<int32_t>(a), static_cast<int32_t>(a)}));
        }
        for (int i = 2; i <= 4; ++i)
            EXPECT_EQ(crossed.nodes[i].visited, 1);
    }
}

TEST(PathEngineCrossings, CollectCrossingPairsSkipsTheEnds)
{
    DoubleChemin engine = MakeEngine({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0}, {1, 0}, {9, 9}});
    for (int i : {1, 2, 4, 5})
        engine.nodes[i].crossing = 1;
    DoubleChemin::IndexPairList pairs;
    engine.CollectCrossingPairs(1, 5, pairs);
    EXPECT_EQ(pairs, (DoubleChemin::IndexPairList{{2, 4}})) << "node 4's twin 2 lies before it";
}

TEST(PathEngineCrossings, TwinIndexAnswersAsTheScans)
{
    // The index holds the points of crossing nodes: no crossing, crossings at shared points
    // (-0.0 and 0.0 are one point, the last node repeats the first), a crossing alone.
    const std::vector<std::vector<int>> crossingSets = {{}, {1, 4}, {3, 7, 8}, {6}, {0, 2, 5}};
    for (const std::vector<int>& crossings : crossingSets) {
        DoubleChemin engine =
            MakeEngine({{0, 0}, {5, 5}, {9, 1}, {5, 5}, {-0.0, 0}, {5, 5}, {7, 7}, {9, 1}, {0, 0}});
        for (int i : crossings)
            engine.nodes[i].crossing = 1;
        const pathengine::TwinIndex twins(engine.nodes);
        for (int i = 0; i < static_cast<int>(engine.nodes.size()); ++i) {
            EXPECT_EQ(twins.FindTwin(i), engine.FindTwinNode(i)) << i << " of set " << crossings.size();
            EXPECT_EQ(twins.FindTwinAfter(i), engine.FindTwinNodeAfter(i)) << i << " of set " << crossings.size();
        }
    }
}

TEST(PathEngineCrossings, InsetOfADumbbellFallsApartAtItsNeck)
{
    // Two squares of 4000 joined by a neck 600 high: inset by 500, the neck's sides pass each
    // other and the offset crosses itself where the neck meets each square.
    struct Case {
        int withInnerLoops, sideFlag;
        std::vector<IRect> loops;
    };
    const Case cases[] = {
        {0, 1, {{500, 500, 3593, 3500}}},
        {1, 1, {{500, 500, 3593, 3500}, {6407, 500, 9500, 3500}}},
        {1, 0, {{500, 500, 3593, 3500}, {6407, 500, 9500, 3500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inner loops " << c.withInnerLoops << ", side " << c.sideFlag);
        DoubleChemin reference = MakeEngine({{0, 4000},
                                             {0, 0},
                                             {4000, 0},
                                             {4000, 1700},
                                             {6000, 1700},
                                             {6000, 0},
                                             {10000, 0},
                                             {10000, 4000},
                                             {6000, 4000},
                                             {6000, 2300},
                                             {4000, 2300},
                                             {4000, 4000},
                                             {0, 4000}});
        reference.ComputeBounds();
        DoubleChemin offset;
        reference.BuildOffset(1, offset, 500, 1, -1, 0);
        offset.RotateStart(offset.FindTopmostNode());
        DoubleChemin crossed;
        crossed.clockwise = offset.clockwise;
        crossed.nextNodeId = offset.nextNodeId;
        EXPECT_EQ(offset.ComputeIntersections(crossed), 2);
        EnginePathList paths;
        ExtractLoops(crossed, 0, paths, 500, reference, c.sideFlag, c.withInnerLoops);
        ASSERT_EQ(paths.size(), c.loops.size());
        for (std::size_t k = 0; k < paths.size(); ++k) {
            EPath& loop = *paths[k];
            EXPECT_EQ(loop.GetBoundRect(false), c.loops[k]) << k;
            EXPECT_EQ(loop.m_closed, 1);
            EXPECT_EQ(loop.m_points.front(), loop.m_points.back());
            // The outer walk marks its loop on the asked side; inner loops are never marked.
            EXPECT_EQ(loop.m_reserved, k == 0 ? c.sideFlag : 0) << k;
            // Nothing of the neck is left.
            for (const IPoint& p : loop.m_points)
                EXPECT_FALSE(p.x > 3600 && p.x < 6400) << p.x << "," << p.y;
        }
    }
}

TEST(PathEngineCrossings, WindingLoopsTakeTheLobeThatWindsTheInsideWay)
{
    // The left lobe of the figure eight runs counter-clockwise (winds +1), the right one
    // clockwise (winds -1).
    struct Case {
        int insideOnLeft;
        double lowX, highX;
    };
    for (const Case& c : {Case{1, 0.0, 1000.1}, Case{0, 999.9, 2000.1}}) {
        SCOPED_TRACE(testing::Message() << "inside on the left " << c.insideOnLeft);
        DoubleChemin source = MakeFigureEight();
        DoubleChemin crossed;
        ASSERT_EQ(source.ComputeIntersections(crossed), 1);
        const pathengine::TwinIndex twins(crossed.nodes);
        const pathengine::ListPieces pieces(crossed.nodes);
        ASSERT_EQ(pieces.Count(), 2);
        std::vector<pathengine::WoundLoop> loops;
        ASSERT_TRUE(pathengine::WindingLoops(crossed.nodes, pieces, twins, c.insideOnLeft, loops));
        ASSERT_EQ(loops.size(), 1u);
        const std::vector<int> nodes = pieces.LoopNodes(loops[0].order);
        ASSERT_EQ(nodes.size(), 4u);
        const CSuperAray& first = crossed.nodes[nodes.front()];
        const CSuperAray& last = crossed.nodes[nodes.back()];
        EXPECT_EQ(first.x, last.x);
        EXPECT_EQ(first.y, last.y);
        for (int index : nodes) {
            EXPECT_GE(crossed.nodes[index].x, c.lowX);
            EXPECT_LE(crossed.nodes[index].x, c.highX);
        }
        // The left lobe runs from the second crossing node on through the list's start; the
        // walk from node 0 (jumping at the crossing to its twin) is known by that piece.
        EXPECT_EQ(loops[0].pieces, (std::vector<int>{c.insideOnLeft ? 1 : 0}));
        std::vector<int> walked;
        ASSERT_TRUE(pieces.PiecesOf({0, 1, 5, 6}, walked));
        EXPECT_EQ(walked, (std::vector<int>{1}));
        ASSERT_TRUE(pieces.PiecesOf({0, 1, 2, 3, 4, 5, 6}, walked));
        EXPECT_EQ(walked, (std::vector<int>{0, 1}));
        EXPECT_FALSE(pieces.PiecesOf({0, 2, 3}, walked)) << "a jump from a node that is no crossing";
        EXPECT_FALSE(pieces.PiecesOf({3, 2, 1}, walked)) << "backward";
    }
}

TEST(PathEngineCrossings, MitresOfHollowCornersCuttingTheRoomLeaveALoopInEachPart)
{
    // A square of 10000 with a narrow notch from the top down to (5000, 6000) and one from the
    // left in to (4000, 5000): inset by 500 with a mitre limit that keeps their mitres, each
    // mitre runs as a spike about 20000 long across the whole room, and the two cross. What is
    // left is a loop in each quarter, each made of pieces of several stretches of the offset.
    for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        DoubleChemin reference = MakeEngine({{0, 10000},
                                             {0, 5100},
                                             {4000, 5000},
                                             {0, 4900},
                                             {0, 0},
                                             {10000, 0},
                                             {10000, 10000},
                                             {5100, 10000},
                                             {5000, 6000},
                                             {4900, 10000},
                                             {0, 10000}});
        if (clockwise)
            std::reverse(reference.nodes.begin(), reference.nodes.end());
        reference.clockwise = clockwise ? 1 : 0;
        reference.ComputeBounds();
        const EnginePathList paths = InsetLoops(reference, 500, 1, 30000);
        ASSERT_EQ(paths.size(), 4u);
        std::vector<int> quarters;
        for (const auto& path : paths) {
            EPath& loop = *path;
            const IRect box = loop.GetBoundRect(false);
            EXPECT_GT(box.right - box.left, 3000);
            EXPECT_GT(box.bottom - box.top, 3000);
            const bool right = box.left > 5000, top = box.top > 5000;
            EXPECT_TRUE(right || box.right < 5000);
            EXPECT_TRUE(top || box.bottom < 5000);
            quarters.push_back((right ? 1 : 0) + (top ? 2 : 0));
            EXPECT_EQ(loop.m_points.front(), loop.m_points.back());
            // Every corner lies inside the outline at the distance from it or farther.
            for (const IPoint& p : loop.m_points) {
                const double clearance = Clearance(reference, p);
                EXPECT_GE(clearance, 497.0) << p.x << "," << p.y;
                EXPECT_TRUE(p.x > 495 && p.x < 9505 && p.y > 495 && p.y < 9505) << p.x << "," << p.y;
            }
        }
        std::sort(quarters.begin(), quarters.end());
        EXPECT_EQ(quarters, (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(PathEngineCrossings, RoomBoundedByTheJoinsOfHollowCornersAloneGetsItsLoop)
{
    // A star of six points 12000 from its centre, its hollow corners 2400 from it, inset by 2000:
    // what is left is a small room round the centre, bounded by the round joins (or the cuts) of
    // the six hollow corners and by no edge's offset. Round, it lies on the circles of 2000 about
    // the hollow corners, about 960 across; bevelled, it is the hexagon of the cuts, 400 from the
    // centre.
    DoubleChemin::NodeList star;
    for (int k = 0; k <= 12; ++k) {
        const double angle = Pi * (k % 12) / 6.0;
        const double reach = k % 2 == 0 ? 12000.0 : 2400.0;
        CSuperAray node;
        node.x = std::round(20000.0 + reach * std::cos(angle));
        node.y = std::round(20000.0 + reach * std::sin(angle));
        node.id = k % 12;
        star.push_back(node);
    }
    for (const bool clockwise : {false, true})
        for (const int mode : {1, 2}) {
            SCOPED_TRACE(testing::Message() << (clockwise ? "clockwise" : "counter-clockwise")
                                            << (mode == 2 ? " round" : " bevel"));
            DoubleChemin reference;
            reference.nodes = star;
            reference.nextNodeId = 12;
            if (clockwise)
                std::reverse(reference.nodes.begin(), reference.nodes.end());
            reference.clockwise = clockwise ? 1 : 0;
            reference.ComputeBounds();
            const EnginePathList paths = InsetLoops(reference, 2000, mode, 0);
            ASSERT_EQ(paths.size(), 1u);
            EPath& loop = *paths.front();
            const IRect box = loop.GetBoundRect(false);
            EXPECT_NEAR((box.left + box.right) / 2.0, 20000.0, 60.0);
            EXPECT_NEAR((box.top + box.bottom) / 2.0, 20000.0, 60.0);
            EXPECT_GT(box.right - box.left, 750);
            EXPECT_LT(box.right - box.left, 1000);
            for (const IPoint& p : loop.m_points) {
                const double clearance = Clearance(reference, p);
                EXPECT_GE(clearance, 1995.0) << p.x << "," << p.y;
                // On a round join, or on a cut at most at the hexagon's corners.
                EXPECT_LE(clearance, mode == 2 ? 2005.0 : 2315.0) << p.x << "," << p.y;
                if (mode == 1) {
                    EXPECT_LE(std::hypot(p.x - 20000.0, p.y - 20000.0), 400.0 / std::cos(Pi / 6.0) + 5.0);
                }
            }
        }
}

// A round join as the offset builds it (15 samples of its arc, the samples carrying its centre
// and start) and a straight stretch that cuts a little into the join's circle, meeting it at a
// small angle. The crossings lie on the circle, not on the chords 11 units inside it (which
// puts them some 120 units along the stretch); the list keeps its own nodes.
TEST(PathEngineCrossings, StretchMeetingARoundJoinAtASmallAngleCrossesItOnTheCircle)
{
    constexpr double Radius = 2600.0;
    const double from = -Pi / 6.0, sweep = 5.0 * Pi / 6.0;
    auto onCircle = [&](double angle) {
        return IPoint{static_cast<int32_t>(std::lround(Radius * std::cos(angle))),
                      static_cast<int32_t>(std::lround(Radius * std::sin(angle)))};
    };
    const IPoint start = onCircle(from), end = onCircle(from + sweep);
    DoubleChemin source;
    auto add = [&](IPoint p, int32_t id) {
        CSuperAray node;
        node.x = p.x;
        node.y = p.y;
        node.id = id;
        if (id >= DoubleChemin::ArcIdBase)
            node.sourcePoints = {start, IPoint{0, 0}, IPoint{0, 0}, end};
        source.nodes.push_back(node);
    };
    add(start, 1);
    for (int k = 1; k <= 14; ++k)
        add(onCircle(from + sweep * k / 14.0), DoubleChemin::ArcIdBase);
    // The stretch runs 12 units inside the circle at its nearest, square to the join's middle.
    const double ux = std::cos(Pi / 4.0), uy = std::sin(Pi / 4.0);
    auto onStretch = [&](double along) {
        return IPoint{static_cast<int32_t>(std::lround(2588.0 * ux - along * uy)),
                      static_cast<int32_t>(std::lround(2588.0 * uy + along * ux))};
    };
    add(IPoint{-6000, 6000}, 2);
    add(onStretch(5000.0), 3);
    add(onStretch(-5000.0), 4);
    add(start, 5);
    source.nextNodeId = 6;
    const std::size_t count = source.nodes.size();

    DoubleChemin crossed;
    ASSERT_EQ(source.ComputeIntersections(crossed), 2);
    EXPECT_EQ(source.nodes.size(), count);
    const std::vector<int> crossings = CrossingIndices(crossed);
    ASSERT_EQ(crossings.size(), 4u);
    for (const int c : crossings)
        EXPECT_NEAR(std::hypot(crossed.nodes[c].x, crossed.nodes[c].y), Radius, 1.5) << "crossing node " << c;
    // Every other node is one of the list's own, but for the middle between the two crossings
    // on the stretch.
    EXPECT_EQ(crossed.nodes.size(), count + crossings.size() + 1);
}
