// The offset outline that text follows along a closed path.

#include "support/EngineBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

using pathenginetest::MakeEngine;
using pathenginetest::MakeTopStartedSquare;

TEST(PathEngineTextOffset, OuterSquareHasOneNodePerCornerOnTheBisectors)
{
    DoubleChemin source = MakeTopStartedSquare(1000);
    DoubleChemin result;
    ASSERT_EQ(result.BuildTextOffset(source, 100, 1), 1);
    ASSERT_EQ(result.nodes.size(), source.nodes.size());
    const double expected[][2] = {{-100, 1100}, {-100, -100}, {1100, -100}, {1100, 1100}, {-100, 1100}};
    for (std::size_t i = 0; i < result.nodes.size(); ++i) {
        EXPECT_EQ(result.nodes[i].x, expected[i][0]) << i;
        EXPECT_EQ(result.nodes[i].y, expected[i][1]) << i;
    }
    // d x sqrt(2) from each corner.
    EXPECT_NEAR(std::hypot(result.nodes[1].x - 0, result.nodes[1].y - 0), 100 * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(result.nodes[0].id, 6) << "a fresh id from the source's counter + 1";
    EXPECT_EQ(result.nodes[1].id, 1);
    EXPECT_EQ(result.nodes[2].id, 2);
    EXPECT_EQ(result.nodes[3].id, 3);
    EXPECT_EQ(result.nodes[4].id, 4) << "the closing node takes the source's closing id";
    EXPECT_EQ(result.distance, 100.0);
}

TEST(PathEngineTextOffset, InnerSquareRunsInside)
{
    // At a tenth of the side the start found near the top corner must leave room for the
    // whole distance, not half of it, or the offset turns outside.
    for (const int32_t d : {500, 1000, 2500}) {
        SCOPED_TRACE(d);
        DoubleChemin source = MakeTopStartedSquare(10000);
        DoubleChemin result;
        ASSERT_EQ(result.BuildTextOffset(source, d, 0), 1);
        ASSERT_GE(result.nodes.size(), 5u);
        for (const CSuperAray& node : result.nodes) {
            EXPECT_GE(node.x, d - 1);
            EXPECT_LE(node.x, 10000 - d + 1);
            EXPECT_GE(node.y, d - 1);
            EXPECT_LE(node.y, 10000 - d + 1);
        }
        EXPECT_EQ(result.GetNodeBounds(), (IRect{d, d, 10000 - d, 10000 - d}));
    }
}

TEST(PathEngineTextOffset, FailsWithoutRoomOrNodes)
{
    DoubleChemin pair = MakeEngine({{0, 0}, {1000, 0}});
    DoubleChemin result;
    EXPECT_EQ(result.BuildTextOffset(pair, 100, 1), 0);
    EXPECT_TRUE(result.nodes.empty());

    DoubleChemin narrow = MakeEngine({{0, 400}, {0, 0}, {10000, 0}, {10000, 400}, {0, 400}});
    DoubleChemin inner;
    EXPECT_EQ(inner.BuildTextOffset(narrow, 1000, 0), 0);
    EXPECT_TRUE(inner.nodes.empty());
}

TEST(PathEngineTextOffset, CurveJointsKeepOrRenewTheirIds)
{
    struct Case {
        const char* name;
        IPoint nextControl; // first inner control point of the curve that leaves the corner
        bool keepsId;
    };
    // A line (plain ids) meets a curve at the corner (1000, 0).
    const Case cases[] = {
        {"smooth joint", {2000, 0}, true},
        {"sharp joint", {1000, 500}, false},
    };
    for (const Case& c : cases) {
        DoubleChemin source = MakeTopStartedSquare(1000);
        source.nodes[2].id = 20000;
        source.nodes[3].id = 20000;
        source.nodes[3].sourcePoints[1] = c.nextControl;
        DoubleChemin result;
        ASSERT_EQ(result.BuildTextOffset(source, 100, 1), 1) << c.name;
        EXPECT_EQ(result.nodes[2].id == 20000, c.keepsId) << c.name;
    }

    // Inside one curve (previous, current and next share the id): the id stays.
    DoubleChemin curve = MakeTopStartedSquare(1000);
    for (int i = 1; i <= 3; ++i)
        curve.nodes[i].id = 20001;
    DoubleChemin result;
    ASSERT_EQ(result.BuildTextOffset(curve, 100, 1), 1);
    EXPECT_EQ(result.nodes[2].id, 20001);
}
