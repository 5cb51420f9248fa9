// The router's tangent lead-in and lead-out on closed paths, and the command on the selection.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using pathopstest::Polyline;

namespace {

// The square of the worked example, clockwise (y up) or counter-clockwise.
std::unique_ptr<EPath> ExampleSquare(bool clockwise)
{
    // Both squares begin at (0, 10000), but the first side ends at (10000, 10000) when clockwise
    // and at (0, 0) otherwise. That end is where the lead-in attaches.
    if (clockwise)
        return Polyline({{0, 10000}, {10000, 10000}, {10000, 0}, {0, 0}, {0, 10000}}, 1);
    return Polyline({{0, 10000}, {0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}, 1);
}

} // namespace

TEST(TangentLeadIn, ClockwiseSquareArrivesAndLeavesOnTheBitCircle)
{
    auto square = ExampleSquare(true);
    ASSERT_TRUE(square->IsClockwise());
    square->AddTangentLeadIn(nullptr, nullptr, 1000, 1, 1);
    EXPECT_EQ(square->m_closed, 0);
    // The four sides stay as lines, with one arc before them and one after.
    const std::vector<int32_t> kinds{PathMoveTo, PathArc,    PathLineTo, PathLineTo,
                                     PathLineTo, PathLineTo, PathArc};
    EXPECT_EQ(square->m_kinds, kinds);
    // An arc stores centre, direction flag and end. Both arcs share the centre (11000, 10000) and
    // the radius 1000: the entry drops from (11000, 11000) to the corner, heading down as the next
    // side does, and the exit goes on to (11000, 9000). Flag 0 turns counter-clockwise here.
    const PointList points{{11000, 11000}, {11000, 10000}, {0, 0},       {10000, 10000},
                           {10000, 0},     {0, 0},         {0, 10000},   {10000, 10000},
                           {11000, 10000}, {0, 0},         {11000, 9000}};
    EXPECT_EQ(square->m_points, points);
}

TEST(TangentLeadIn, CounterClockwiseSquareGetsClockwiseArcs)
{
    auto square = ExampleSquare(false);
    ASSERT_FALSE(square->IsClockwise());
    square->AddTangentLeadIn(nullptr, nullptr, 1000, 1, 1);
    ASSERT_EQ(square->m_kinds.front(), PathMoveTo);
    ASSERT_EQ(square->m_kinds[1], PathArc);
    EXPECT_EQ(square->m_points[2].x, 1) << "direction flag of the entry arc";
    EXPECT_EQ(square->m_points[3], (IPoint{0, 0})) << "the node at the end of the first side";
    // The flag is the last point but one, since the exit arc ends the list.
    EXPECT_EQ(square->m_points[square->m_points.size() - 2].x, 1);
    EXPECT_EQ(square->m_closed, 0);
}

TEST(TangentLeadIn, CoincidentPointsLeaveThePathAndBadIndexesThrow)
{
    auto doubled = Polyline({{0, 0}, {5000, 0}, {5000, 5000}, {0, 0}}, 1);
    // The lists are set directly to hold (5000, 0) twice. The side between the two copies has no
    // length and so no direction for a tangent; the call then changes nothing and does not throw.
    doubled->m_points = {{0, 0}, {5000, 0}, {5000, 0}, {5000, 5000}, {0, 0}};
    doubled->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
    const PointList before = doubled->m_points;
    doubled->AddTangentLeadIn(nullptr, nullptr, 1000, 1, 1);
    EXPECT_EQ(doubled->m_points, before);
    EXPECT_EQ(doubled->m_closed, 1);

    auto shortPath = Polyline({{0, 0}, {5000, 0}}, 0);
    // The same indexes fit the squares, but this path has a single side.
    EXPECT_THROW(shortPath->AddTangentLeadIn(nullptr, nullptr, 1000, 1, 1), plat::InvalidArgException);
}

TEST(TangentLeadIn, CompoundPathBecomesOneConnectedOpenPath)
{
    auto path = ExampleSquare(true);
    // A second contour inside.
    path->m_kinds.insert(path->m_kinds.end(), {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo});
    // Five kinds and five points are added together, as the two lists must stay in step; Recalc
    // follows because the lists were changed from outside.
    path->m_points.insert(path->m_points.end(),
                          {{2000, 2000}, {2000, 8000}, {8000, 8000}, {8000, 2000}, {2000, 2000}});
    path->Recalc(0);
    path->AddTangentLeadIn(nullptr, nullptr, 1000, 1, 1);
    // Counting starts at 1 because the move-to at index 0 has to stay.
    for (std::size_t i = 1; i < path->m_kinds.size(); ++i)
        EXPECT_NE(path->m_kinds[i], PathMoveTo) << i;
    EXPECT_EQ(path->m_closed, 0);
}

TEST(IsClockwise, OpenAndTinyPathsCountAsClockwise)
{
    EXPECT_TRUE(Polyline({{0, 0}, {5000, 0}, {5000, 5000}}, 0)->IsClockwise());
    // By its points this triangle turns counter-clockwise, as does the open path above, so true
    // does not prove the direction of such paths.
    EXPECT_TRUE(Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 1)->IsClockwise());
    EXPECT_TRUE(ExampleSquare(true)->IsClockwise());
    EXPECT_FALSE(ExampleSquare(false)->IsClockwise());
}

class TangentCommand : public DocumentTest {};

TEST_F(TangentCommand, SelectedPathsGetTheLeadInInOneUndoLevel)
{
    EPath* selected = Add(ExampleSquare(true));
    EPath* other = Add(ExampleSquare(true));
    // Selecting takes two steps, the path's own state and then the document's.
    selected->Select(true);
    doc.AddSelectionKind(selected);
    const int32_t level = doc.docUndoLevel;
    doc.EngraveTangent(&view);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(selected->m_closed, 0);
    EXPECT_EQ(selected->m_kinds[1], PathArc);
    // The unselected path shows that the command keeps to the selection.
    EXPECT_EQ(other->m_closed, 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(selected->m_closed, 1);
    EXPECT_EQ(selected->m_points.size(), 5u);
}
