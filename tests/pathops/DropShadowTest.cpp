// Drop shadows: the shadow cut away under the source shapes with what shows through their
// holes, and the shadow welded with the shapes into one silhouette.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "support/PairwiseDropShadow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pathopstest::Area;
using pathopstest::Bounds;
using pathopstest::ExpectBoundsNear;
using pathopstest::Shadowed;
using pathopstest::Square;

namespace {

using ShadowList = SDoc::ShadowList;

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

    ShadowList none, noneHoles, noShadow, noShadowHoles;
    EXPECT_EQ(doc.BuildDropShadowWithBackground(nullptr, none, noneHoles, noShadow, noShadowHoles), 0);
}

// Pages of letters with counters, some touching, some over a panel, their shadows thrown near and
// far: the drop shadow gives the shapes of the road that cuts every shadow piece with every
// source solid and shadow hole, in the same order (the shadow pieces the same regions, nearly
// all of them node for node; the pieces seen through the counters and the counters that stay
// node for node).
TEST_F(DropShadow, APageOfLettersGivesTheShapesOfThePairwiseRoad)
{
    struct Case {
        unsigned seed;
        int letters;
        int32_t dx, dy;
    } cases[] = {
        {1, 18, 2500, -2500}, {2, 24, 1200, 3000}, {3, 12, 9000, 0}, {4, 30, -3500, -1500}, {5, 20, 600, 400},
    };
    auto expectSame = [](const ShadowList& actual, const ShadowList& expected, const std::string& what) {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t k = 0; k < actual.size(); ++k) {
            EXPECT_EQ(actual[k]->m_kinds, expected[k]->m_kinds) << what << " " << k;
            EXPECT_EQ(actual[k]->m_points, expected[k]->m_points) << what << " " << k;
            EXPECT_EQ(actual[k]->m_closed, expected[k]->m_closed) << what << " " << k;
        }
    };
    std::size_t counters = 0, pieces = 0, nodeForNode = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        pairwiseshadow::RandomPage page(c.seed, c.letters, c.dx, c.dy);
        pairwiseshadow::RandomPage expected(c.seed, c.letters, c.dx, c.dy);
        ASSERT_EQ(doc.BuildDropShadow(nullptr, page.solids, page.holes, page.shadowSolids, page.shadowHoles),
                  1);
        pairwiseshadow::DropShadow(expected.solids, expected.holes, expected.shadowSolids,
                                   expected.shadowHoles);
        // Slivers where a piece touches a cutter along an edge come and go with the number of
        // passes; the pieces are the same.
        const std::vector<EPath*> actualPieces = pairwiseshadow::Pieces(page.shadowSolids);
        const std::vector<EPath*> expectedPieces = pairwiseshadow::Pieces(expected.shadowSolids);
        ASSERT_EQ(actualPieces.size(), expectedPieces.size());
        for (std::size_t k = 0; k < actualPieces.size(); ++k) {
            EXPECT_TRUE(pairwiseshadow::SameRegion(*actualPieces[k], *expectedPieces[k]))
                << "shadow piece " << k;
            nodeForNode += pairwiseshadow::SameOutline(*actualPieces[k], *expectedPieces[k]) ? 1 : 0;
        }
        const clipref::AreaErrors all = clipref::Compare(clipref::EachFilledUnited(page.shadowSolids),
                                                         clipref::EachFilledUnited(expected.shadowSolids));
        EXPECT_LT(all.outside + all.missing, 1e-3 * all.expected);
        expectSame(page.shadowHoles, expected.shadowHoles, "shadow hole");
        expectSame(page.holes, expected.holes, "source hole");
        expectSame(page.solids, expected.solids, "source solid");
        for (std::size_t k = 0; k < page.solids.size(); ++k)
            EXPECT_EQ(page.solids[k]->IsSelected(), expected.solids[k]->IsSelected());
        counters += page.shadowHoles.size();
        pieces += actualPieces.size();
    }
    // The pages have counters that show and shadows cut into many pieces.
    EXPECT_GT(counters, 10u);
    EXPECT_GT(pieces, 120u);
    EXPECT_GT(nodeForNode, pieces * 2 / 3);
}

// A counter lying wholly inside a shadow piece that no source solid reaches comes back once,
// however many source solids the page has.
TEST_F(DropShadow, AShadowCounterComesBackOnceWhateverTheNumberOfSolids)
{
    for (const int others : {0, 1, 5}) {
        SCOPED_TRACE(testing::Message() << others << " other letters");
        const IRect counter{3000, 3000, 7000, 7000};
        Shadowed shape({0, 0, 10000, 10000}, &counter, 20000, 0);
        for (int k = 0; k < others; ++k)
            shape.solids.push_back(Square(100000 + k * 20000, 0, 110000 + k * 20000, 10000, 1));
        ASSERT_EQ(
            doc.BuildDropShadow(nullptr, shape.solids, shape.holes, shape.shadowSolids, shape.shadowHoles),
            1);
        ASSERT_EQ(shape.shadowSolids.size(), 2u) << "the outline and its counter";
        ExpectBoundsNear(Bounds(*shape.shadowSolids[0]), {20000, 0, 30000, 10000});
        ExpectBoundsNear(Bounds(*shape.shadowSolids[1]), {23000, 3000, 27000, 7000});
        ASSERT_EQ(shape.shadowHoles.size(), 1u);
    }
}

// A shadow solid that many source solids meet, one of them lying over another in four ways:
// within it; across a slot of it, its nodes on either side; under a notch of it that reaches
// into it; sticking out of it. The source solid within the other changes nothing; in every case
// the pieces are the shadow less all the source solids, as Clipper1 finds it.
TEST_F(DropShadow, ManySolidsCutTheShadowAsTheirUnionWhereOneLiesOverAnother)
{
    using pathopstest::Polyline;
    struct Case {
        const char* title;
        PointList small, large; // clockwise, y up
    } cases[] = {
        {"within",
         {{20000, 8000}, {20000, 12000}, {30000, 12000}, {30000, 8000}, {20000, 8000}},
         {{10000, 5000}, {10000, 15000}, {50000, 15000}, {50000, 5000}, {10000, 5000}}},
        {"across a slot",
         {{20000, 9000}, {20000, 12000}, {40000, 12000}, {40000, 9000}, {20000, 9000}},
         {{10000, 2000}, {10000, 18000}, {28000, 18000}, {28000, 6000}, {30000, 6000}, {30000, 18000},
          {50000, 18000}, {50000, 2000}, {10000, 2000}}},
        {"under a notch",
         {{20000, 6000}, {20000, 13000}, {30000, 13000}, {30000, 6000}, {20000, 6000}},
         {{10000, 2000}, {10000, 18000}, {24000, 18000}, {25000, 10000}, {26000, 18000}, {50000, 18000},
          {50000, 2000}, {10000, 2000}}},
        {"sticking out",
         {{40000, 8000}, {40000, 12000}, {55000, 12000}, {55000, 8000}, {40000, 8000}},
         {{10000, 5000}, {10000, 15000}, {50000, 15000}, {50000, 5000}, {10000, 5000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ShadowList solids, holes, shadowSolids, shadowHoles;
        // Small squares along the bottom: more than a few dozen solids meet the shadow.
        for (int32_t k = 0; k < 40; ++k)
            solids.push_back(Square(1000 + 1400 * k, 500, 1500 + 1400 * k, 1000, 1));
        solids.push_back(Polyline(c.small, 1));
        solids.push_back(Polyline(c.large, 1));
        shadowSolids.push_back(Square(0, 0, 60000, 20000, 1));
        const clipref::Paths shadow = clipref::Flattened(*shadowSolids.front());
        const clipref::Paths under = clipref::EachFilledUnited(solids);
        ASSERT_EQ(doc.BuildDropShadow(nullptr, solids, holes, shadowSolids, shadowHoles), 1);
        const clipref::Paths pieces = clipref::Region(clipref::Flattened(shadowSolids), ClipperLib::pftEvenOdd);
        const clipref::AreaErrors cut = clipref::Compare(pieces, clipref::Boolean(shadow, under, ClipperLib::ctDifference));
        EXPECT_LT(cut.outside + cut.missing, 1e-5 * cut.expected)
            << "drawn outside " << cut.outside << ", left out " << cut.missing << " of " << cut.expected;
    }
}

} // namespace
