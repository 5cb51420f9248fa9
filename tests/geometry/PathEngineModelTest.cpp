// The path engine's records, copies and node-list helpers.

#include "support/EngineBuilders.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/LineMerge.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <vector>

using pathenginetest::MakeEngine;
using pathenginetest::MakeNodes;

namespace {

// Reduces the node list to its coordinates in list order, dropping ids and marks. Callers compare
// the result exactly, so both the order and the closing node count, and the expected points must
// be representable as given.
std::vector<std::pair<double, double>> Points(const DoubleChemin& engine)
{
    std::vector<std::pair<double, double>> points;
    for (const CSuperAray& node : engine.nodes)
        points.emplace_back(node.x, node.y);
    return points;
}

} // namespace

TEST(PathEngineModel, NewEngineStartsEmptyWithItsCounters)
{
    // Nodes, arcs and curves draw ids from separate counters starting at 0, 10000 and 20000, so
    // these starting values decide which range an id falls in.
    DoubleChemin engine;
    EXPECT_EQ(engine.distance, 1.0);
    EXPECT_EQ(engine.nextNodeId, 0);
    EXPECT_EQ(engine.nextArcId, 10000);
    EXPECT_EQ(engine.nextCurveId, 20000);
    EXPECT_EQ(engine.clockwise, 0);
    EXPECT_EQ(engine.bounds, IRect{});
    EXPECT_TRUE(engine.nodes.empty());
    EXPECT_TRUE(engine.workNodes.empty());
    EXPECT_TRUE(engine.segments.empty());
    EXPECT_TRUE(engine.segmentKinds.empty());
    EXPECT_TRUE(engine.crossingPositions.empty());

    // A fresh node belongs to nothing yet: both ids are -1, which no counter hands out, because
    // the lowest one starts at 0.
    CSuperAray node;
    EXPECT_EQ(node.id, -1);
    EXPECT_EQ(node.curveMark, 255);
    EXPECT_EQ(node.previousId, -1);
    EXPECT_EQ(node.crossing, 0);
    EXPECT_EQ(node.visited, 0);
}

// The copy constructor, copy assignment and move treat the visited mark differently, while
// crossing and the coordinates travel with the node in the copies checked here.
TEST(PathEngineModel, VisitedMarkStaysWithThePlaceInTheList)
{
    DoubleChemin::NodeList nodes = MakeNodes({{1, 2}, {3, 4}});
    nodes[0].visited = 1;
    nodes[0].crossing = 1;

    const CSuperAray copy(nodes[0]);
    EXPECT_EQ(copy.visited, 0) << "a copy starts unmarked";
    EXPECT_EQ(copy.crossing, 1);
    EXPECT_EQ(copy.x, 1.0);

    // The source is marked and the target is not. Assignment leaves the target's own mark alone,
    // so a 0 here shows that the source's 1 was not taken over.
    nodes[1] = nodes[0];
    EXPECT_EQ(nodes[1].visited, 0) << "copying over an unmarked place keeps it unmarked";
    nodes[1].visited = 1;
    CSuperAray plain;
    plain.x = 9;
    nodes[1] = plain;
    EXPECT_EQ(nodes[1].visited, 1) << "copying over a marked place keeps the mark";
    EXPECT_EQ(nodes[1].x, 9.0);

    // Growing and inserting move nodes with their marks; a new node starts unmarked.
    nodes.insert(nodes.begin(), copy);
    // Relocation has to move the nodes. If it copied them, the marks at places 1 and 2 would be
    // lost, since a copy starts with visited at 0.
    nodes.reserve(100);
    EXPECT_EQ(nodes[0].visited, 0);
    EXPECT_EQ(nodes[1].visited, 1);
    EXPECT_EQ(nodes[2].visited, 1);
}

// Construction, assignment and Clone each carry over a different part of the engine. The source
// gets a non-default value in each field checked, so a field left behind shows up as its default.
TEST(PathEngineModel, CopyTakesTheListsButNotTheRecords)
{
    DoubleChemin source = MakeEngine({{0, 0}, {10, 0}});
    source.distance = 7.5;
    source.clockwise = 1;
    source.silhouetteMark = 1;
    source.loopMark = 3;
    source.idsAfterLoad = 42;
    source.bounds = IRect{1, 2, 3, 4};
    source.segmentKinds = {0, 1};
    source.crossingPositions.push_back({1, 1, 5.0, 0.0});
    source.segments.push_back({1, 0, 1, {}});
    source.workNodes = MakeNodes({{5, 5}});
    source.nodes[1].visited = 1;

    const DoubleChemin copy(source);
    EXPECT_EQ(copy.distance, 7.5);
    EXPECT_EQ(copy.clockwise, 1);
    EXPECT_EQ(copy.silhouetteMark, 1);
    EXPECT_EQ(copy.loopMark, 3);
    EXPECT_EQ(copy.idsAfterLoad, 42);
    EXPECT_EQ(copy.bounds, (IRect{1, 2, 3, 4}));
    EXPECT_EQ(copy.segmentKinds.size(), 2u);
    EXPECT_EQ(copy.crossingPositions.size(), 1u);
    EXPECT_EQ(copy.nodes.size(), 2u);
    // The node list is copied node by node, so the mark set on the source's node 1 falls back to
    // 0.
    EXPECT_EQ(copy.nodes[1].visited, 0);
    EXPECT_TRUE(copy.segments.empty());
    EXPECT_TRUE(copy.workNodes.empty());

    // The target starts with a segment of its own and a different node count, so the checks show
    // that assignment clears old segments and replaces the nodes instead of adding to them.
    DoubleChemin assigned = MakeEngine({{1, 1}});
    assigned.segments.push_back({});
    assigned = source;
    EXPECT_EQ(assigned.nodes.size(), 2u);
    EXPECT_EQ(assigned.clockwise, 1);
    EXPECT_TRUE(assigned.segments.empty());

    // Clone is not the same as the copy constructor: it also resets clockwise and silhouetteMark
    // to 0, yet keeps loopMark and distance. Swapping one for the other changes the orientation
    // the result reports.
    const std::unique_ptr<DoubleChemin> clone = source.Clone();
    EXPECT_EQ(clone->clockwise, 0);
    EXPECT_EQ(clone->silhouetteMark, 0);
    EXPECT_EQ(clone->loopMark, 3);
    EXPECT_EQ(clone->distance, 7.5);
    EXPECT_EQ(clone->nodes.size(), 2u);
    EXPECT_TRUE(clone->segments.empty());
}

TEST(PathEngineModel, ComputeBoundsTruncatesTheExtremes)
{
    // With no nodes the box stays inverted, minimums at the largest int32 and maximums at the
    // smallest. Code reading the bounds of an empty engine must expect left greater than right.
    // The smallest value is written as a subtraction because 2147483648 does not fit an int.
    DoubleChemin empty;
    empty.ComputeBounds();
    EXPECT_EQ(empty.bounds, (IRect{2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1}));

    // Truncation goes toward zero, not down: -1.9 becomes -1, not -2, and 5.5 becomes 5. The box
    // can therefore be slightly smaller than the nodes' extent, as here, where the node at y -1.9
    // lies outside it.
    DoubleChemin engine = MakeEngine({{1.9, -1.9}, {5.5, 3.2}});
    engine.ComputeBounds();
    EXPECT_EQ(engine.bounds, (IRect{1, -1, 5, 3}));
}

TEST(PathEngineModel, CloseNodeListAppendsOneClosingNode)
{
    DoubleChemin engine = MakeEngine({{0, 0}, {10, 0}, {10, 10}});
    // The closing node takes its id from this counter and advances it, so 7 is used and 8 is left
    // for the next node.
    engine.nextNodeId = 7;
    EXPECT_TRUE(engine.CloseNodeList());
    ASSERT_EQ(engine.nodes.size(), 4u);
    EXPECT_EQ(engine.nodes[3].x, 0.0);
    EXPECT_EQ(engine.nodes[3].y, 0.0);
    EXPECT_EQ(engine.nodes[3].id, 7);
    EXPECT_EQ(engine.nextNodeId, 8);
    // The ends now coincide, so a second call adds nothing and returns false. Closing can be
    // repeated without piling up end nodes.
    EXPECT_FALSE(engine.CloseNodeList());
    EXPECT_EQ(engine.nodes.size(), 4u);

    // A lone node is both first and last, so the list already counts as closed.
    DoubleChemin single = MakeEngine({{0, 0}});
    EXPECT_FALSE(single.CloseNodeList());
}

TEST(PathEngineModel, FindTopmostNodePrefersTheLeftmostOfTheTop)
{
    // Top means the largest y. Nodes 1 and 2 tie at height 10 and x 0 beats x 10; in the next list
    // the tie is between 2 and 3, and the later node wins because it is further left.
    EXPECT_EQ(MakeEngine({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}).FindTopmostNode(), 1);
    EXPECT_EQ(MakeEngine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}).FindTopmostNode(), 3);
    // An empty list also gives 0, which is no valid index there, so a caller has to check for
    // emptiness before using the result.
    EXPECT_EQ(DoubleChemin().FindTopmostNode(), 0);
    // The first of equal top points; a later, lower node on the left changes nothing.
    EXPECT_EQ(MakeEngine({{0, 0}, {5, 10}, {5, 10}, {1, 9}, {0, 0}}).FindTopmostNode(), 1);
    // A NaN height is never the top, nor does it stop the search.
    const double nan = std::nan("");
    EXPECT_EQ(MakeEngine({{0, 0}, {3, nan}, {4, 2}, {0, 0}}).FindTopmostNode(), 2);
    // With the NaN at node 0 the answer stays 0 although (3, 5) has a real height. Comparisons
    // with NaN are false, so no later node displaces a NaN that holds the first place.
    EXPECT_EQ(MakeEngine({{0, nan}, {3, 5}, {4, 2}}).FindTopmostNode(), 0);
}

TEST(PathEngineModel, RotateStartKeepsTheListClosed)
{
    // A, B, C, D, A
    const std::vector<std::pair<double, double>> original{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    DoubleChemin engine = MakeEngine({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    engine.nodes[2].visited = 1;
    // The list has five entries for four distinct points. Starting at C gives C, D, A, B, C: one
    // of the two A nodes is dropped and C is repeated at the end, so the size stays 5.
    engine.RotateStart(2);
    EXPECT_EQ(Points(engine),
              (std::vector<std::pair<double, double>>{{1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(engine.nodes[0].id, 2);
    EXPECT_EQ(engine.nodes[2].visited, 1) << "marks stay with the places";
    EXPECT_EQ(engine.nodes[0].visited, 0);
    // The rotation leaves its working copy in workNodes, so whatever that list held before the
    // call does not survive.
    EXPECT_EQ(engine.workNodes.size(), 5u);

    // Unmarked, the list rotates the same.
    DoubleChemin unmarked = MakeEngine({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    unmarked.RotateStart(3);
    EXPECT_EQ(Points(unmarked),
              (std::vector<std::pair<double, double>>{{0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    std::vector<int32_t> ids;
    for (const CSuperAray& node : unmarked.nodes) {
        ids.push_back(node.id);
        EXPECT_EQ(node.visited, 0);
    }
    // The ids show which A is dropped: id 4, the old closing node, stands for A and id 0
    // disappears. The new closing node repeats the id of the new first node, so ids are not unique
    // after a rotation.
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 4, 1, 2, 3}));

    // Zero, an index past the end and a negative index all leave the list as it was. The empty
    // workNodes shows that such a call does not touch the working list either.
    for (int start : {0, 5, -1}) {
        DoubleChemin unchanged = MakeEngine({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
        unchanged.RotateStart(start);
        EXPECT_EQ(Points(unchanged), original) << "start " << start;
        EXPECT_TRUE(unchanged.workNodes.empty());
    }
}

// The line merge's shortcut answers as the distance measure does, on whole units: points near
// the merge distance on either side, on and very near the line, lines near the vertical and the
// horizontal and exactly so, steep slopes about the shortcut's bound, far from the origin and
// beyond its range, a point line.
TEST(PathEngineModel, LineMergeShortcutAnswersAsTheDistanceMeasure)
{
    // The fixed seed makes a failing trial repeatable with the same standard library. The
    // distribution's algorithm is not fixed by the standard, so another library may draw other
    // cases, and adding or removing a draw shifts all later trials.
    std::mt19937 random(6911);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double limits[] = {5.0, 0.5, 12.0};
    int nearLimit = 0;
    for (int trial = 0; trial < 200000; ++trial) {
        // Coordinates reach from 2^8 up to 2^24, which straddles the shortcut's range of 2^22, so
        // both the shortcut and the fallback are exercised.
        const double reach = std::pow(2.0, 8.0 + 16.0 * unit(random));
        auto whole = [&](double v) { return static_cast<int32_t>(std::lround(v)); };
        const IPoint a{whole(reach * (2.0 * unit(random) - 1.0)), whole(reach * (2.0 * unit(random) - 1.0))};
        double heading = TwoPi * unit(random);
        if (trial % 6 == 0)
            heading = 0.5 * Pi * std::floor(4.0 * unit(random)) + std::pow(10.0, -6.0 * unit(random)) *
                                                                     (unit(random) - 0.5);
        const double length = std::pow(10.0, 0.5 + 4.0 * unit(random));
        IPoint b{whole(a.x + length * std::cos(heading)), whole(a.y + length * std::sin(heading))};
        if (trial % 17 == 0)
            b.x = a.x;
        else if (trial % 19 == 0)
            b.y = a.y;
        const double limit = limits[trial % 3];
        // Off the line by about the limit, by a trace, or anywhere up to twice the limit.
        double off = limit * (1.0 + 0.01 * (2.0 * unit(random) - 1.0));
        if (trial % 4 == 1)
            off = 0.02 * unit(random);
        else if (trial % 4 == 2)
            off = 2.0 * limit * unit(random);
        // Runs from one length before A to two lengths past it, so the foot of P also falls
        // outside the stretch between A and B.
        const double along = length * (3.0 * unit(random) - 1.0);
        // Taken again from the rounded ends, because rounding and the forced vertical or
        // horizontal can change the line. Both ends may even coincide, and the division by d below
        // would then fail.
        const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
        if (d == 0.0)
            continue;
        const IPoint p{whole(a.x + along * dx / d - off * dy / d), whole(a.y + along * dy / d + off * dx / d)};
        const double measured = DistancePointToLineD(p.x, p.y, a.x, a.y, b.x, b.y);
        // Counted from the measured distance, not from off, since rounding P to whole units shifts
        // it by up to half a unit on each axis.
        if (std::fabs(measured - limit) < 0.05)
            ++nearLimit;
        ASSERT_EQ(pathengine::NearerToLineThan(p, a, b, limit), measured < limit)
            << "trial " << trial << ": P (" << p.x << ", " << p.y << "), A (" << a.x << ", " << a.y << "), B ("
            << b.x << ", " << b.y << "), limit " << limit;
    }
    // Guards the test itself: if the generator stopped producing close calls, the comparisons
    // above could pass without trying the hard cases.
    EXPECT_GT(nearLimit, 1000);
    EXPECT_TRUE(pathengine::NearerToLineThan({7, 1}, {3, 3}, {3, 3}, 0.5)) << "a point line measures 0";
    EXPECT_TRUE(pathengine::NearerToLineThan({104, 50}, {100, 0}, {100, 90}, 5.0)) << "vertical, 4 away";
    // The comparison is strict, so a point exactly at the limit is not nearer.
    EXPECT_FALSE(pathengine::NearerToLineThan({105, 50}, {100, 0}, {100, 90}, 5.0)) << "vertical, 5 away";
    // About the shortcut's range: the coordinates at and just beyond 2^22, and at the ends of int32.
    const int32_t edges[] = {(1 << 22) - 1,  1 << 22,   (1 << 22) + 1, -(1 << 22),
                             -(1 << 22) - 1, INT32_MAX, INT32_MIN};
    for (const int32_t edge : edges)
        for (const IPoint shift : {IPoint{0, 0}, IPoint{-3000, 1700}}) {
            const IPoint a{edge, edge / 2}, b{edge / 2 + shift.x, edge + shift.y};
            const IPoint p{edge / 3, edge / 3 + 2};
            const double measure = DistancePointToLineD(p.x, p.y, a.x, a.y, b.x, b.y);
            // The limits are built from the measure itself, so the expected answers are true, true
            // and false, with the first only 0.004 away from the boundary.
            for (const double limit : {measure + 0.004, measure + 0.5, measure - 0.5})
                EXPECT_EQ(pathengine::NearerToLineThan(p, a, b, limit), measure < limit) << "edge " << edge;
        }
}

// The store's radius comparison answers as the distance measures do: radii that differ by about
// each limit (the arc merge's and the arc rebuild's), by nothing, by a lot, on small and large
// circles, and with coordinates beyond the shortcut's range.
TEST(PathEngineModel, RadiusGapComparesAsTheDistanceMeasures)
{
    std::mt19937 random(6912);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto whole = [](double v) { return static_cast<int32_t>(std::lround(v)); };
    // The reference answer: the absolute difference between the distances from the centre C to P
    // and to Q.
    auto measured = [](IPoint c, IPoint p, IPoint q) {
        return std::fabs(PointDistance(c.x, c.y, p.x, p.y) - PointDistance(c.x, c.y, q.x, q.y));
    };
    const double limits[] = {0.001, 12.0};
    int nearLimit = 0;
    for (int trial = 0; trial < 200000; ++trial) {
        const double limit = limits[trial % 2];
        const double reach = std::pow(2.0, 4.0 + (trial % 7 == 0 ? 27.0 : 22.0) * unit(random));
        const IPoint c{whole(reach * (2.0 * unit(random) - 1.0)), whole(reach * (2.0 * unit(random) - 1.0))};
        const double radius = std::pow(2.0, 2.0 + 24.0 * unit(random));
        double change = limit * (1.0 + 0.02 * (2.0 * unit(random) - 1.0));
        if (trial % 5 == 1)
            change = 0.0;
        else if (trial % 5 == 2)
            change = 3.0 * limit * unit(random) + 20.0 * unit(random);
        const double a = TwoPi * unit(random), b = TwoPi * unit(random);
        const IPoint p{whole(c.x + radius * std::cos(a)), whole(c.y + radius * std::sin(a))};
        // Q at P's measured radius plus the change, rounded to whole units.
        const double rp = PointDistance(c.x, c.y, p.x, p.y) + change;
        // A third of the trials turn the arm from C to P by a quarter, which keeps its length
        // exactly: around (0, 0), P (3, 4) gives Q (4, -3), both at radius 5. The others are
        // rounded, so their gap only approximates the wanted change.
        const IPoint q = trial % 3 == 0
                             ? IPoint{p.y - c.y + c.x, c.y - (p.x - c.x)}
                             : IPoint{whole(c.x + rp * std::cos(b)), whole(c.y + rp * std::sin(b))};
        const double slow = measured(c, p, q);
        // The fixed 1e-4 matters for the small limit: the window is 0.00011 wide on each side of
        // 0.001, and about 0.12 on each side of 12.
        if (std::fabs(slow - limit) < 0.01 * limit + 1e-4)
            ++nearLimit;
        const double gap = pathengine::RadiusGap(c, p, q, limit);
        // Only the side of the limit has to agree, not the gap's value. Checking both less and
        // greater also pins down the case of equality.
        ASSERT_EQ(gap < limit, slow < limit) << "trial " << trial;
        ASSERT_EQ(gap > limit, slow > limit) << "trial " << trial;
    }
    EXPECT_GT(nearLimit, 1000);
    EXPECT_EQ(pathengine::RadiusGap({0, 0}, {3, 4}, {0, 5}, 0.001), 0.0) << "equal radii";
    EXPECT_EQ(pathengine::RadiusGap({0, 0}, {0, 5}, {0, 17}, 12.0), 12.0) << "exactly the limit apart";
    // Differences beyond the shortcut's range, up to the ends of int32, are measured.
    const IPoint c{INT32_MIN, INT32_MIN + 5};
    for (const IPoint p : {IPoint{INT32_MAX, INT32_MIN}, IPoint{INT32_MIN + (1 << 26), INT32_MAX}})
        for (const IPoint q : {IPoint{INT32_MAX - 7, INT32_MIN + 3}, IPoint{INT32_MIN + 9, INT32_MIN + 20}})
            for (const double limit : {0.001, 12.0})
                EXPECT_EQ(pathengine::RadiusGap(c, p, q, limit) < limit, measured(c, p, q) < limit);
}

TEST(PathEngineModel, TwinNodesAreFoundByExactPoint)
{
    DoubleChemin engine = MakeEngine({{0, 0}, {5, 5}, {9, 1}, {5, 5}, {5, 7}, {0, 0}});
    EXPECT_EQ(engine.FindTwinNode(1), 3);
    EXPECT_EQ(engine.FindTwinNode(3), 1);
    // Zero is also the index of a real node, so this result alone cannot tell "none" from a twin
    // at node 0. FindTwinNodeAfter avoids that by returning the index it was given.
    EXPECT_EQ(engine.FindTwinNode(2), 0) << "no twin gives 0";
    EXPECT_EQ(engine.FindTwinNodeAfter(1), 3);
    EXPECT_EQ(engine.FindTwinNodeAfter(3), 1) << "searches again from the start";
    EXPECT_EQ(engine.FindTwinNodeAfter(2), 2) << "no twin gives the node itself";
    EXPECT_EQ(engine.FindTwinNodeAfter(4), 4) << "sharing only x is no twin";
    // The closing node is not a twin found after node 0; nothing before it either.
    EXPECT_EQ(engine.FindTwinNodeAfter(0), 0);
    // The list has six nodes, so 6 is the first index out of range, and it throws instead of
    // reporting no twin.
    EXPECT_THROW(engine.FindTwinNode(6), plat::InvalidArgException);
}

TEST(PathEngineModel, CrossingNodesAreFoundAndCounted)
{
    DoubleChemin engine = MakeEngine({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    EXPECT_EQ(engine.FindFirstCrossing(), -1);
    for (int i : {2, 3, 4, 5})
        engine.nodes[i].crossing = 1;
    EXPECT_EQ(engine.FindFirstCrossing(), 2);
    // The two ends may come in either order and are themselves left out: nodes 2 and 5 are
    // crossings too but are not counted.
    EXPECT_EQ(engine.CountCrossingsBetween(5, 2), 2) << "indices 3 and 4 only";
    EXPECT_EQ(engine.CountCrossingsBetween(1, 6), 4);
    // The list ends at index 6. An end beyond it gives 0 for the whole range, not the four
    // crossings that lie inside.
    EXPECT_EQ(engine.CountCrossingsBetween(1, 8), 0) << "a range beyond the list";
}

TEST(PathEngineModel, DropNearDuplicateNodesKeepsCurveEnds)
{
    // Each case describes the second of two nodes, the first being at (0, 0). Distance here is the
    // sum of the x and y differences: (10, 15) counts as 25 and goes, while (10, 20) counts as 30
    // and stays, though its straight-line distance is only about 22.4.
    struct Case {
        const char* name;
        double secondX, secondY;
        int secondId;
        int secondMark;
        std::vector<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        {"closer than 30: the second goes", 10, 15, 20000, 0, {{0, 0}}},
        {"curve end stays, the first goes", 10, 15, 20000, 2, {{10, 15}}},
        {"plain ids below 2000 always stay", 10, 15, 1999, 0, {{0, 0}, {10, 15}}},
        {"30 apart both stay", 10, 20, 20000, 0, {{0, 0}, {10, 20}}},
    };
    for (const Case& c : cases) {
        DoubleChemin engine = MakeEngine({{0, 0}, {c.secondX, c.secondY}});
        engine.nodes[1].id = c.secondId;
        engine.nodes[1].curveMark = static_cast<uint8_t>(c.secondMark);
        engine.DropNearDuplicateNodes();
        EXPECT_EQ(Points(engine), c.expected) << c.name;
    }

    // After a removal the node that moved into place is compared next.
    DoubleChemin run = MakeEngine({{0, 0}, {10, 0}, {20, 0}, {100, 0}});
    // The builder's ids are list positions, well below 2000, and would protect the nodes from
    // removal, so they are raised first.
    for (CSuperAray& node : run.nodes)
        node.id = 30000;
    // Node (10, 0) goes, then (20, 0) is compared with (0, 0), is 20 away and goes too. Stepping
    // on after the first removal would compare it with (100, 0) instead and keep it.
    run.DropNearDuplicateNodes();
    EXPECT_EQ(Points(run), (std::vector<std::pair<double, double>>{{0, 0}, {100, 0}}));
}
