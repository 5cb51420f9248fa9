// The node tool: node drags, the rubber band, nudges and the straight segment under a click.

#include "ToolTestSupport.h"

#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "tools/SToolMan.h"
#include "tools/ToolList.h"

#include <algorithm>
#include <cmath>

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

// A press on a segment away from its nodes turns it over, once: a straight side becomes an arc
// through the press, an arc becomes straight again, each an undo level of its own.
TEST_F(NodeTool, APressOnASegmentTurnsItIntoAnArcAndAPressOnTheArcStraightensIt)
{
    EPath* path = AddRectangle(1000, 1000, 2000, 2000);
    const std::vector<int32_t> kinds = path->m_kinds;
    const PointList points = path->m_points;
    Choose(2);
    const auto arcs = [path] { return std::count(path->m_kinds.begin(), path->m_kinds.end(), PathArc); };

    Click(At({1500, 1000}));
    EXPECT_EQ(arcs(), 1);
    EXPECT_EQ(path->m_kinds.size(), kinds.size());
    EXPECT_EQ(path->m_points.size(), points.size() + 2) << "an arc holds its centre and its direction";
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Conversion segment en arc.\tCtrl+Z");
    // A flat arc between the side's ends, bulging off the press so that it is an arc at all;
    // the next press is on the arc where it shows, at its middle.
    ASSERT_EQ(path->m_kinds[1], PathArc);
    const IPoint centre = path->m_points[1];
    EXPECT_EQ(centre.x, 1500);
    const double radius = std::hypot(1000.0 - centre.x, 1000.0 - centre.y);
    const int32_t middleY =
        static_cast<int32_t>(std::lround(centre.y < 1000 ? centre.y + radius : centre.y - radius));
    EXPECT_NEAR(middleY, 1000, 100);

    Click(At({1500, middleY}));
    EXPECT_EQ(arcs(), 0);
    EXPECT_EQ(path->m_kinds, kinds);
    EXPECT_EQ(path->m_points, points);
    EXPECT_EQ(doc.docUndoLevel, 2);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Conversion arc en segments\tCtrl+Z");

    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(static_cast<EPath*>(live.front())->m_kinds, kinds);
    EXPECT_EQ(static_cast<EPath*>(live.front())->m_points, points);
}

// A locked path is pressed as empty space: nothing turns.
TEST_F(NodeTool, APressOnALockedPathTurnsNothing)
{
    EPath* path = AddRectangle(1000, 1000, 2000, 2000);
    path->SetLocked(true);
    const PointList points = path->m_points;
    Choose(2);
    Click(At({1500, 1000}));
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
    // The press made the arc, the drag bent it: two levels, no more.
    EXPECT_EQ(doc.docUndoLevel, 2);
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
