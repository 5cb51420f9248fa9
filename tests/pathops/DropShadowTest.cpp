// Drop shadows: the shadow cut away under the source shapes with what shows through their
// holes, and the shadow welded with the shapes into one silhouette.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using pathopstest::Area;
using pathopstest::Bounds;
using pathopstest::ExpectBoundsNear;
using pathopstest::Shadowed;
using pathopstest::Square;

namespace {

using List = SDoc::ShadowList;

class DropShadow : public DocumentTest {};

TEST_F(DropShadow, TheShadowIsCutAwayUnderTheSourceSolid)
{
    struct Case {
        const char* title;
        int32_t dx, dy;
        IRect bounds; // of the one shadow piece (left, bottom, right, top)
        double area;
    } cases[] = {
        {"overlapping: an L-shaped rim", 2500, -2500, {2500, -2500, 12500, 7500}, 100e6 - 7500.0 * 7500.0},
        {"apart: an unchanged copy", 20000, 0, {20000, 0, 30000, 10000}, 100e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Shadowed shape({0, 0, 10000, 10000}, nullptr, c.dx, c.dy);
        ASSERT_EQ(
            doc.BuildDropShadow(nullptr, shape.solids, shape.holes, shape.shadowSolids, shape.shadowHoles),
            1);
        ASSERT_EQ(shape.shadowSolids.size(), 1u);
        ExpectBoundsNear(Bounds(*shape.shadowSolids[0]), c.bounds);
        EXPECT_NEAR(Area(*shape.shadowSolids[0]), c.area, 1e4);
        EXPECT_TRUE(shape.shadowHoles.empty());
        EXPECT_EQ(shape.solids.size(), 1u) << "the source solids stay";
    }
}

TEST_F(DropShadow, ALetterOShowsItsShadowThroughTheCounter)
{
    const IRect counter{3000, 3000, 7000, 7000};
    Shadowed shape({0, 0, 10000, 10000}, &counter, 2000, -1000);
    ASSERT_EQ(doc.BuildDropShadow(nullptr, shape.solids, shape.holes, shape.shadowSolids, shape.shadowHoles),
              1);

    ASSERT_EQ(shape.shadowSolids.size(), 1u);
    EXPECT_NEAR(Area(*shape.shadowSolids[0]), 100e6 - 8000.0 * 9000.0, 1e4);
    // The shadow's own counter starts inside the source solid: it is gone. What is left is the
    // part of the shadow seen in the counter.
    ASSERT_EQ(shape.shadowHoles.size(), 1u);
    ExpectBoundsNear(Bounds(*shape.shadowHoles[0]), counter);
    EXPECT_NEAR(Area(*shape.shadowHoles[0]), 2000.0 * 4000.0 + 2000.0 * 1000.0, 1e4);
    EXPECT_TRUE(shape.holes.empty());
}

TEST_F(DropShadow, AShadowCounterOutsideEverySolidStays)
{
    const IRect counter{3000, 3000, 7000, 7000};
    Shadowed shape({0, 0, 10000, 10000}, &counter, 20000, 0);
    ASSERT_EQ(doc.BuildDropShadow(nullptr, shape.solids, shape.holes, shape.shadowSolids, shape.shadowHoles),
              1);
    // The shadow's outline goes on whole (the subtraction of a hole lying inside it gives the
    // outline and the hole as separate pieces).
    ASSERT_FALSE(shape.shadowSolids.empty());
    ExpectBoundsNear(Bounds(*shape.shadowSolids[0]), {20000, 0, 30000, 10000});
    EXPECT_NEAR(Area(*shape.shadowSolids[0]), 100e6, 1e4);
    ASSERT_EQ(shape.shadowHoles.size(), 1u);
    ExpectBoundsNear(Bounds(*shape.shadowHoles[0]), {23000, 3000, 27000, 7000});
}

TEST_F(DropShadow, WithBackgroundTheShadowAndTheShapeWeldIntoOneOutline)
{
    Shadowed shape({0, 0, 10000, 10000}, nullptr, 2500, -2500);
    ASSERT_EQ(doc.BuildDropShadowWithBackground(nullptr, shape.solids, shape.holes, shape.shadowSolids,
                                                shape.shadowHoles),
              1);
    ASSERT_EQ(shape.shadowSolids.size(), 1u);
    ExpectBoundsNear(Bounds(*shape.shadowSolids[0]), {0, -2500, 12500, 10000});
    EXPECT_NEAR(Area(*shape.shadowSolids[0]), 200e6 - 7500.0 * 7500.0, 1e4);
    EXPECT_EQ(shape.solids.size(), 1u);

    List none, noneHoles, noShadow, noShadowHoles;
    EXPECT_EQ(doc.BuildDropShadowWithBackground(nullptr, none, noneHoles, noShadow, noShadowHoles), 0);
}

} // namespace
