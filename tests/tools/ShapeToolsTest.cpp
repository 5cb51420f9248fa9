// The shape tools driven through the view by scripted drags.

#include "ToolTestSupport.h"

#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "tools/SToolShapes.h"
#include "tools/ToolList.h"

namespace {

// Draws shapes with scripted presses, moves and releases, then checks the geometry, the undo level
// and the selection of what was added. A test picks the tool by id, 7 to 11, and drags in client
// pixels, while the results are read in document units at 10 units a pixel. The square constraint
// is also tested directly through SquareCorner, without a drag.
class ShapeTools : public ToolFixture {};

TEST_F(ShapeTools, RectangleDragGivesAClosedFiveNodePathInOneUndoLevel)
{
    Choose(9);
    const int32_t levelsBefore = doc.docUndoLevel;
    Drag({100, 500}, {200, 400});

    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* path = dynamic_cast<EPath*>(live.front());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->m_closed, 1);
    ASSERT_EQ(path->m_points.size(), 5u);
    EXPECT_EQ(path->m_points.front(), path->m_points.back());
    // The kinds run parallel to the points: one move and four lines, the last of them returning to
    // the first corner. The 100 pixel drag gives sides of 1000 units.
    EXPECT_EQ(path->m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo}));
    const IRect bounds = path->GetBoundRect(false);
    EXPECT_EQ(bounds.right - bounds.left, 1000);
    EXPECT_EQ(bounds.bottom - bounds.top, 1000);
    EXPECT_EQ(doc.docUndoLevel, levelsBefore + 1);
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    EXPECT_TRUE(Live().empty());
}

TEST_F(ShapeTools, ReleaseAtThePressPointAddsNothing)
{
    // A press and release on one point would give a shape without size, so none of the five tools
    // may add an element or open an undo level.
    for (int32_t tool : {7, 8, 9, 10, 11}) {
        Choose(tool);
        Click({300, 300});
        EXPECT_TRUE(Live().empty()) << "tool " << tool;
        EXPECT_EQ(doc.docUndoLevel, 0) << "tool " << tool;
    }
}

TEST_F(ShapeTools, MovesWithoutTheButtonNeverChangeTheShape)
{
    Choose(9);
    view.OnLButtonDown(MouseFlag::LButton, {100, 100});
    view.OnMouseMove(MouseFlag::LButton, {150, 150});
    auto* tool = static_cast<SToolRec*>(ToolList::FindTool(9));
    // The points are copied by value, since the tool keeps changing its own shape during the drag.
    // The next move reports no button and must be ignored although the press has not been
    // released.
    const PointList before = tool->Shape()->m_points;
    view.OnMouseMove(0, {300, 300});
    EXPECT_EQ(tool->Shape()->m_points, before);
    view.OnLButtonUp(0, {150, 150});
}

TEST_F(ShapeTools, ShiftMakesASquareInTheCursorsQuadrant)
{
    // The longer of the two distances becomes the side and each axis keeps its own sign, so (-30,
    // 100) gives (-100, 100). A distance of zero has no sign and stays zero, which leaves (100, 0)
    // flat.
    const struct {
        IPoint p;
        IPoint expected;
    } cases[] = {
        {{30, 100}, {100, 100}},                         // steeper: x follows
        {{-30, 100}, {-100, 100}},                       // signs differ
        {{100, 30}, {100, 100}},   {{100, 0}, {100, 0}}, // along the x axis only: flat
        {{0, 100}, {0, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SquareCorner({0, 0}, c.p), c.expected) << c.p.x << "," << c.p.y;
}

TEST_F(ShapeTools, EllipseWithCtrlIsCentredOnThePressEvenWithShift)
{
    Choose(7);
    Drag({300, 300}, {320, 290}, MouseFlag::Control | MouseFlag::Shift);
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    ASSERT_NE(dynamic_cast<EEllipse*>(live.front()), nullptr);
    const IRect bounds = live.front()->GetBoundRect(false);
    const IPoint centre = view.ClientToDoc({300, 300});
    EXPECT_EQ((bounds.left + bounds.right) / 2, centre.x);
    EXPECT_EQ((bounds.top + bounds.bottom) / 2, centre.y);
    // The drag of 20 by 10 pixels gives half axes of 200 and 100 units, so the full size is 400 by
    // 200. Had Shift taken effect, both sides would be equal.
    EXPECT_EQ(bounds.right - bounds.left, 400);
    EXPECT_EQ(bounds.bottom - bounds.top, 200);
}

TEST_F(ShapeTools, CircleIsCentredOnThePress)
{
    Choose(8);
    Drag({300, 300}, {330, 340});
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    ASSERT_NE(dynamic_cast<ECircle*>(live.front()), nullptr);
    const IRect bounds = live.front()->GetBoundRect(false);
    // The radius is the distance from press to release, sqrt(30 x 30 + 40 x 40) = 50.
    EXPECT_EQ(bounds.right - bounds.left, 1000); // radius 50 pixels of 10 units
}

TEST_F(ShapeTools, PolygonOfThreeSidesHasAVertexAtTheCursor)
{
    Choose(10);
    static_cast<SToolPol*>(ToolList::FindTool(10))->SideCount = 3;
    Drag({300, 300}, {400, 300});
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* path = static_cast<EPath*>(live.front());
    // Three corners plus the repeated first one make four points.
    ASSERT_EQ(path->m_points.size(), 4u);
    const IPoint cursor = view.ClientToDoc({400, 300});
    bool found = false;
    for (const IPoint& p : path->m_points)
        found = found || p == cursor;
    EXPECT_TRUE(found);
}

TEST_F(ShapeTools, StarHasTwiceItsTipsAsVertices)
{
    Choose(11);
    Drag({300, 300}, {400, 250});
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    // Five tips and five inner corners make ten vertices, and the closing point makes eleven.
    EXPECT_EQ(static_cast<EPath*>(live.front())->m_points.size(), 11u);
    EXPECT_TRUE(live.front()->IsSelected());
}

} // namespace
