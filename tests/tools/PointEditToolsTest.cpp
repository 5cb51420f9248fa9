// The join, separate, vertical/horizontal and tangent tools, and the joining of path ends after
// a node drag or an added segment.

#include "ToolTestSupport.h"

#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "settings/ModelSettings.h"
#include "tools/ToolCommands.h"

#include <cmath>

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
    view.Handle(cmd::Join);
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
        EditSettings().snapMode = mode;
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

double Distance(IPoint a, IPoint b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

// The tangent tool's run: arrives on an arc of radius 2000 that ends on the node, goes once around
// the contour back to that node and leaves on the same circle, opposite where it came in.
void ExpectTangentRun(const EPath& path, IPoint onContourNear, double tolerance)
{
    const auto& k = path.m_kinds;
    const auto& p = path.m_points;
    ASSERT_GE(k.size(), 5u);
    ASSERT_EQ(k[0], PathMoveTo);
    ASSERT_EQ(k[1], PathArc);
    ASSERT_EQ(k.back(), PathArc);
    ASSERT_EQ(k[k.size() - 2], PathLineTo);
    const IPoint entry = p[0], centre = p[1], node = p[3];
    EXPECT_LE(Distance(node, onContourNear), tolerance);
    EXPECT_NEAR(Distance(centre, node), 2000.0, 2.0);
    EXPECT_NEAR(Distance(centre, entry), 2000.0, 2.0);
    // A quarter turn from the node: the run meets the contour tangentially.
    const double dot =
        double(entry.x - centre.x) * (node.x - centre.x) + double(entry.y - centre.y) * (node.y - centre.y);
    EXPECT_LE(std::abs(dot) / (2000.0 * 2000.0), 0.01);
    EXPECT_EQ(p[p.size() - 4], node);
    EXPECT_EQ(p[p.size() - 3], centre);
    EXPECT_NEAR(p.back().x, 2 * centre.x - entry.x, 1);
    EXPECT_NEAR(p.back().y, 2 * centre.y - entry.y, 1);
    EXPECT_EQ(path.m_closed, 0);
}

TEST_F(PointEditTools, TangentToolReplacesAClickedCircleByItsRunAndUndoBringsTheCircleBack)
{
    // Centre (4000, 3000), radius 2500; the click lies on it at 45 degrees.
    doc.AddElementNoUndo(std::make_unique<ECircle>(1500, 5500, 6500, 500));
    const IPoint onCircle{4000 + 1768, 3000 + 1768};
    view.Handle(33276);
    ASSERT_EQ(CurrentToolId, 51);
    Click(At(onCircle));

    const auto paths = Paths();
    ASSERT_EQ(Live().size(), 1u);
    ASSERT_EQ(paths.size(), 1u);
    ExpectTangentRun(*paths.front(), onCircle, 15.0);
    EXPECT_NEAR(Distance(paths.front()->m_points[3], {4000, 3000}), 2500.0, 5.0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, 1);

    doc.Undo(&view, nullptr);
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(live.front()->IsCircle());
}

TEST_F(PointEditTools, TangentToolBuildsItsRunOnClosedPathsOnlyAndIgnoresEmptySpace)
{
    const struct {
        bool closed;
        IPoint click;
        bool run;
        std::size_t points; // left on the path without a run
        int32_t newLevels;
    } cases[] = {
        {true, {5000, 3000}, true, 0, 1},
        {false, {3000, 1000}, false, 4, 1}, // the node only
        {true, {7000, 5500}, false, 5, 0},  // empty space
    };
    for (const auto& c : cases) {
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EPath* path = c.closed ? AddRectangle(1000, 1000, 5000, 5000)
                               : AddOpenPath({{1000, 1000}, {5000, 1000}, {5000, 5000}});
        const int32_t levels = doc.docUndoLevel;
        Choose(51);
        Click(At(c.click));
        if (c.run) {
            ExpectTangentRun(*path, c.click, 0.0);
            // Move, arc in, five lines round (the clicked side in two), arc out.
            EXPECT_EQ(path->m_kinds.size(), 8u);
        } else {
            EXPECT_EQ(path->m_points.size(), c.points) << c.click.x;
            EXPECT_EQ(path->m_closed, c.closed ? 1 : 0) << c.click.x;
        }
        EXPECT_EQ(doc.docUndoLevel, levels + c.newLevels) << c.click.x;
    }
}

} // namespace
