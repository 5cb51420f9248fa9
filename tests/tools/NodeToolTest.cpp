// The node tool: node drags, the rubber band, nudges and the straight segment under a click.

#include "ToolTestSupport.h"

#include "elements/EEllipse.h"
#include "tools/SToolMan.h"
#include "tools/ToolList.h"

namespace {

class NodeTool : public ToolFixture {};

TEST_F(NodeTool, NodeDragMovesOneNodeAndUndoBringsItBack)
{
    EPath* path = AddRectangle(1000, 1000, 2000, 2000);
    const PointList before = path->m_points;
    Choose(2);
    const IPoint corner = At({2000, 2000});
    Drag(corner, {corner.x + 30, corner.y - 20});

    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (path->m_points[i] != before[i])
            ++moved;
    // The closed path's start repeats as its end; any other corner moves alone.
    EXPECT_GE(moved, 1);
    EXPECT_LE(moved, 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, 1);

    doc.Undo(&view, nullptr);
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(static_cast<EPath*>(live.front())->m_points, before);
}

TEST_F(NodeTool, ClickOnAStraightSegmentLeavesItStraight)
{
    EPath* path = AddRectangle(1000, 1000, 2000, 2000);
    const std::vector<int32_t> kinds = path->m_kinds;
    const PointList points = path->m_points;
    Choose(2);
    Click(At({1500, 1000}));
    EXPECT_EQ(path->m_kinds, kinds);
    EXPECT_EQ(path->m_points, points);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(NodeTool, DraggingAStraightSegmentBendsIt)
{
    EPath* path = AddRectangle(1000, 1000, 2000, 2000);
    Choose(2);
    const IPoint middle = At({1500, 1000});
    Drag(middle, {middle.x, middle.y + 40});
    bool hasArc = false;
    for (int32_t kind : path->m_kinds)
        hasArc = hasArc || kind == PathArc;
    EXPECT_TRUE(hasArc);
    EXPECT_GE(doc.docUndoLevel, 1);
}

TEST_F(NodeTool, RubberBandSelectsNodesAndArrowNudgeIsOneUndoableStep)
{
    EPath* path = AddRectangle(1000, 1000, 2000, 2000);
    const PointList before = path->m_points;
    Choose(2);
    // Around the lower right corner only.
    const IPoint corner = At({2000, 1000});
    Drag({corner.x - 10, corner.y - 10}, {corner.x + 10, corner.y + 10});
    ASSERT_FALSE(path->m_selectedNodes.empty());
    doc.SetModified(false);

    view.OnKeyDown(ToolKey::Right, 1, 0);
    EXPECT_NE(path->m_points, before);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.docUndoLevel, 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_points, before);
}

TEST_F(NodeTool, DraggingTheNodeSelectionIsOneUndoableStep)
{
    EPath* path = AddRectangle(1000, 1000, 2000, 2000);
    const PointList before = path->m_points;
    Choose(2);
    const IPoint corner = At({2000, 1000});
    Drag({corner.x - 10, corner.y - 10}, {corner.x + 10, corner.y + 10});
    ASSERT_FALSE(path->m_selectedNodes.empty());
    doc.SetModified(false);

    Drag(corner, {corner.x + 20, corner.y});
    EXPECT_NE(path->m_points, before);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.docUndoLevel, 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_points, before);
}

} // namespace

namespace {

class NodeToolConversions : public ToolFixture {};

TEST_F(NodeToolConversions, CtrlClickOnAnArcTurnsItIntoACurveThatUndoTurnsBack)
{
    auto arc = std::make_unique<EPath>(1000, 1000, 1000, 1000);
    arc->m_kinds = {PathMoveTo};
    arc->m_points = {{1000, 1000}};
    arc->m_closed = 0;
    arc->AppendPoint(2000, 1500, 3000, 1000);
    EPath* path = AddPath(std::move(arc), false);
    ASSERT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
    Choose(2);
    Click(At({2000, 1500}), MouseFlag::Control);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier}));
    EXPECT_EQ(path->m_points.back(), (IPoint{3000, 1000}));
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
}

TEST_F(NodeToolConversions, DraggingAnEllipseHandleOpensASectorInOneUndoLevel)
{
    auto owned = std::make_unique<EEllipse>(1000, 3000, 3000, 1000);
    owned->Recalc(0);
    auto* ellipse = owned.get();
    doc.AddElementNoUndo(std::move(owned));
    const IPoint handle = ellipse->m_start;
    ASSERT_EQ(handle, ellipse->m_end);
    Choose(2);
    Drag(At(handle), At({2000, 3000}));

    EXPECT_NEAR(ellipse->m_start.x, 2000, 20);
    EXPECT_NEAR(ellipse->m_start.y, 3000, 20);
    EXPECT_EQ(ellipse->m_end, handle);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    auto* restored = static_cast<EEllipse*>(Live().front());
    EXPECT_EQ(restored->m_start, handle);
}

} // namespace
