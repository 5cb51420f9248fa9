// The join, separate and vertical/horizontal tools, and the joining of path ends after a node
// drag or an added segment.

#include "ToolTestSupport.h"

#include "tools/ToolCommands.h"

namespace {

class PointEditTools : public ToolFixture {
protected:
    // An open path through the document points, added without undo.
    EPath* AddOpenPath(const PointList& points, bool selected = false)
    {
        auto path = std::make_unique<EPath>(points[0].x, points[0].y, points[1].x, points[1].y);
        for (std::size_t i = 2; i < points.size(); ++i)
            path->AppendPoints(PathLineTo, {points[i]});
        path->m_closed = 0;
        return AddPath(std::move(path), selected);
    }
    // A drag of a small rectangle around the document point.
    void DragAround(IPoint docPoint)
    {
        const IPoint c = At(docPoint);
        Drag({c.x - 5, c.y - 5}, {c.x + 5, c.y + 5});
    }
};

TEST_F(PointEditTools, JoinFromTheNodeMenuJoinsTwoEndsOnceInOneUndoLevelAndReturnsToTheNodeTool)
{
    AddOpenPath({{1000, 1000}, {2000, 1000}});
    AddOpenPath({{2000, 1000}, {3000, 1500}});
    view.Handle(ToolCommand::Join);
    EXPECT_EQ(CurrentToolId, 15);
    DragAround({2000, 1000});

    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(static_cast<EPath*>(live.front())->m_points.size(), 3u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(CurrentToolId, PointToolId);
    EXPECT_EQ(ReturnToPointTool, 0);

    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(PointEditTools, RectangleToolsLeaveTheDocumentAloneWhenNothingLiesInside)
{
    for (int32_t tool : {15, 16}) {
        EPath* path = AddRectangle(1000, 1000, 3000, 3000);
        const PointList before = path->m_points;
        doc.SetModified(false);
        Choose(tool);
        DragAround({5000, 5000});
        EXPECT_EQ(path->m_points, before) << tool;
        EXPECT_EQ(path->m_closed, 1) << tool;
        EXPECT_EQ(doc.docUndoLevel, 0) << tool;
        EXPECT_FALSE(doc.IsModified()) << tool;
        // Chosen by its own button, the tool stays current.
        EXPECT_EQ(CurrentToolId, tool);
    }
}

TEST_F(PointEditTools, SeparateOpensAClosedPathAtTheNodeInsideAndUndoClosesItAgain)
{
    EPath* path = AddRectangle(1000, 1000, 3000, 3000);
    const PointList before = path->m_points;
    const IPoint corner = before[2];
    Choose(16);
    DragAround(corner);

    EXPECT_EQ(path->m_closed, 0);
    EXPECT_EQ(path->m_points.front(), corner);
    EXPECT_EQ(path->m_points.back(), corner);
    EXPECT_EQ(doc.docUndoLevel, 1);
    doc.Undo(&view, nullptr);
    auto* restored = static_cast<EPath*>(Live().front());
    EXPECT_EQ(restored->m_points, before);
    EXPECT_EQ(restored->m_closed, 1);
}

TEST_F(PointEditTools, VerticalHorizontalToolStraightensTheClickedLine)
{
    EPath* path = AddOpenPath({{1000, 1000}, {3000, 1100}});
    Choose(19);
    Click(At({2000, 1050}));
    EXPECT_EQ(path->m_points[0].y, path->m_points[1].y);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, 1);

    // Away from every line nothing changes.
    const PointList now = path->m_points;
    Click(At({5000, 5000}));
    EXPECT_EQ(path->m_points, now);
    EXPECT_EQ(doc.docUndoLevel, 1);
}

TEST_F(PointEditTools, DraggingAnEndNodeOntoAnotherEndJoinsThePathsWhenSnapModeIsOn)
{
    for (int32_t mode : {1, 0}) {
        SnapMode = mode;
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        AddOpenPath({{1000, 1000}, {2000, 1000}});
        AddOpenPath({{2100, 1000}, {3000, 1000}});
        Choose(PointToolId);
        Drag(At({2000, 1000}), At({2100, 1000}));
        EXPECT_EQ(Live().size(), mode ? 1u : 2u) << mode;
    }
}

TEST_F(PointEditTools, ASegmentAddedOntoAnotherPathsEndJoinsIt)
{
    AddOpenPath({{1000, 1000}, {2000, 1000}, {2000, 2000}}, true);
    AddOpenPath({{3000, 2000}, {4000, 2000}});
    Choose(27);
    Drag(At({2000, 2000}), At({3000, 2000}));
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(static_cast<EPath*>(live.front())->m_points.size(), 5u);
}

} // namespace
