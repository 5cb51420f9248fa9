// Tests and measurements on the engine's node list seen as one closed outline.

#include "support/EngineBuilders.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/ClearanceMeasure.h"
#include "geometry/pathengine/EdgeGrid.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using pathenginetest::MakeEngine;
using pathenginetest::MakeEngineSquare;

namespace {

// A closed outline of `edges` edges about the origin, its radius `radius` waving by `wave`
// `waves` times round.
DoubleChemin WavyOutline(int edges, double radius, double wave, int waves)
{
    DoubleChemin outline;
    for (int i = 0; i <= edges; ++i) {
        const double t = TwoPi * (i % edges) / edges;
        const double r = radius + wave * std::sin(waves * t);
        CSuperAray node;
        node.x = std::floor(r * std::cos(t));
        node.y = std::floor(r * std::sin(t));
        outline.nodes.push_back(node);
    }
    return outline;
}

// A ring of 50 nodes as lettering gives the contour at its working size: its radius waves by
// a fifth `waves` times round, with hollows where the inner offset folds.
DoubleChemin LetterRing(int waves)
{
    DoubleChemin outline;
    for (int i = 0; i < 50; ++i) {
        const double a = TwoPi * i / 49;
        const double r = 4000.0 + 1200.0 * std::sin(a * waves) + 300.0 * std::cos(a * 7);
        CSuperAray node;
        node.x = std::trunc(3.0 * (6000.0 + std::trunc(r * std::cos(a))));
        node.y = std::trunc(3.0 * (6000.0 + std::trunc(r * std::sin(a))));
        node.id = i;
        outline.nodes.push_back(node);
    }
    outline.nodes.back().x = outline.nodes.front().x;
    outline.nodes.back().y = outline.nodes.front().y;
    outline.nextNodeId = 50;
    return outline;
}

// The outline finds a start inside it at the distance from it (within two units).
void ExpectInwardStartAt(DoubleChemin& outline, double distance)
{
    double x = 0;
    double y = 0;
    ASSERT_EQ(outline.FindInwardStart(distance, Pi / 2, x, y), 1);
    EXPECT_EQ(outline.ContainsPointD(x, y), 1);
    EXPECT_NEAR(outline.OutlineClearanceD(x, y, distance), distance, 2.0);
}

} // namespace

TEST(PathEngineMeasure, NodeBoundsAreNormalised)
{
    EXPECT_EQ(DoubleChemin().GetNodeBounds(),
              (IRect{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}));
    EXPECT_EQ(MakeEngine({{5.7, -2.5}, {-1.2, 8.9}}).GetNodeBounds(), (IRect{-1, -2, 5, 8}));
}

TEST(PathEngineMeasure, ContainsPointOfASquare)
{
    const DoubleChemin square = MakeEngineSquare(1000);
    EXPECT_EQ(square.ContainsPoint(500, 500), 1);
    EXPECT_EQ(square.ContainsPoint(1500, 500), 0);
    EXPECT_EQ(square.ContainsPointD(999.5, 0.5), 1);
    EXPECT_EQ(square.ContainsPointD(-0.5, 500), 0);
    EXPECT_EQ(DoubleChemin().ContainsPoint(0, 0), 0);
}

TEST(PathEngineMeasure, ARayThroughANodeCountsByTheHalfOpenRule)
{
    struct Case {
        const char* name;
        DoubleChemin outline;
        int32_t px, py;
        int expected;
    };
    // In each case the ray from the point toward +x meets the node (100, 0).
    const Case cases[] = {
        // The outline passes through the ray's line at the node: counted once.
        {"passing through", MakeEngine({{50, -100}, {100, 0}, {50, 100}, {50, -100}}), 75, 0, 1},
        // Touches the line from below only: not counted.
        {"touching from below", MakeEngine({{50, -100}, {100, 0}, {150, -100}, {50, -100}}), 0, 0, 0},
        // Touches it from above only: counted twice.
        {"touching from above", MakeEngine({{50, 100}, {100, 0}, {150, 100}, {50, 100}}), 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.outline.ContainsPoint(c.px, c.py), c.expected) << c.name;
}

TEST(PathEngineMeasure, OutwardAngleFollowsTheOrientation)
{
    int flag = 7;
    // Counter-clockwise: node 1 -> node 2 runs up the right side, its left side is inside.
    EXPECT_DOUBLE_EQ(MakeEngineSquare(1000).GetOutwardAngle(flag), 3 * Pi / 2);
    EXPECT_EQ(flag, 0);
    flag = 7;
    EXPECT_DOUBLE_EQ(MakeEngine({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}}).GetOutwardAngle(flag),
                     Pi / 2);
    EXPECT_EQ(flag, 1);

    flag = 7;
    EXPECT_EQ(MakeEngine({{0, 0}, {10, 0}}).GetOutwardAngle(flag), 0.0);
    EXPECT_EQ(flag, 7) << "too few nodes leave the flag alone";
}

TEST(PathEngineMeasure, PointAlongEdgeStopsShortOfTheEnd)
{
    const DoubleChemin square = MakeEngineSquare(1000);
    double x = -1;
    double y = -1;
    EXPECT_EQ(square.PointAlongEdge(0, 900, x, y), 1);
    EXPECT_EQ(x, 900.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(square.PointAlongEdge(1, 250, x, y), 1);
    EXPECT_EQ(x, 1000.0);
    EXPECT_EQ(y, 250.0);
    x = y = -1;
    EXPECT_EQ(square.PointAlongEdge(0, 970, x, y), 0) << "within 30 units of the edge's end";
    EXPECT_EQ(x, -1.0);

    plat::ui::ScriptedResponder responder;
    EXPECT_EQ(square.PointAlongEdge(4, 10, x, y), 0);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Erreur"});
}

TEST(PathEngineMeasure, OutlineClearanceIsCappedAndCutShort)
{
    const DoubleChemin square = MakeEngineSquare(1000);
    EXPECT_EQ(square.OutlineClearance(500, 500, 400), 400.0) << "capped at r";
    EXPECT_EQ(square.OutlineClearance(500, 500, 700), 0.0) << "500 < 0.85 * 700";
    EXPECT_DOUBLE_EQ(square.OutlineClearance(300, 500, 340), 300.0) << "nearer than r, not much nearer";
    EXPECT_EQ(square.OutlineClearance(300, 500, 400), 0.0);

    EXPECT_DOUBLE_EQ(square.OutlineClearanceD(500, 500, 400), 500.0);
    EXPECT_DOUBLE_EQ(square.OutlineClearanceD(200, 500, 100), 200.0);
    EXPECT_EQ(square.OutlineClearanceD(200, 500, 300), 0.0) << "200 < 0.85 * 300 - 2";
    // Edges outside the window around the point are not measured at all.
    const DoubleChemin far = MakeEngineSquare(100000);
    EXPECT_EQ(far.OutlineClearanceD(50000, 50000, 100), 2147483647.0);
}

TEST(PathEngineMeasure, FindInwardStartRestartsTheListWhereTheOffsetRunsClear)
{
    DoubleChemin square = MakeEngineSquare(10000);
    double x = 0;
    double y = 0;
    ASSERT_EQ(square.FindInwardStart(500, Pi / 2, x, y), 1);
    // The start point lies inside at the distance from the outline.
    EXPECT_EQ(square.ContainsPointD(x, y), 1);
    EXPECT_NEAR(square.OutlineClearanceD(x, y, 500), 500.0, 2.0);
    // The list is still closed and still the same square.
    ASSERT_GE(square.nodes.size(), 5u);
    EXPECT_EQ(square.nodes.front().x, square.nodes.back().x);
    EXPECT_EQ(square.nodes.front().y, square.nodes.back().y);
    EXPECT_EQ(square.GetNodeBounds(), (IRect{0, 0, 10000, 10000}));

    DoubleChemin pair = MakeEngine({{0, 0}, {10, 0}});
    EXPECT_EQ(pair.FindInwardStart(500, Pi / 2, x, y), 0);

    // Too narrow for the distance: nothing found, nothing changed.
    DoubleChemin narrow = MakeEngine({{0, 0}, {10000, 0}, {10000, 400}, {0, 400}, {0, 0}});
    EXPECT_EQ(narrow.FindInwardStart(500, Pi / 2, x, y), 0);
    EXPECT_EQ(narrow.nodes.size(), 5u);
}

// Where the room left inside at the distance is shorter than the walk's first samples (300
// units apart), the start is still found: the walk is repeated with finer samples.
TEST(PathEngineMeasure, FindInwardStartFindsAShortRoom)
{
    for (const int32_t width : {1400, 1600, 1800}) {
        SCOPED_TRACE(width);
        DoubleChemin box = MakeEngine({{0, 0}, {width, 0}, {width, 1010}, {0, 1010}, {0, 0}});
        ExpectInwardStartAt(box, 500);
    }
}

// Outlines of a few edges and of many (measured through their edge grid) alike.
TEST(PathEngineMeasure, FindInwardStartOnShortAndLongWavyOutlines)
{
    for (const int edges : {40, 2000}) {
        SCOPED_TRACE(edges);
        DoubleChemin outline = WavyOutline(edges, 20000, 2500, 5);
        ExpectInwardStartAt(outline, 1500);
    }
}

// The starts found, to the last bit, on outlines that take the finder's every way of trying a
// place: hollows where most trials come too near an edge beside their own, edges along the
// axes and steep ones, a clockwise notch. Its trials' corners and clearances must give the
// very start that measuring each of them in full gives.
TEST(PathEngineMeasure, FindInwardStartFindsTheSameStartToTheLastBit)
{
    struct Case {
        const char* name;
        DoubleChemin outline;
        double distance;
        double x, y;
        std::size_t nodeCount;
        double firstX, firstY;
    };
    Case cases[] = {
        {"ring of 3 waves", LetterRing(3), 1500, 30311.98008412747, 20510.070592615288, 52, 31812, 20479},
        {"ring of 4 waves", LetterRing(4), 1500, 30202.968597045179, 19605.355665462848, 52, 31423, 18732},
        {"ring of 5 waves", LetterRing(5), 1500, 30387.02753018725, 19673.141889859253, 52, 31502, 18669},
        {"ring of 6 waves", LetterRing(6), 1500, 30524.774227695372, 19709.676563785535, 52, 31554, 18618},
        {"E",
         MakeEngine({{0, 0}, {9000, 0}, {9000, 2000}, {2500, 2000}, {2500, 4000}, {7000, 4000}, {7000, 6000},
                     {2500, 6000}, {2500, 8000}, {9000, 8000}, {9000, 10000}, {0, 10000}, {0, 0}}),
         600, 1500, 600, 15, 1500, 0},
        {"slanted bar", MakeEngine({{0, 0}, {2600, 0}, {3800, 21000}, {1200, 21000}, {0, 0}}), 900,
         1763.8435467098318, 1146.2732426570692, 7, 2663, 1098},
        {"clockwise notch",
         MakeEngine({{0, 0}, {0, 12000}, {5000, 12000}, {6000, 7000}, {7000, 12000}, {12000, 12000}, {12000, 0},
                     {0, 0}}),
         1000, 1000, 2100, 10, 0, 2100},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleChemin& outline = c.outline;
        int flag = 0;
        const double angle = outline.GetOutwardAngle(flag) + Pi;
        double x = 0;
        double y = 0;
        ASSERT_EQ(outline.FindInwardStart(c.distance, angle, x, y), 1);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        ASSERT_EQ(outline.nodes.size(), c.nodeCount);
        EXPECT_EQ(outline.nodes.front().x, c.firstX);
        EXPECT_EQ(outline.nodes.front().y, c.firstY);
    }
}

// The start is a node placed on an edge of the outline. On a straight run it gets an id of its
// own (two vertices sharing an id are one smooth run to the offset and to storing, and the
// offset's corner at the node before the closing node was lost); on a curve run it keeps the
// run's id.
TEST(PathEngineMeasure, FindInwardStartGivesTheStartNodeAnIdOfItsOwnOnAStraightRun)
{
    for (const int32_t curveId : {-1, 20000}) {
        SCOPED_TRACE(curveId);
        DoubleChemin square = MakeEngineSquare(10000);
        if (curveId > 0)
            for (CSuperAray& node : square.nodes)
                node.id = curveId;
        const int32_t firstFreeId = square.nextNodeId;
        double x = 0;
        double y = 0;
        ASSERT_EQ(square.FindInwardStart(500, Pi / 2, x, y), 1);
        const DoubleChemin::NodeList& nodes = square.nodes;
        ASSERT_GE(nodes.size(), 6u);
        // The start lies on an edge, apart from the corners.
        const CSuperAray& start = nodes.front();
        EXPECT_TRUE(std::fmod(start.x, 10000.0) != 0.0 || std::fmod(start.y, 10000.0) != 0.0);
        if (curveId > 0) {
            EXPECT_EQ(start.id, curveId);
            continue;
        }
        EXPECT_GE(start.id, firstFreeId);
        // No two vertices of the straight run at different places share an id.
        for (std::size_t a = 0; a + 1 < nodes.size(); ++a)
            for (std::size_t b = a + 1; b + 1 < nodes.size(); ++b)
                if (nodes[a].id == nodes[b].id && b != a + 1)
                    ADD_FAILURE() << "nodes " << a << " and " << b << " share id " << nodes[a].id;
    }
}

TEST(PathEngineMeasure, EdgeGridMeasuresAsTheWalk)
{
    // A wavy closed outline of 2000 edges and points all over and around it.
    DoubleChemin outline = WavyOutline(2000, 50000, 3000, 23);
    const pathengine::EdgeGrid grid(outline.nodes);
    int measured = 0;
    for (int32_t y = -60000; y <= 60000; y += 1733) {
        for (int32_t x = -60000; x <= 60000; x += 1999) {
            for (double r : {150.0, 900.0, 4000.0}) {
                const double walked = outline.OutlineClearance(x, y, r);
                ASSERT_EQ(grid.OutlineClearance(x, y, r), walked) << x << "," << y << " r " << r;
                // The question of the loop filter, from the edges that can decide it alone.
                for (const double below : {0.85 * r, 0.5 * r, 0.85 * r + 1e-9, r})
                    ASSERT_EQ(grid.ClearanceBelow(x, y, r, below), walked < below)
                        << x << "," << y << " r " << r << " below " << below;
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 1000);
}

// A measure bounded below and above answers the unbounded measure's clearance between the
// bounds, 0 under the lower and the upper bound over it, from the walk and from the grid alike.
TEST(PathEngineMeasure, BoundedClearanceAnswersAsTheMeasureBetweenItsBounds)
{
    DoubleChemin outline = WavyOutline(300, 20000, 2500, 7);
    const pathengine::EdgeGrid grid(outline.nodes);
    int between = 0, under = 0, over = 0;
    for (double y = -24000.5; y <= 24000; y += 613.25) {
        for (double x = -24000.25; x <= 24000; x += 587.5) {
            for (const double r : {900.0, 3000.0}) {
                const double full = outline.OutlineClearanceD(x, y, r);
                const double lowest = r - 2.0, highest = r + 17.0;
                pathengine::ClearanceMeasure walked =
                    pathengine::ClearanceMeasure::BetweenD(x, y, r, lowest, highest);
                for (std::size_t e = 0; e + 1 < outline.nodes.size() && !walked.TooNear(); ++e)
                    walked.Take(outline.nodes[e], outline.nodes[e + 1]);
                const double bounded = walked.Result();
                ASSERT_EQ(grid.Clearance(pathengine::ClearanceMeasure::BetweenD(x, y, r, lowest, highest)),
                          bounded)
                    << x << "," << y << " r " << r;
                if (full < lowest) {
                    ASSERT_EQ(bounded, 0.0) << x << "," << y << " r " << r;
                    ++under;
                } else if (full >= highest) {
                    ASSERT_EQ(bounded, highest) << x << "," << y << " r " << r;
                    ++over;
                } else {
                    ASSERT_EQ(bounded, full) << x << "," << y << " r " << r;
                    ++between;
                }
            }
        }
    }
    EXPECT_GT(under, 100);
    EXPECT_GT(over, 100);
    EXPECT_GT(between, 0);
}

// The distance of a point from an edge takes the foot of its perpendicular as on the edge up to 5
// units past its end, so an edge may measure nearer than its box lies. The walks and the grid pass
// over the edges (and the grid over the blocks of edges) that lie too far to count: around the
// end of a run of short edges (a corner turning away from the point), with reaches just above and
// below the distances measured, the walks answer by the distances measured and the grid as the
// walks.
TEST(PathEngineMeasure, ClearanceCountsFeetPastAnEdgesEnd)
{
    DoubleChemin outline;
    const auto add = [&outline](double x, double y) {
        CSuperAray node;
        node.x = x;
        node.y = y;
        outline.nodes.push_back(node);
    };
    for (int x = 0; x <= 1000; x += 25)
        add(x, 0);
    add(1000, -2000);
    add(0, -2000);
    add(0, 0);
    const pathengine::EdgeGrid grid(outline.nodes);
    const auto nearest = [&](double px, double py) {
        double best = 1e300;
        for (std::size_t i = 0; i + 1 < outline.nodes.size(); ++i)
            best = std::min(best, DistancePointToSegmentD(px, py, outline.nodes[i].x, outline.nodes[i].y,
                                                          outline.nodes[i + 1].x, outline.nodes[i + 1].y));
        return best;
    };
    int nearerThanTheBox = 0;
    for (const double dx : {-3.0, 0.0, 2.0, 3.0, 4.5, 5.0, 6.0, 9.0}) {
        for (const double height : {40.0, 500.0, 3000.0}) {
            const double px = 1000 + dx, py = height;
            const double measured = nearest(px, py);
            if (measured < std::hypot(std::max(dx, 0.0), height) - 1e-6)
                ++nearerThanTheBox;
            for (const double r :
                 {measured - 0.5, measured - 1e-6, measured, measured + 0.005, measured + 0.02,
                  measured / 0.85 - 1e-6, measured / 0.85 + 1e-6, 1.3 * measured}) {
                // The walks answer 0 nearer than their limit, else the nearest distance, at most the
                // reach for the measure on the unit grid.
                const double walkedD = outline.OutlineClearanceD(px, py, r);
                ASSERT_EQ(walkedD, measured < 0.85 * r - 2.0 ? 0.0 : measured)
                    << px << "," << py << " r " << r;
                ASSERT_EQ(grid.OutlineClearanceD(px, py, r), walkedD) << px << "," << py << " r " << r;
                EXPECT_EQ(grid.ComesNearer(px, py, r), measured < r) << px << "," << py << " limit " << r;
                if (dx != std::floor(dx))
                    continue;
                const auto x = static_cast<int32_t>(px), y = static_cast<int32_t>(py);
                const double walked = outline.OutlineClearance(x, y, r);
                ASSERT_EQ(walked, measured < 0.85 * r ? 0.0 : std::min(measured, r))
                    << px << "," << py << " r " << r;
                ASSERT_EQ(grid.OutlineClearance(x, y, r), walked) << px << "," << py << " r " << r;
                for (const double below : {0.85 * r, measured, measured + 1e-6, std::min(r, measured + 0.01)})
                    ASSERT_EQ(grid.ClearanceBelow(x, y, r, std::min(below, r)), walked < std::min(below, r))
                        << px << "," << py << " r " << r << " below " << below;
            }
        }
    }
    EXPECT_GT(nearerThanTheBox, 4);
}

// The grid tells inside from outside as the walk of every edge does: points all over and around
// a wavy outline and a staircase of level and upright edges, and points at each node and one
// unit beside it (rays through nodes and along level edges).
TEST(PathEngineMeasure, EdgeGridTellsInsideAsTheWalk)
{
    const auto outlineOf = [](const std::vector<std::pair<double, double>>& points) {
        DoubleChemin outline;
        for (const auto& [x, y] : points) {
            CSuperAray node;
            node.x = x;
            node.y = y;
            outline.nodes.push_back(node);
        }
        outline.nodes.push_back(outline.nodes.front());
        return outline;
    };
    std::vector<std::pair<double, double>> wavy, stairs;
    for (int i = 0; i < 2000; ++i) {
        const double t = TwoPi * i / 2000;
        const double radius = 50000 + 3000 * std::sin(23 * t);
        wavy.emplace_back(std::floor(radius * std::cos(t)), std::floor(radius * std::sin(t)));
    }
    for (int k = 0; k < 300; ++k) {
        stairs.emplace_back(k * 300.0, k * 200.0);
        stairs.emplace_back(k * 300.0 + 300, k * 200.0);
    }
    stairs.emplace_back(0.0, 60000.0);
    for (const auto& points : {wavy, stairs}) {
        const DoubleChemin outline = outlineOf(points);
        const pathengine::EdgeGrid grid(outline.nodes);
        int inside = 0, asked = 0;
        const auto ask = [&](int32_t x, int32_t y) {
            const int in = outline.ContainsPoint(x, y);
            ASSERT_EQ(grid.ContainsPoint(x, y), in) << x << "," << y;
            inside += in;
            ++asked;
        };
        for (int32_t y = -60000; y <= 95000; y += 1733)
            for (int32_t x = -60000; x <= 95000; x += 1999)
                ASSERT_NO_FATAL_FAILURE(ask(x, y));
        for (const CSuperAray& node : outline.nodes)
            for (const int32_t dx : {-1, 0, 1})
                ASSERT_NO_FATAL_FAILURE(ask(static_cast<int32_t>(node.x) + dx, static_cast<int32_t>(node.y)));
        EXPECT_GT(inside, 100);
        EXPECT_GT(asked, 3 * inside / 2);
    }
}
