// The eraser rectangle on a path: segments with an end inside go, the others stay whole as
// paths of their own.

#include "support/PathBuilders.h"

#include "elements/EPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A path from its first point and its segments, with a red pen and a blue fill.
std::unique_ptr<EPath> ColouredPath(IPoint first, const std::vector<PathSegment>& segments,
                                    bool closed = false)
{
    auto path = MakeSegmentPath(first, segments, closed);
    path->SetPenColor(0x0000FF, 0);
    path->SetPenWidth(30, 0);
    path->SetBrushColor(0xFF0000, 0);
    return path;
}

// The path has two points and one segment, so the erase either drops it whole or leaves it alone.
std::unique_ptr<EPath> MakeLine(IPoint from, IPoint to)
{
    return ColouredPath(from, {{PathLineTo, {to}}});
}

// Both at() and the reference cast throw on a missing index or an element that is not a path, so a
// wrong list fails the test instead of reading bad memory.
EPath& PieceAt(const SElem::ElemList& pieces, std::size_t index)
{
    return dynamic_cast<EPath&>(*pieces.at(index));
}

// The same range on both axes. A coordinate of 1000 counts as inside and 2000 as outside, as the
// edge cases below pin down.
const IRect EraseArea{1000, 1000, 2000, 2000};

// The line runs through the rectangle at y 1500 from x 0 to x 5000. Only end points decide, so an
// intersection alone erases nothing.
TEST(EraseSegmentsInRect, CrossingLineWithBothEndsOutsideSurvivesAndNothingHappens)
{
    auto line = MakeLine({0, 1500}, {5000, 1500});
    SElem::ElemList pieces;
    pieces.push_back(MakeLine({0, 0}, {100, 100})); // left over from an earlier call
    EXPECT_FALSE(line->EraseSegmentsInRect(pieces, EraseArea));
    // The leftover piece must be gone although the call returned false: the list is emptied on
    // that path too.
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(line->m_points, (PointList{{0, 1500}, {5000, 1500}}));
}

TEST(EraseSegmentsInRect, RectangleAwayFromThePathGivesFalse)
{
    auto line = MakeLine({5000, 5000}, {9000, 9000});
    SElem::ElemList pieces;
    EXPECT_FALSE(line->EraseSegmentsInRect(pieces, EraseArea));
    EXPECT_TRUE(pieces.empty());
}

// The corner (1500, 1500) ends the second side and starts the third, so both go. The first and
// fourth sides have no end inside and remain.
TEST(EraseSegmentsInRect, SquareWithOneCornerInsideLeavesItsTwoOtherSidesAsOpenPieces)
{
    auto square = ColouredPath({0, 0},
                               {{PathLineTo, {{1500, 0}}},
                                {PathLineTo, {{1500, 1500}}},
                                {PathLineTo, {{0, 1500}}},
                                {PathLineTo, {{0, 0}}}},
                               1);
    SElem::ElemList pieces;
    ASSERT_TRUE(square->EraseSegmentsInRect(pieces, EraseArea));
    ASSERT_EQ(pieces.size(), 2u);
    // Pieces come in path order. The two sides meet at (0, 0) but are not joined, because each
    // surviving segment becomes its own path.
    const PointList expected[] = {{{0, 0}, {1500, 0}}, {{0, 1500}, {0, 0}}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EPath& piece = PieceAt(pieces, i);
        EXPECT_EQ(piece.m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
        EXPECT_EQ(piece.m_points, expected[i]);
        // The source was closed; a single side must not inherit that, or it would be treated as a
        // closed figure.
        EXPECT_TRUE(piece.IsOpenPath());
        EXPECT_FALSE(piece.m_deleted);
        EXPECT_EQ(piece.GetPenColor(), 0x0000FFu);
        EXPECT_EQ(piece.GetPenWidth(), 30);
        EXPECT_EQ(piece.GetBrushColor(), 0xFF0000u);
    }
    // The path itself is the caller's to replace.
    EXPECT_EQ(square->m_points.size(), 5u);
    EXPECT_EQ(square->m_closed, 1);
}

// True with an empty list means nothing is left of the path, while false with an empty list means
// it was not touched. The caller has to look at the result and not just at the pieces.
TEST(EraseSegmentsInRect, PathWithEveryPointInsideIsErasedWhole)
{
    auto path = ColouredPath({1100, 1100}, {{PathLineTo, {{1900, 1100}}}, {PathLineTo, {{1900, 1900}}}});
    SElem::ElemList pieces;
    EXPECT_TRUE(path->EraseSegmentsInRect(pieces, EraseArea));
    EXPECT_TRUE(pieces.empty());
}

TEST(EraseSegmentsInRect, EdgesAtTheSmallerCoordinatesAreInsideAndAtTheLargerOnesOutside)
{
    struct Case {
        const char* name;
        IPoint point;
        bool inside;
    } cases[] = {
        {"left edge", {1000, 1500}, true},
        {"top edge (smaller y)", {1500, 1000}, true},
        {"corner at the minimum", {1000, 1000}, true},
        {"right edge", {2000, 1500}, false},
        {"bottom edge (larger y)", {1500, 2000}, false},
        {"corner at the maximum", {2000, 2000}, false},
        {"just within the maximum", {1999, 1999}, true},
        {"just before the left edge", {999, 1500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The far end is well outside, so the result depends on the tested point alone.
        auto line = MakeLine(c.point, {8000, 8000});
        SElem::ElemList pieces;
        EXPECT_EQ(line->EraseSegmentsInRect(pieces, EraseArea), c.inside);
    }
}

TEST(EraseSegmentsInRect, TheRectangleMayComeWithItsCornersInAnyOrder)
{
    auto line = MakeLine({1500, 1500}, {8000, 8000});
    SElem::ElemList pieces;
    // Left and right, and top and bottom, are swapped here. Compared unsorted, no x could be at
    // least 2000 and below 1000, and the call would find nothing.
    EXPECT_TRUE(line->EraseSegmentsInRect(pieces, {2000, 2000, 1000, 1000}));
}

TEST(EraseSegmentsInRect, AMoveInsideCountsButNeverBecomesAPiece)
{
    // Two contours: the second starts inside the rectangle and runs out of it.
    auto path = ColouredPath({0, 5000}, {{PathLineTo, {{5000, 5000}}},
                                         {PathMoveTo, {{1500, 1500}}},
                                         {PathLineTo, {{8000, 1500}}},
                                         {PathLineTo, {{8000, 8000}}}});
    SElem::ElemList pieces;
    // The line from (1500, 1500) to (8000, 1500) goes because it starts at the move's point. The
    // next line starts at (8000, 1500), outside, and survives with that point as its own start.
    ASSERT_TRUE(path->EraseSegmentsInRect(pieces, EraseArea));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(PieceAt(pieces, 0).m_points, (PointList{{0, 5000}, {5000, 5000}}));
    EXPECT_EQ(PieceAt(pieces, 1).m_points, (PointList{{8000, 1500}, {8000, 8000}}));
}

TEST(EraseSegmentsInRect, CurvesAndArcsKeepTheirControlAndCentrePoints)
{
    // A cubic and a clockwise half circle survive; the last line ends in the rectangle.
    const IRect area{8500, -500, 9500, 500};
    // Only (9000, 0) lies in the area, so just the last line goes.
    auto path = ColouredPath({0, 0}, {{PathBezier, {{1000, 3000}, {3000, 3000}, {4000, 0}}},
                                      {PathArc, {{6000, 0}, {1, 0}, {8000, 0}}},
                                      {PathLineTo, {{9000, 0}}}});
    SElem::ElemList pieces;
    ASSERT_TRUE(path->EraseSegmentsInRect(pieces, area));
    ASSERT_EQ(pieces.size(), 2u);
    EPath& curve = PieceAt(pieces, 0);
    EXPECT_EQ(curve.m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier}));
    EXPECT_EQ(curve.m_points, (PointList{{0, 0}, {1000, 3000}, {3000, 3000}, {4000, 0}}));
    EPath& arc = PieceAt(pieces, 1);
    EXPECT_EQ(arc.m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
    // The piece starts at (4000, 0), where the curve ended, and the pair {1, 0} has to be carried
    // over unchanged along with the centre.
    EXPECT_EQ(arc.m_points, (PointList{{4000, 0}, {6000, 0}, {1, 0}, {8000, 0}}));
    // The arc still bulges to its radius: it draws as it did.
    const IRect bounds = arc.GetBoundRect(false);
    // The centre (6000, 0) is 2000 from both ends, so the half circle reaches 2000 to one side of
    // y 0. Taking the larger absolute value leaves open which side.
    EXPECT_NEAR(std::max(std::abs(bounds.top), std::abs(bounds.bottom)), 2000, 20);
}

TEST(EraseSegmentsInRect, PathWhoseKindsAskForMissingPointsStopsWhereThePointsEnd)
{
    auto path = ColouredPath({0, 1500}, {{PathLineTo, {{1500, 1500}}}, {PathLineTo, {{5000, 5000}}}});
    // The kinds now ask for six points after the move's, lines included five, but the path holds
    // three in all. Both lines touch (1500, 1500) and go; the curve must yield no piece and no
    // read past the end.
    path->m_kinds.push_back(PathBezier); // three points it does not have
    SElem::ElemList pieces;
    EXPECT_TRUE(path->EraseSegmentsInRect(pieces, EraseArea));
    EXPECT_TRUE(pieces.empty());
}

} // namespace
