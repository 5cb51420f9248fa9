// Offsets of closed node lists: corners, joins, chamfers and the small list helpers.

#include "support/EngineBuilders.h"

#include "geometry/GeoMath.h"
#include "geometry/pathengine/ClearBend.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

using pathenginetest::MakeEngine;
using pathenginetest::MakeTopStartedSquare;

namespace {

bool HasNodeAt(const DoubleChemin& engine, double x, double y, double tolerance = 0.5)
{
    for (const CSuperAray& node : engine.nodes) {
        if (std::fabs(node.x - x) <= tolerance && std::fabs(node.y - y) <= tolerance)
            return true;
    }
    return false;
}

} // namespace

TEST(PathEngineOffset, OuterSquareCornersByJoinKind)
{
    struct Case {
        const char* name;
        int distance;
        int mode;
        double miterExtra;
        int joinStyle;
        bool sharpCorner; // a node at the miter point (-d, -d) of the corner (0, 0)
    };
    const Case cases[] = {
        {"miter within the limit", 100, 1, 200, 0, true},
        {"miter cut flat", 100, 1, -1, 0, false},
        {"round join", 100, 2, -1, 0, false},
        {"curve join", 100, 2, -1, 1, false},
    };
    for (const Case& c : cases) {
        DoubleChemin square = MakeTopStartedSquare(1000);
        DoubleChemin out;
        square.BuildOffset(0, out, c.distance, c.mode, c.miterExtra, c.joinStyle);
        ASSERT_GE(out.nodes.size(), 5u) << c.name;
        const double d = c.distance;
        EXPECT_EQ(square.distance, d);
        EXPECT_EQ(out.nodes.front().x, out.nodes.back().x) << c.name;
        EXPECT_EQ(out.nodes.front().y, out.nodes.back().y) << c.name;
        EXPECT_EQ(HasNodeAt(out, -d, -d), c.sharpCorner) << c.name;
        // Every node lies outside the square, at most at the miter distance from it.
        for (const CSuperAray& node : out.nodes) {
            const double dx = std::max({0.0, -node.x, node.x - 1000});
            const double dy = std::max({0.0, -node.y, node.y - 1000});
            const double clearance = std::hypot(dx, dy);
            // Curve joins cut a little inside the round corner; samples are whole units.
            EXPECT_GE(clearance, 0.95 * d) << c.name << " at " << node.x << "," << node.y;
            EXPECT_LE(clearance, d * std::sqrt(2.0) + 1.5) << c.name << " at " << node.x << "," << node.y;
        }
        EXPECT_NEAR(out.GetNodeBounds().left, -c.distance, 1) << c.name;
    }
}

TEST(PathEngineOffset, MiterCutFlatLiesAtTheDistance)
{
    DoubleChemin square = MakeTopStartedSquare(1000);
    DoubleChemin out;
    square.BuildOffset(0, out, 100, 1, -1, 0);
    // The corner (0, 0) is cut perpendicular to its bisector, 100 units from the corner.
    EXPECT_TRUE(HasNodeAt(out, -100, -41, 1.0));
    EXPECT_TRUE(HasNodeAt(out, -41, -100, 1.0));
}

TEST(PathEngineOffset, RoundJoinNodesFollowTheCornerArc)
{
    DoubleChemin square = MakeTopStartedSquare(1000);
    DoubleChemin out;
    square.BuildOffset(0, out, 300, 2, -1, 0);
    int arcNodes = 0;
    for (const CSuperAray& node : out.nodes) {
        if (node.x < -1 && node.y < -1) {
            ++arcNodes;
            EXPECT_NEAR(std::hypot(node.x, node.y), 300.0, 3.0);
            EXPECT_GE(node.id, 10000);
            EXPECT_LT(node.id, 20000);
        }
    }
    EXPECT_GT(arcNodes, 3);
}

TEST(PathEngineOffset, ShortDistancesBevelTheCorners)
{
    struct Case {
        int distance;
        bool startNode; // the start of the next offset edge, (0, -d), is a node of its own
    };
    const Case cases[] = {{40, true}, {15, false}};
    for (const Case& c : cases) {
        DoubleChemin square = MakeTopStartedSquare(1000);
        DoubleChemin out;
        square.BuildOffset(0, out, c.distance, 1, 2 * c.distance, 0);
        const double d = c.distance;
        EXPECT_FALSE(HasNodeAt(out, -d, -d)) << c.distance;
        EXPECT_TRUE(HasNodeAt(out, -d, 0)) << c.distance;
        EXPECT_EQ(HasNodeAt(out, 0, -d), c.startNode) << c.distance;
    }
}

TEST(PathEngineOffset, CollinearNodesMakeOneOffsetEdge)
{
    DoubleChemin square = MakeEngine({{0, 1000}, {0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    DoubleChemin out;
    square.BuildOffset(0, out, 100, 1, 200, 0);
    // The first half's end stays; the second half adds no start node on top of it.
    int atMiddle = 0;
    for (const CSuperAray& node : out.nodes)
        atMiddle += (node.x == 500 && node.y == -100) ? 1 : 0;
    EXPECT_EQ(atMiddle, 1);
    EXPECT_TRUE(HasNodeAt(out, 1000, -100));
}

TEST(PathEngineOffset, InnerOffsetOfASquare)
{
    DoubleChemin square = MakeTopStartedSquare(10000);
    square.ComputeBounds();
    DoubleChemin out;
    square.BuildOffset(1, out, 500, 1, -1, 0);
    ASSERT_GE(out.nodes.size(), 5u);
    EXPECT_EQ(out.GetNodeBounds(), (IRect{500, 500, 9500, 9500}));
    for (const CSuperAray& node : out.nodes)
        EXPECT_EQ(square.ContainsPointD(node.x, node.y), 1);

    // Too narrow for the distance: no start, no offset.
    DoubleChemin narrow = MakeEngine({{0, 400}, {0, 0}, {10000, 0}, {10000, 400}, {0, 400}});
    narrow.ComputeBounds();
    DoubleChemin none;
    narrow.BuildOffset(1, none, 500, 1, -1, 0);
    EXPECT_TRUE(none.nodes.empty());
}

TEST(PathEngineOffset, ZeroDistanceMakesNothing)
{
    DoubleChemin square = MakeTopStartedSquare(1000);
    DoubleChemin out;
    square.BuildOffset(0, out, 0, 1, 0, 0);
    EXPECT_TRUE(out.nodes.empty());
    EXPECT_EQ(square.distance, 1.0);
}

TEST(PathEngineOffset, ChamferCutsTheAskedSideAndSpikes)
{
    // Counter-clockwise square: every corner turns counter-clockwise (side 1).
    DoubleChemin kept = MakeEngine({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    kept.nextNodeId = 5;
    kept.ChamferSharpCorners(100, 0);
    EXPECT_EQ(kept.distance, 100.0);
    EXPECT_EQ(kept.nextNodeId, 5) << "the counter is put back";
    EXPECT_EQ(kept.nodes.size(), 13u) << "two cut points beside each corner";
    for (auto [x, y] : {std::pair{1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}})
        EXPECT_TRUE(HasNodeAt(kept, x, y)) << x << "," << y;
    EXPECT_TRUE(HasNodeAt(kept, 970, 0));
    EXPECT_TRUE(HasNodeAt(kept, 1000, 30));

    DoubleChemin cut = MakeEngine({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    cut.ChamferSharpCorners(100, 1);
    EXPECT_FALSE(HasNodeAt(cut, 1000, 0));
    EXPECT_TRUE(HasNodeAt(cut, 970, 0));
    EXPECT_TRUE(HasNodeAt(cut, 1000, 30));
    // The node after a removed corner is not examined.
    EXPECT_TRUE(HasNodeAt(cut, 1000, 1000));
    EXPECT_FALSE(HasNodeAt(cut, 0, 1000));
    // The closing corner: node 0 removed and the list closed again on the new first node.
    EXPECT_FALSE(HasNodeAt(cut, 0, 0));
    EXPECT_EQ(cut.nodes.front().x, cut.nodes.back().x);
    EXPECT_EQ(cut.nodes.front().y, cut.nodes.back().y);

    // A spike (arms about 27 degrees apart) is cut whatever side is asked.
    DoubleChemin spike = MakeEngine({{0, 0}, {1000, 0}, {0, 500}, {0, 0}});
    spike.ChamferSharpCorners(100, 0);
    EXPECT_FALSE(HasNodeAt(spike, 1000, 0));
    EXPECT_TRUE(HasNodeAt(spike, 970, 0));
    // Sharper still, the two cut points lie within 10 units: the corner stays and the cut
    // point before it goes.
    DoubleChemin needle = MakeEngine({{0, 0}, {1000, 0}, {0, 200}, {0, 0}});
    needle.ChamferSharpCorners(100, 0);
    EXPECT_TRUE(HasNodeAt(needle, 1000, 0));
    EXPECT_FALSE(HasNodeAt(needle, 970, 0));

    // An arm of Manhattan length 50 or less gets no cut point.
    DoubleChemin shortArm = MakeEngine({{0, 0}, {1000, 0}, {1000, 50}, {2000, 50}});
    shortArm.ChamferSharpCorners(100, 0);
    EXPECT_TRUE(HasNodeAt(shortArm, 970, 0));
    EXPECT_FALSE(HasNodeAt(shortArm, 1000, 30));

    DoubleChemin empty;
    EXPECT_THROW(empty.ChamferSharpCorners(100, 1), plat::InvalidArgException);
}

TEST(PathEngineOffset, StaggerNodesLowersAlongTheList)
{
    DoubleChemin engine = MakeEngine({{0, 0}, {10, 0}, {0, 0}});
    engine.StaggerNodes();
    EXPECT_DOUBLE_EQ(engine.nodes[1].y, -0.0003);
    EXPECT_DOUBLE_EQ(engine.nodes[2].y, -0.0004);
    EXPECT_DOUBLE_EQ(engine.nodes[0].y, -0.0004) << "node 0 follows the lowered closing node";

    DoubleChemin open = MakeEngine({{0, 0}, {10, 0}, {20, 5}});
    open.StaggerNodes();
    EXPECT_DOUBLE_EQ(open.nodes[0].y, -0.0002);
}

TEST(PathEngineOffset, OrientationFromTheStartTurn)
{
    DoubleChemin counterClockwise = MakeEngine({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    counterClockwise.SetOrientationFromStart();
    EXPECT_EQ(counterClockwise.clockwise, 0);
    DoubleChemin clockwise = MakeEngine({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}});
    clockwise.SetOrientationFromStart();
    EXPECT_EQ(clockwise.clockwise, 1);
    DoubleChemin single = MakeEngine({{0, 0}});
    single.SetOrientationFromStart();
    EXPECT_EQ(single.clockwise, 1);
}

TEST(PathEngineOffset, StartCornerIsClosedLikeTheOthers)
{
    // The square starts at its corner (0, 1000): the offset closes the gap there itself.
    struct Case {
        const char* name;
        int mode;
        double miterExtra;
        int joinStyle;
    };
    const Case cases[] = {
        {"miter within the limit", 1, 200, 0},
        {"miter cut flat", 1, -1, 0},
        {"round join", 2, -1, 0},
        {"curve join", 2, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleChemin square = MakeTopStartedSquare(1000);
        DoubleChemin out;
        square.BuildOffset(0, out, 100, c.mode, c.miterExtra, c.joinStyle);
        ASSERT_GE(out.nodes.size(), 5u);
        EXPECT_EQ(out.nodes.front().x, out.nodes.back().x);
        EXPECT_EQ(out.nodes.front().y, out.nodes.back().y);
        // The start corner as the corner (0, 0) turned a quarter: the same join.
        const bool sharp = c.miterExtra > 0;
        EXPECT_EQ(HasNodeAt(out, -100, 1100), sharp);
        EXPECT_EQ(HasNodeAt(out, -100, -100), sharp);
        int joinNodes = 0;
        for (const CSuperAray& node : out.nodes) {
            if (node.x >= -1 || node.y <= 1001)
                continue;
            ++joinNodes;
            const double fromCorner = std::hypot(node.x, node.y - 1000);
            if (c.mode == 2)
                EXPECT_NEAR(fromCorner, 100.0, 3.0) << node.x << "," << node.y;
            else
                EXPECT_LE(fromCorner, 100.0 * std::sqrt(2.0) + 1.0) << node.x << "," << node.y;
        }
        EXPECT_GE(joinNodes, c.mode == 2 ? 2 : 1);
        if (c.mode == 1 && !sharp) {
            EXPECT_TRUE(HasNodeAt(out, -100, 1042, 1.0));
            EXPECT_TRUE(HasNodeAt(out, -42, 1100, 1.0));
        }
    }
}

TEST(PathEngineOffset, SharpBendInsideOneRunIsCutOrRoundedAsARealCornerIs)
{
    // Limit = distance + miterExtra: the miter point 1.41 distances out is beyond the limit of
    // 1 distance (miterExtra 0) and is cut flat, at a real corner and at a bend of one run alike
    // (a mitre standing 0.41 distances out of the cut is no part of a bevelled contour); within
    // a limit of 1.5 distances it is kept, at both. Round corners round both.
    struct Case {
        bool oneRun;
        int mode;
        int extra;
        bool miterKept;
        bool rounded;
    };
    for (const Case& c : {Case{false, 1, 0, false, false}, Case{true, 1, 0, false, false},
                          Case{false, 1, 50, true, false}, Case{true, 1, 50, true, false},
                          Case{false, 2, 0, false, true}, Case{true, 2, 0, false, true}}) {
        SCOPED_TRACE(testing::Message() << (c.oneRun ? "one run" : "real corners") << ", mode " << c.mode
                                        << ", extra " << c.extra);
        DoubleChemin square = MakeTopStartedSquare(1000);
        if (c.oneRun) {
            for (CSuperAray& node : square.nodes)
                node.id = 7;
        }
        DoubleChemin out;
        square.BuildOffset(0, out, 100, c.mode, c.extra, 0);
        for (const auto& [x, y] : {std::pair{-100.0, -100.0}, {1100.0, -100.0}, {1100.0, 1100.0}})
            EXPECT_EQ(HasNodeAt(out, x, y), c.miterKept) << x << "," << y;
        int arcNodes = 0;
        for (const CSuperAray& node : out.nodes)
            arcNodes += (node.x < -1 && node.y < -1 && !HasNodeAt(out, -100, -100)) ? 1 : 0;
        EXPECT_EQ(arcNodes > 3, c.rounded);
    }
}

TEST(PathEngineOffset, NodeWhereTheOffsetDoublesBackIsRemoved)
{
    // A square with an antenna of no width: up from (500, 1000) to (500, 4000) and back. At a
    // small distance the offset's start at the tip is left out and the offset runs up and
    // straight back down: the tip node goes. At 40 the start at the tip stays and so does the tip.
    struct Case {
        int distance;
        int mode;
        bool tipKept;
    };
    const Case cases[] = {{10, 1, false}, {15, 2, false}, {40, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", mode " << c.mode);
        DoubleChemin antenna = MakeEngine(
            {{0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}, {500, 1000}, {500, 4000}, {500, 1000}, {0, 1000}});
        antenna.ComputeBounds();
        DoubleChemin out;
        antenna.BuildOffset(0, out, c.distance, c.mode, -1, 0);
        const double d = c.distance;
        EXPECT_TRUE(HasNodeAt(out, 500 + d, 1000 + d));
        EXPECT_TRUE(HasNodeAt(out, 500 - d, 1000 + d));
        EXPECT_EQ(HasNodeAt(out, 500 + d, 4000), c.tipKept);
        const auto high = std::count_if(out.nodes.begin(), out.nodes.end(),
                                        [](const CSuperAray& node) { return node.y > 2000; });
        EXPECT_EQ(high, c.tipKept ? 1 : 0);
    }
}

// The quick bend test stands in for the angle measure wherever it answers: a turn it calls
// clearly bent must lie, by VertexAngleD, farther than asin(sine) (less a trace) from straight
// and from doubling back. Nearly straight, nearly reversed, right-angled, vertical and tiny legs,
// far from the origin, in doubles and on whole units.
TEST(PathEngineOffset, ClearlyBentTurnsAreFarFromStraightAndFromReversed)
{
    std::mt19937 random(1115);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double sines[] = {0.001, 0.05, 0.2};
    int answered = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const double far = std::pow(10.0, 9.0 * unit(random)) * (unit(random) < 0.5 ? -1.0 : 1.0);
        const double leg1 = std::pow(10.0, 8.0 * unit(random) - 2.0);
        const double leg2 = std::pow(10.0, 8.0 * unit(random) - 2.0);
        const double heading = (trial % 4 == 0 ? 0.5 * Pi * std::floor(4.0 * unit(random)) : TwoPi * unit(random));
        // Turns clustered near each threshold, near 0, Pi / 2 and Pi, and anywhere.
        double turn = Pi * (2.0 * unit(random) - 1.0);
        const int cluster = trial % 5;
        if (cluster == 1)
            turn = sines[trial % 3] * (0.5 + unit(random)) * (trial % 2 ? 1.0 : -1.0);
        else if (cluster == 2)
            turn = Pi - sines[trial % 3] * (0.5 + unit(random));
        else if (cluster == 3)
            turn = 0.5 * Pi + 1e-6 * (unit(random) - 0.5);
        double ax = far, ay = -far / 3.0;
        double bx = ax + leg1 * std::cos(heading), by = ay + leg1 * std::sin(heading);
        double cx = bx + leg2 * std::cos(heading + turn), cy = by + leg2 * std::sin(heading + turn);
        if (trial % 3 == 0) {
            ax = std::round(ax), ay = std::round(ay), bx = std::round(bx), by = std::round(by);
            cx = std::round(cx), cy = std::round(cy);
        }
        for (const double sine : sines) {
            if (!pathengine::ClearlyBent(ax, ay, bx, by, cx, cy, sine))
                continue;
            ++answered;
            const double angle = VertexAngleD(ax, ay, bx, by, cx, cy);
            const double least = std::asin(sine) * 0.999;
            ASSERT_GT(std::fabs(angle), least) << "trial " << trial << " sine " << sine;
            ASSERT_GT(std::fabs(std::fabs(angle) - Pi), least) << "trial " << trial << " sine " << sine;
        }
    }
    EXPECT_GT(answered, 20000);
    // Legs of no length, and points not finite, are left to the angle measure.
    EXPECT_FALSE(pathengine::ClearlyBent(5.0, 5.0, 5.0, 5.0, 9.0, 1.0, 0.001));
    EXPECT_FALSE(pathengine::ClearlyBent(0.0, 0.0, 1.0, 0.0, std::nan(""), 7.0, 0.001));
    EXPECT_FALSE(pathengine::ClearlyBent(0.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.001));
}

// The forward-turn shortcut gives the angle measure's own answer, to the last bit, wherever it
// answers: turns near straight (where the measure's law-of-cosines test sits), near a right
// angle, slopes near the vertical and the horizontal, short legs, far from the origin, in
// doubles and on whole units. Vertical legs and turns that do not go on forward are left to
// the measure.
TEST(PathEngineOffset, ForwardTurnsGiveTheAngleMeasuresOwnAnswer)
{
    std::mt19937 random(69);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int answered = 0;
    for (int trial = 0; trial < 40000; ++trial) {
        const double far = std::pow(10.0, 8.0 * unit(random)) * (unit(random) < 0.5 ? -1.0 : 1.0);
        const double leg1 = std::pow(10.0, 7.0 * unit(random) - 1.0);
        const double leg2 = std::pow(10.0, 7.0 * unit(random) - 1.0);
        double heading = TwoPi * unit(random);
        if (trial % 5 == 0)
            heading = 0.5 * Pi * std::floor(4.0 * unit(random)) + 1e-7 * (unit(random) - 0.5);
        double turn = 0.5 * Pi * (2.0 * unit(random) - 1.0);
        if (trial % 4 == 1)
            turn = 1e-3 * (2.0 * unit(random) - 1.0);
        else if (trial % 4 == 2)
            turn = (0.5 * Pi - 1e-6 * unit(random)) * (trial % 8 < 4 ? 1.0 : -1.0);
        double ax = far, ay = far / 7.0;
        double bx = ax + leg1 * std::cos(heading), by = ay + leg1 * std::sin(heading);
        double cx = bx + leg2 * std::cos(heading + turn), cy = by + leg2 * std::sin(heading + turn);
        if (trial % 3 == 0) {
            ax = std::round(ax), ay = std::round(ay), bx = std::round(bx), by = std::round(by);
            cx = std::round(cx), cy = std::round(cy);
        }
        double angle = 0.0;
        if (!pathengine::ForwardTurnAngle(ax, ay, bx, by, cx, cy, angle))
            continue;
        ++answered;
        const double measured = VertexAngleD(ax, ay, bx, by, cx, cy);
        ASSERT_EQ(angle, measured) << "trial " << trial;
    }
    EXPECT_GT(answered, 20000);
    double angle = 0.0;
    EXPECT_FALSE(pathengine::ForwardTurnAngle(0.0, 0.0, 0.0, 5.0, 1.0, 10.0, angle)) << "vertical leg";
    EXPECT_FALSE(pathengine::ForwardTurnAngle(0.0, 0.0, 5.0, 0.0, 5.0, 10.0, angle)) << "vertical leg";
    EXPECT_FALSE(pathengine::ForwardTurnAngle(0.0, 0.0, 10.0, 1.0, 0.0, 2.0, angle)) << "doubling back";
    EXPECT_FALSE(pathengine::ForwardTurnAngle(0.0, 0.0, 10.0, 5.0, 5.0, 15.0, angle)) << "a right angle";
    EXPECT_FALSE(pathengine::ForwardTurnAngle(0.0, 0.0, 0.01, 0.01, 0.02, 0.02, angle)) << "legs too short";
    // Forward by a whole unit's dot product: within reach of the measure's 0.1.
    EXPECT_FALSE(pathengine::ForwardTurnAngle(0.0, 0.0, 1.0, 0.0, 1.04, 10.0, angle));
}

// Whether two points lie within a distance is the distance measure's answer: distances next to
// the limit bit by bit and a millionth either side, at random, far beyond it, and limits below
// 1, negative and not finite.
TEST(PathEngineOffset, WithinDistanceIsTheDistanceMeasuresAnswer)
{
    std::mt19937 random(5150);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int compared = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const double limit = trial % 50 == 0
                                 ? std::vector<double>{0.5, 0.0, -3.0, HUGE_VAL, std::nan("")}[trial % 5]
                                 : std::round(std::pow(10.0, 4.0 * unit(random)));
        const double far = std::pow(10.0, 9.0 * unit(random)) * (unit(random) < 0.5 ? -1.0 : 1.0);
        const double heading = TwoPi * unit(random);
        const double ax = std::round(far), ay = std::round(-far / 3.0);
        double reach = std::isfinite(limit) ? limit : 100.0;
        reach *= trial % 3 == 0 ? 1.0 + 3e-6 * (unit(random) - 0.5) : 2.0 * unit(random);
        for (int k = -40; k <= 40; ++k) {
            const double r = trial % 3 == 0 ? reach * (1.0 + k * 1e-16) : reach + k;
            const double bx = ax + r * std::cos(heading), by = ay + r * std::sin(heading);
            ASSERT_EQ(pathengine::WithinDistance(bx, by, ax, ay, limit),
                      PointDistanceD(bx, by, ax, ay) <= limit)
                << trial << " " << k;
            ++compared;
        }
    }
    EXPECT_GT(compared, 300000);
}

// Whether a forward turn lies within or beyond a limit is the arc tangent's answer, whatever the
// tangent: the tangents next to tan(limit) bit by bit, a millionth either side, and at random.
TEST(PathEngineOffset, TurnLimitsByTheTangentAreTheArcTangentsAnswer)
{
    std::mt19937 random(1001);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const double limit : {0.01, 0.1}) {
        const double tanLimit = std::tan(limit);
        std::vector<double> tangents = {0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL};
        for (const double around : {tanLimit, tanLimit * (1.0 - 1e-6), tanLimit * (1.0 + 1e-6)}) {
            double t = around;
            for (int k = 0; k < 64; ++k)
                t = std::nextafter(t, 0.0);
            for (int k = 0; k < 128; ++k, t = std::nextafter(t, 1.0))
                tangents.insert(tangents.end(), {t, -t});
        }
        for (int k = 0; k < 20000; ++k)
            tangents.push_back(tanLimit * (1.0 + (k % 2 == 0 ? 1e-5 : 1.0) * unit(random)));
        for (const double t : tangents) {
            ASSERT_EQ(pathengine::TurnWithin(t, limit, tanLimit), std::fabs(std::atan(t)) <= limit) << t;
            ASSERT_EQ(pathengine::TurnBeyond(t, limit, tanLimit), std::fabs(std::atan(t)) > limit) << t;
        }
    }
}
