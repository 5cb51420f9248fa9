// The segment, arc and freehand tools, the point tools and the rubber-band tools.

#include "ToolTestSupport.h"

#include "platform/ui/Dialog.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolLines.h"
#include "tools/SToolRubberBands.h"
#include "tools/SToolShapes.h"
#include "tools/ToolCommands.h"
#include "tools/ToolList.h"

namespace {

class LineTools : public ToolFixture {};

TEST_F(LineTools, SegmentClickAddsATinySegmentInOneUndoLevel)
{
    Choose(4);
    Click({100, 100});
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* path = static_cast<EPath*>(live.front());
    ASSERT_EQ(path->m_points.size(), 2u);
    EXPECT_EQ(path->m_points[1].x - path->m_points[0].x, 2);
    EXPECT_EQ(doc.docUndoLevel, 1);
}

TEST_F(LineTools, OrthogonalModeKeepsTheSegmentHorizontalOrVertical)
{
    Choose(4);
    view.orthogonalMode = 1;
    Drag({100, 100}, {200, 120});
    auto* path = static_cast<EPath*>(Live().front());
    EXPECT_EQ(path->m_points[0].y, path->m_points[1].y);
}

TEST_F(LineTools, ThreeCollinearClicksOfTheArcToolAddNothing)
{
    Choose(5);
    Click({100, 100});            // first point
    Drag({150, 100}, {200, 100}); // through a point on the line to a third on it
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(doc.docUndoLevel, 0);

    Click({100, 100});
    Drag({150, 60}, {200, 100});
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(static_cast<EPath*>(live.front())->m_kinds.back(), PathArc);
}

TEST_F(LineTools, SegmentsAddedToTheSelectedOpenPathAreOneUndoLevelEach)
{
    auto line = std::make_unique<EPath>(1000, 1000, 2000, 1000);
    line->m_closed = 0;
    line->Recalc(0);
    line->Select(true);
    EPath* path = line.get();
    doc.AddElementNoUndo(std::move(line));
    doc.AddSelectionKind(path);
    const std::size_t before = path->m_points.size();
    Choose(27);
    Drag(At({2000, 1000}), At({2000, 2000}));
    EXPECT_EQ(path->m_points.size(), before + 1);
    EXPECT_EQ(doc.docUndoLevel, 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_points.size(), before);
}

TEST_F(LineTools, StartPointChangeCanBeUndoneAndMarksTheDocument)
{
    EPath* path = AddRectangle(1000, 1000, 3000, 3000);
    const PointList before = path->m_points;
    Choose(17);
    // The middle of the third side.
    const IPoint third = At(
        {(path->m_points[2].x + path->m_points[3].x) / 2, (path->m_points[2].y + path->m_points[3].y) / 2});
    Click(third);
    EXPECT_NE(path->m_points.front(), before.front());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.docUndoLevel, 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_points, before);
}

TEST_F(LineTools, BreakToolInsertsANodeThatUndoRemoves)
{
    EPath* path = AddRectangle(1000, 1000, 3000, 3000);
    const std::size_t before = path->m_points.size();
    Choose(0);
    Click(At({2000, 1000}));
    EXPECT_EQ(path->m_points.size(), before + 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_points.size(), before);
}

TEST_F(LineTools, NodeCommandReturnsToThePointToolAfterOneUse)
{
    AddRectangle(1000, 1000, 3000, 3000);
    view.Handle(ToolCommand::BreakAndMove);
    EXPECT_EQ(CurrentToolId, 0);
    Click(At({2000, 1000}));
    EXPECT_EQ(CurrentToolId, PointToolId);
    EXPECT_EQ(ReturnToPointTool, 0);
}

TEST_F(LineTools, EraserClickRemovesTheElementUnderItAndADragErasesInside)
{
    AddRectangle(1000, 1000, 2000, 2000);
    AddRectangle(4000, 4000, 5000, 5000);
    Choose(14);
    Drag(At({3500, 5500}), At({5500, 3500}));
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(LineTools, MeasureReadOutInTheDisplayUnit)
{
    DisplayPrecision = 2;
    RulerModeScale = 0.0;
    EXPECT_EQ(SToolMea::DistanceText(view, 10000.0).rfind("Dist. -> 1.00  ", 0), 0u);
    RulerModeScale = 1.0;
    RulerModeUnit = 2;
    EXPECT_EQ(SToolMea::DistanceText(view, 10000.0), "Dist. -> 2.54  cm");
    RulerModeScale = 0.0;
    DisplayPrecision = 3;
}

TEST_F(LineTools, PolygonAndStarSettingsKeepSensibleCounts)
{
    auto* polygon = static_cast<SToolPol*>(ToolList::FindTool(10));
    auto* star = static_cast<SToolSta*>(ToolList::FindTool(11));
    const struct {
        int command;
        const char* typed;
        bool accept;
        int32_t expected;
    } cases[] = {
        {ToolCommand::PolygonSides, "2.9", true, 3}, {ToolCommand::PolygonSides, "6", true, 6},
        {ToolCommand::PolygonSides, "1", false, 6}, // Annuler keeps the count
        {ToolCommand::StarPoints, "3", true, 8},     {ToolCommand::StarPoints, "5", true, 10},
    };
    for (const auto& c : cases) {
        auto previous =
            plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<SDlgGetReal>([&](SDlgGetReal& d) {
                d.OnInitDialog();
                d.SetDlgItemText(SDlgGetReal::IDC_VALUE, c.typed);
                if (!c.accept) {
                    d.OnCancel();
                    return plat::ui::Dialog::IDCANCEL;
                }
                d.OnOK();
                return plat::ui::Dialog::IDOK;
            }));
        view.Handle(c.command);
        plat::ui::Dialog::SetModalRunner(previous);
        const int32_t value = c.command == ToolCommand::PolygonSides ? polygon->SideCount : star->VertexCount;
        EXPECT_EQ(value, c.expected) << c.typed;
    }
    polygon->SideCount = 3;
    star->VertexCount = 10;
}

} // namespace

namespace {

class SectionTools : public ToolFixture {};

TEST_F(SectionTools, TwoPointSegmentKeepsBothSidesInTheUndoLevels)
{
    EPath* path = AddRectangle(1000, 1000, 3000, 3000);
    const PointList original = path->m_points;
    Choose(30);
    Drag(At({2000, 1000}), At({3000, 2000}));
    const PointList result = path->m_points;
    ASSERT_NE(result, original);
    ASSERT_EQ(doc.docUndoLevel, 2);
    doc.Undo(&view, nullptr);
    auto* shown = static_cast<EPath*>(Live().front());
    EXPECT_NE(shown->m_points, original);
    EXPECT_NE(shown->m_points, result);
    doc.Undo(&view, nullptr);
    // The outline as it was; the two points placed on it stay as nodes of it.
    auto* restored = static_cast<EPath*>(Live().front());
    EXPECT_EQ(restored->GetBoundRect(false), (IRect{1000, 1000, 3000, 3000}));
    for (const IPoint& corner : original)
        EXPECT_NE(std::find(restored->m_points.begin(), restored->m_points.end(), corner),
                  restored->m_points.end());
}

} // namespace
