// Boolean operations of closed paths: crossings inserted into node lists, the ray-parity test,
// union, intersection, difference, the shifted-copy pieces and the split of a compound result.

#include "PathOpsSupport.h"

#include "elements/EPath.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using pathopstest::Bounds;
using pathopstest::Polyline;
using pathopstest::Square;

namespace {

// Builds a node list straight from points, giving each node its index as id, so that
// InsertCrossings can be tested without going through paths. The tests above the operations check
// the crossings and the ray-parity test that decides inside from outside. The later ones combine
// whole squares and check area, bounds, colour and m_booleanMark, which holds the number of
// outlines in a result until SplitIntoSubpaths separates them and resets it.
DoubleChemin NodeList(const std::vector<DPoint>& points)
{
    DoubleChemin engine;
    for (DPoint p : points) {
        CSuperAray node;
        node.x = p.x;
        node.y = p.y;
        node.id = static_cast<int32_t>(engine.nodes.size());
        engine.nodes.push_back(node);
    }
    return engine;
}

} // namespace

TEST(PathCrossings, OneEdgeCrossingThreeEdgesGetsThemInOrderOfDistance)
{
    // A zig-zag B crossed three times by the long horizontal edge of A.
    DoubleChemin a = NodeList({{0, 500}, {10000, 500}});
    // Walking along B meets the line y 500 at x 8000, then 6500, then 3500. Along A the order is
    // the reverse, so A's crossings must be sorted by distance from the start of its edge and not
    // kept as found.
    DoubleChemin b = NodeList({{8000, 0}, {8000, 1000}, {5000, 0}, {2000, 1000}});
    EPath any;
    ASSERT_EQ(any.InsertCrossings(a, b, -100, -100, 20000, 20000), 1);
    ASSERT_EQ(a.nodes.size(), 5u);
    const double xs[] = {0, 3500, 6500, 8000, 10000};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(a.nodes[i].x, xs[i], 1e-6) << i;
        // Only the inserted nodes carry the crossing flag; the two original ends stay at 0.
        EXPECT_EQ(a.nodes[i].crossing, (i > 0 && i < 4) ? 1 : 0) << i;
    }
    // Four nodes plus three crossings. Each crossing stands right after the node that begins its
    // edge, hence at 1, 3 and 5.
    ASSERT_EQ(b.nodes.size(), 7u);
    for (std::size_t i : {1u, 3u, 5u})
        EXPECT_EQ(b.nodes[i].crossing, 1) << i;
    EXPECT_NEAR(b.nodes[1].x, 8000, 1e-6);
    EXPECT_NEAR(b.nodes[5].x, 3500, 1e-6);
}

TEST(PathCrossings, EdgesThatNeverCrossOrLieBeyondTheWindowChangeNothing)
{
    DoubleChemin a = NodeList({{0, 0}, {1000, 0}});
    DoubleChemin b = NodeList({{0, 10}, {1000, 10}});
    EPath any;
    EXPECT_EQ(any.InsertCrossings(a, b, -100, -100, 2000, 2000), 0);
    EXPECT_EQ(a.nodes.size(), 2u);
    EXPECT_EQ(b.nodes.size(), 2u);
    // Collinear overlapping edges are no crossing.
    DoubleChemin c = NodeList({{500, 0}, {1500, 0}});
    EXPECT_EQ(any.InsertCrossings(a, c, -100, -100, 2000, 2000), 0);
    // An edge wholly left of the window is never tested.
    DoubleChemin d = NodeList({{-500, -500}, {-400, 500}});
    DoubleChemin e = NodeList({{-1000, 0}, {0, 0}});
    EXPECT_EQ(any.InsertCrossings(d, e, -300, -1000, 1000, 1000), 0);
}

TEST(PathCrossings, PointInPolygonByRayParity)
{
    auto square = Square(0, 0, 1000, 1000);
    // A flat list of x and y in turn, with the first point repeated at the end to close the
    // outline.
    const std::vector<double> polygon{0, 0, 1000, 0, 1000, 1000, 0, 1000, 0, 0};
    EXPECT_EQ(square->IsPointInsidePolygon(500, 500, polygon), 1);
    EXPECT_EQ(square->IsPointInsidePolygon(1500, 500, polygon), 0) << "outside the bounds";
    EXPECT_EQ(square->IsPointInsidePolygon(500, 500, {0, 0}), 0) << "no edge";
    EXPECT_EQ(square->IsPointInsidePolygon(500, 500, {0, 0, 1000, 0, 1000}), 0) << "a lone x makes no point";
    // The bounds tested first are those of the path the call is made on. This wider path contains
    // (2000, 500), so here the parity of the ray has to give the answer.
    auto wide = Square(0, 0, 3000, 1000);
    EXPECT_EQ(wide->IsPointInsidePolygon(2000, 500, polygon), 0) << "right of the square";
}

class PathBoolean : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The squares share the corner region 5000 to 10000 with second, hold inner completely and
        // stay clear of apart. Red and blue pens show which operand a result took its colour from.
        first = Square(0, 0, 10000, 10000, 1);
        first->SetPenColor(Red, 0);
        second = Square(5000, 5000, 15000, 15000, 1);
        second->SetPenColor(Blue, 0);
        inner = Square(3000, 3000, 6000, 6000, 1);
        inner->SetPenColor(Blue, 0);
        apart = Square(20000, 0, 30000, 10000, 1);
    }
    std::unique_ptr<EPath> first, second, inner, apart;
};

TEST_F(PathBoolean, OverlappingSquares)
{
    const auto united = first->UnionWith(*second);
    ASSERT_TRUE(united);
    EXPECT_EQ(united->m_booleanMark, 1);
    EXPECT_EQ(united->m_closed, 1);
    EXPECT_EQ(united->GetPenColor(), Red);
    pathopstest::ExpectBoundsNear(Bounds(*united), {0, 0, 15000, 15000});
    // Two areas of 100 million less the shared 25 million, which would otherwise count twice.
    EXPECT_NEAR(pathopstest::Area(*united), 175e6, 2e4);

    const auto common = first->IntersectWith(*second);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->m_booleanMark, 1);
    EXPECT_EQ(common->GetPenColor(), Red);
    EXPECT_NEAR(pathopstest::Area(*common), 25e6, 2e4);

    const auto rest = first->SubtractPath(*second);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->m_booleanMark, 1);
    // The 100 million of the first square less the shared corner of 5000 by 5000.
    EXPECT_NEAR(pathopstest::Area(*rest), 75e6, 2e4);
}

TEST_F(PathBoolean, NestedSquaresWhateverTheOrder)
{
    // The union of an outer and an inner outline is the outer, in either order.
    for (auto [a, b] : {std::pair{first.get(), inner.get()}, std::pair{inner.get(), first.get()}}) {
        const auto united = a->UnionWith(*b);
        ASSERT_TRUE(united);
        EXPECT_EQ(united->m_booleanMark, 1);
        EXPECT_EQ(Bounds(*united), Bounds(*first));
        // The colour follows the enclosing outline, even in the round where the inner square is
        // the one the call is made on.
        EXPECT_EQ(united->GetPenColor(), Red);
    }

    const auto common = first->IntersectWith(*inner);
    ASSERT_TRUE(common);
    EXPECT_EQ(Bounds(*common), Bounds(*inner));
    EXPECT_EQ(common->GetPenColor(), Blue) << "a copy of the inner square";
    // With the operands exchanged the result is still the inner square, in its own colour.
    const auto same = inner->IntersectWith(*first);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->GetPenColor(), Blue);

    // The outer less the inner is the outer with a hole; the inner less the outer is nothing.
    const auto ring = first->SubtractPath(*inner);
    ASSERT_TRUE(ring);
    // Two outlines in one path: the outer square and the hole.
    EXPECT_EQ(ring->m_booleanMark, 2);
    EXPECT_EQ(ring->GetPenColor(), Red);
    EPath::PathList pieces;
    ring->SplitIntoSubpaths(pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Bounds(*pieces[0]), Bounds(*first));
    EXPECT_EQ(Bounds(*pieces[1]), Bounds(*inner));
    EXPECT_NE(pieces[0]->m_clockwise, pieces[1]->m_clockwise) << "the hole runs the other way";
    EXPECT_FALSE(inner->SubtractPath(*first));
}

TEST_F(PathBoolean, ShapesApart)
{
    // Shapes apart have no common outline and no common area, so union and intersection both
    // return null, whereas a difference still returns the first shape.
    EXPECT_FALSE(first->UnionWith(*apart));
    EXPECT_FALSE(first->IntersectWith(*apart));
    const auto rest = first->SubtractPath(*apart);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->m_points, first->m_points);
    EXPECT_EQ(rest->m_selectionSet, first->m_selectionSet);

    // A cutting path marked -999 learns from 12345 that nothing was subtracted, whether the
    // bounds are apart or only the outlines (an L around a square).
    apart->m_selectionSet = -999;
    EXPECT_EQ(first->SubtractPath(*apart)->m_selectionSet, 12345);
    auto corner =
        Polyline({{0, 0}, {20000, 0}, {20000, 20000}, {19000, 20000}, {19000, 1000}, {0, 1000}, {0, 0}}, 1);
    auto square = Square(2000, 3000, 8000, 9000, 1);
    // The bounds of the L run from 0 to 20000 and contain the square, but its arms are 1000 wide
    // and never reach the span from 2000 to 9000. Comparing bounds is not enough here; the
    // outlines themselves must be examined.
    corner->m_selectionSet = -999;
    EXPECT_EQ(square->SubtractPath(*corner)->m_selectionSet, 12345);
    second->m_selectionSet = -999;
    // The second square does cut the first, so the mark is 0 and not 12345.
    EXPECT_EQ(first->SubtractPath(*second)->m_selectionSet, 0);
}

TEST_F(PathBoolean, OverlapInTwoRegionsGivesTwoOutlines)
{
    // A U shape and a bar across both arms.
    auto u = Polyline({{0, 0},
                       {9000, 0},
                       {9000, 9000},
                       {6000, 9000},
                       {6000, 3000},
                       {3000, 3000},
                       {3000, 9000},
                       {0, 9000},
                       {0, 0}},
                      1);
    // The bar overshoots the U on both sides and meets two arms, each 3000 wide, over a height of
    // 1000. That gives two separate pieces of 3 million each.
    auto bar = Square(-1000, 6000, 10000, 7000, 1);
    const auto common = u->IntersectWith(*bar);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->m_booleanMark, 2);
    EPath::PathList pieces;
    common->SplitIntoSubpaths(pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(common->m_booleanMark, 0) << "the split resets the count";
    for (const auto& piece : pieces)
        EXPECT_NEAR(pathopstest::Area(*piece), 3e6, 2e4);
}

TEST(PathSplit, SmallSubpathsAreDroppedAndNearlyClosedOnesSnapped)
{
    EPath compound;
    // Kinds and points run in parallel, five entries to a subpath, and a PathMoveTo begins each
    // one. Adding a node to one list without the other would shift everything after it.
    compound.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, // square 1
                        PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, // no width
                        PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, // nearly closed
                        PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, // a speck
                        PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo}; // 1 unit wide
    compound.m_points = {{0, 0},    {1000, 0}, {1000, 1000}, {0, 1000},    {0, 0},
                         {2000, 0}, {2000, 500}, {2000, 1000}, {2000, 500}, {2000, 0},
                         {3000, 0}, {4000, 0}, {4000, 1000}, {3000, 1000}, {3006, 6},
                         {4500, 0}, {4510, 0}, {4510, 10}, {4500, 10}, {4500, 0},
                         {5000, 0}, {5001, 0}, {5001, 1000}, {5000, 1000}, {5000, 0}};
    compound.SetPenColor(Red, 0);
    EPath::PathList pieces;
    compound.SplitIntoSubpaths(pieces);
    // Kept are the first square, the nearly closed one and the bar 1 unit wide. The subpath
    // without width and the speck of 10 by 10 are dropped. The bar holds an area of 1000 against
    // the speck's 100.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1]->m_closed, 1);
    // The last point was (3006, 6) against a start of (3000, 0); the split makes the two equal so
    // that the piece is truly closed.
    EXPECT_EQ(pieces[1]->m_points.front(), pieces[1]->m_points.back());
    EXPECT_EQ(pieces[1]->GetPenColor(), Red);
    // A bar 1 unit wide holds area: it is cut.
    EXPECT_EQ(Bounds(*pieces[2]).left, 5000);
    EXPECT_EQ(Bounds(*pieces[2]).right, 5001);
}

TEST(PathShiftedCopy, FarCopyIsHandedOverWholeAndOpenPathsRefused)
{
    auto square = Square(0, 0, 1000, 1000, 1);
    EPath::PathList pieces;
    // A shift of 5000 is more than the side of 1000, so the copy does not meet the square and
    // comes back in one piece.
    EXPECT_EQ(square->ShiftedCopyPieces(nullptr, 5000, 0, pieces, 1), 1);
    ASSERT_EQ(pieces.size(), 1u);
    pathopstest::ExpectBoundsNear(Bounds(*pieces[0]), {5000, 0, 6000, 1000});

    pieces.clear();
    // Here the copy overlaps the square in part. Only the success and at least one piece are
    // fixed, not how the remainder is divided.
    EXPECT_EQ(square->ShiftedCopyPieces(nullptr, 300, -300, pieces, 1), 1);
    EXPECT_GE(pieces.size(), 1u);

    auto open = Polyline({{0, 0}, {1000, 0}, {1000, 1000}}, 0);
    pieces.clear();
    // An open path encloses nothing to cut, so the call returns 0 and adds no pieces.
    EXPECT_EQ(open->ShiftedCopyPieces(nullptr, 300, 0, pieces, 1), 0);
    EXPECT_TRUE(pieces.empty());
}
