// The segment, arc and freehand tools, the point tools and the rubber-band tools.

#include "ToolTestSupport.h"

#include "elements/RulerMode.h"
#include "generated/CommandIds.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolLines.h"
#include "tools/SToolRubberBands.h"
#include "tools/SToolShapes.h"
#include "tools/ToolCommands.h"
#include "tools/ToolList.h"

namespace {

// Mouse and key events go to a view with a tool chosen by number, and the tests then read the
// document's elements, the kinds and points of its paths, and its undo level. Positions in
// document units pass through At() first; bare pairs such as {100, 100} are client pixels. Paths
// built by hand enter the document outside undo, so the levels counted are those the tools made.
// Tools come from the shared ToolList, so counts and modes changed on one are set again before the
// test ends. After an undo the element is fetched again through Live().
class LineTools : public ToolFixture {};

// A press and release in one place still gives a path of two distinct points: the second lies 2
// document units to the right of the first.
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
    // The drag is 100 pixels across and 20 down, so the larger horizontal part wins and the end
    // takes the y of the start.
    Drag({100, 100}, {200, 120});
    auto* path = static_cast<EPath*>(Live().front());
    EXPECT_EQ(path->m_points[0].y, path->m_points[1].y);
}

// The arc tool takes its first point from a click, its second from the next press and its third
// from that press's release. Three points on one line have no circle through them, so no element
// and no undo level may result.
TEST_F(LineTools, ThreeCollinearClicksOfTheArcToolAddNothing)
{
    Choose(5);
    Click({100, 100});            // first point
    Drag({150, 100}, {200, 100}); // through a point on the line to a third on it
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(doc.docUndoLevel, 0);

    // The tool is not chosen again here: after the refused arc it must already be waiting for a
    // first point. Raising the middle point from y 100 to y 60 makes a circle possible.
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
    // The raw pointer is taken before the move below, which leaves `line` empty; the document owns
    // the path from then on.
    EPath* path = line.get();
    doc.AddElementNoUndo(std::move(line));
    // Selecting by hand takes two steps: the path's own flag is set above, and the document is
    // told of the selected element here.
    doc.AddSelectionKind(path);
    const std::size_t before = path->m_points.size();
    Choose(27);
    // The press is on the open path's end, so the drag adds one point, the release at (2000,
    // 2000), and no second start point.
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
    // The click point is worked out from nodes 2 and 3 of the path itself, so the test does not
    // depend on the corner at which AddRectangle starts.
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
    // (2000, 1000) is the middle of the side running from x 1000 to 3000, away from the existing
    // nodes, so the click has to insert one.
    Click(At({2000, 1000}));
    EXPECT_EQ(path->m_points.size(), before + 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_points.size(), before);
}

// The command picks the same tool 0 as Choose(0) does in the test above, but for a single use: the
// click hands over to the point tool and must leave ReturnToPointTool at 0, so that no return
// stays pending.
TEST_F(LineTools, NodeCommandReturnsToThePointToolAfterOneUse)
{
    AddRectangle(1000, 1000, 3000, 3000);
    view.Handle(cmd::BreakAndMove);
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
    // The band runs from 3500 to 5500 both ways, 500 units clear of the second rectangle on each
    // side; the first, ending at 2000, lies outside and is the one element left.
    Drag(At({3500, 5500}), At({5500, 3500}));
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(LineTools, MeasureReadOutInTheDisplayUnit)
{
    EditSettings().displayPrecision = 2;
    RulerModeScale = 0.0;
    // With a scale of 0.0 the plain document distance is shown, 10000 units being one inch.
    // Searching backwards from position 0 can match only at the start, so the unit's name after
    // the number is left open.
    EXPECT_EQ(SToolMea::DistanceText(view, 10000.0).rfind("Dist. -> 1.00  ", 0), 0u);
    RulerModeScale = 1.0;
    RulerModeUnit = 2;
    EXPECT_EQ(SToolMea::DistanceText(view, 10000.0), "Dist. -> 2.54  cm");
    RulerModeScale = 0.0;
    EditSettings().displayPrecision = 3;
}

TEST_F(LineTools, PolygonAndStarSettingsKeepSensibleCounts)
{
    auto* polygon = static_cast<SToolPol*>(ToolList::FindTool(10));
    auto* star = static_cast<SToolSta*>(ToolList::FindTool(11));
    // The rows run in order on the same two tools: the cancelled row expects the 6 left by the row
    // before. VertexCount holds two vertices for each star point, so 5 gives 10, while a typed 3
    // gives 8, the count of a star with four points.
    const struct {
        int command;
        const char* typed;
        bool accept;
        int32_t expected;
    } cases[] = {
        {cmd::PolygonSides, "2.9", true, 3}, {cmd::PolygonSides, "6", true, 6},
        {cmd::PolygonSides, "1", false, 6}, // Annuler keeps the count
        {cmd::StarPoints, "3", true, 8},     {cmd::StarPoints, "5", true, 10},
    };
    for (const auto& c : cases) {
        // The runner stands in for the modal dialog that Handle opens below, so it has to be
        // installed first. It refers to `c` and is replaced by the previous runner before the next
        // row.
        auto previous =
            plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<SDlgGetReal>([&](SDlgGetReal& d) {
                // The dialog is initialised before the value is typed, so that its own starting
                // text cannot replace the typed one.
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
        const int32_t value = c.command == cmd::PolygonSides ? polygon->SideCount : star->VertexCount;
        EXPECT_EQ(value, c.expected) << c.typed;
    }
    polygon->SideCount = 3;
    star->VertexCount = 10;
}

} // namespace

namespace {

class SectionTools : public ToolFixture {};

// The two points cut the outline into two parts, and the tool records a level for each choice. The
// first undo shows a shape that is neither the original nor the result; the second brings the
// whole outline back.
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
    // Bounds and corners are compared instead of the full point list, which now holds two extra
    // nodes.
    EXPECT_EQ(restored->GetBoundRect(false), (IRect{1000, 1000, 3000, 3000}));
    for (const IPoint& corner : original)
        EXPECT_NE(std::find(restored->m_points.begin(), restored->m_points.end(), corner),
                  restored->m_points.end());
}

} // namespace

namespace {

// Adds what the continuation tests share: a selected open path of one segment for a tool to
// extend, and a double click.
class PathContinuationTools : public ToolFixture {
protected:
    // An open horizontal line, selected, as the path the tools continue.
    EPath* AddOpenLine(IPoint from, IPoint to)
    {
        auto line = std::make_unique<EPath>();
        line->m_kinds = {PathMoveTo, PathLineTo};
        line->m_points = {from, to};
        line->m_closed = 0;
        return AddPath(std::move(line), true);
    }
    // The events follow the platform's order: a whole click, then the double-click message in
    // place of a second press, then its release. The tool therefore handles an ordinary click at
    // the point first.
    void DoubleClick(IPoint at)
    {
        Click(at);
        view.OnLButtonDblClk(MouseFlag::LButton, at);
        view.OnLButtonUp(0, at);
    }
};

// The first click only begins the gesture: its position (2500, 2500) is not on the arc, which
// starts at the path's end (2000, 1000). Through (3000, 2000) to (2000, 3000) the centre is (2000,
// 2000) with radius 1000. An arc's last three points are centre, direction and end, hence n - 3
// and n - 1.
TEST_F(PathContinuationTools, ArcAddedToTheSelectedPathRunsFromItsEndThroughTheSecondPressAndUndoesInOneLevel)
{
    EPath* path = AddOpenLine({1000, 1000}, {2000, 1000});
    const PointList before = path->m_points;
    Choose(28);
    Click(At({2500, 2500}));
    Drag(At({3000, 2000}), At({2000, 3000}));

    ASSERT_EQ(Live().size(), 1u);
    ASSERT_EQ(path->m_kinds.back(), PathArc);
    const std::size_t n = path->m_points.size();
    EXPECT_EQ(path->m_points[n - 3], (IPoint{2000, 2000})); // the centre of the circle through all three
    EXPECT_EQ(path->m_points[n - 1], (IPoint{2000, 3000}));
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_points, before);
}

TEST_F(PathContinuationTools, ArcOnOneLineAddsNothingAndWithoutASelectedPathTheArcStandsAlone)
{
    EPath* path = AddOpenLine({1000, 1000}, {2000, 1000});
    const PointList before = path->m_points;
    Choose(28);
    // The path's end, the press and the release all have y 1000, so there is no circle and the
    // path must stay untouched, without an undo level.
    Click(At({2500, 1000}));
    Drag(At({3000, 1000}), At({4000, 1000}));
    EXPECT_EQ(path->m_points, before);
    EXPECT_EQ(doc.docUndoLevel, 0);

    // With nothing selected the first click counts as a position: it becomes the start of a
    // separate path.
    doc.ClearSelection(&view);
    Click(At({5000, 1000}));
    Drag(At({6000, 2000}), At({7000, 1000}));
    const auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    auto* arc = static_cast<EPath*>(live.back());
    EXPECT_EQ(arc->m_points.front(), (IPoint{5000, 1000}));
    EXPECT_EQ(arc->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
    EXPECT_EQ(arc->m_points.back(), (IPoint{7000, 1000}));
    EXPECT_EQ(path->m_points, before);
}

// The closing arc runs from the last end (2000, 3000) through the double-clicked point to the
// path's start (1000, 1000). It is a level of its own, so one undo reopens the path and leaves the
// first arc's level in place.
TEST_F(PathContinuationTools, DoubleClickClosesTheExtendedPathWithAnArcThroughThePoint)
{
    EPath* path = AddOpenLine({1000, 1000}, {2000, 1000});
    Choose(28);
    Click(At({2500, 2500}));
    Drag(At({3000, 2000}), At({2000, 3000}));
    DoubleClick(At({500, 2000}));

    EXPECT_EQ(path->m_closed, 1);
    EXPECT_EQ(path->m_kinds.back(), PathArc);
    EXPECT_EQ(path->m_points.back(), (IPoint{1000, 1000}));
    EXPECT_EQ(doc.docUndoLevel, 2);
    // The double click ends with the tool waiting for a first click again.
    EXPECT_EQ(static_cast<SToolArcFrom*>(ToolList::FindTool(28))->SecondClick, 0);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_closed, 0);
}

TEST_F(PathContinuationTools, ShiftClicksPlaceAStartPointThenOneCurvePerPressEachInItsOwnUndoLevel)
{
    Choose(29);
    Click(At({1000, 1000}), MouseFlag::Shift);
    auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* path = static_cast<EPath*>(live.front());
    EXPECT_EQ(path->m_kinds, std::vector<int32_t>{PathMoveTo});
    EXPECT_EQ(doc.docUndoLevel, 1);

    Drag(At({2000, 1000}), At({3000, 2000}), MouseFlag::Shift);
    ASSERT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier}));
    // First control halfway to the press, second at the press, the end where the drag let go.
    EXPECT_EQ(path->m_points, (PointList{{1000, 1000}, {1500, 1000}, {2000, 1000}, {3000, 2000}}));
    EXPECT_EQ(doc.docUndoLevel, 2);

    // The second curve starts at (3000, 2000), so its first control is halfway to the press,
    // (3500, 2000). Index 4 is that control: one start point and three points of the first curve
    // come before it.
    Drag(At({4000, 2000}), At({5000, 1000}), MouseFlag::Shift);
    EXPECT_EQ(path->m_kinds.size(), 3u);
    EXPECT_EQ(path->m_points[4], (IPoint{3500, 2000}));
    EXPECT_EQ(path->m_points.back(), (IPoint{5000, 1000}));
    EXPECT_EQ(doc.docUndoLevel, 3);
    EXPECT_EQ(Live().size(), 1u);

    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_kinds.size(), 2u);
}

// A path holding only its start point must go when the gesture ends, and the undo that follows
// must not bring it back.
TEST_F(PathContinuationTools, EscapeRightAfterTheFirstShiftClickLeavesNoLonePoint)
{
    Choose(29);
    Click(At({1000, 1000}), MouseFlag::Shift);
    ASSERT_EQ(Live().size(), 1u);
    view.OnKeyUp(ToolKey::Escape, 1, 0);
    EXPECT_TRUE(Live().empty());
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(Live().empty());

    // After a curve, Esc only ends the gesture: the path stays.
    Click(At({1000, 1000}), MouseFlag::Shift);
    Drag(At({2000, 1000}), At({3000, 2000}), MouseFlag::Shift);
    view.OnKeyUp(ToolKey::Escape, 1, 0);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_kinds.size(), 2u);
}

// The press is on the path's end and ten moves lead in a straight line to (4000, 2000). However
// many segments come of them, they form one level, and the path's start stays where it was.
TEST_F(PathContinuationTools, FreehandContinuesTheSelectedPathFromItsEndInOneUndoLevel)
{
    EPath* path = AddOpenLine({1000, 1000}, {2000, 1000});
    const PointList before = path->m_points;
    Choose(29);
    view.OnLButtonDown(MouseFlag::LButton, At({2000, 1000}));
    for (int step = 1; step <= 10; ++step)
        view.OnMouseMove(MouseFlag::LButton, At({2000 + 200 * step, 1000 + 100 * step}));
    view.OnLButtonUp(0, At({4000, 2000}));

    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(path->m_points.front(), before.front());
    EXPECT_EQ(path->m_points.back(), (IPoint{4000, 2000}));
    EXPECT_GT(path->m_kinds.size(), 2u);
    EXPECT_EQ(path->m_closed, 0);
    EXPECT_EQ(doc.docUndoLevel, 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(static_cast<EPath*>(Live().front())->m_points, before);
}

TEST_F(PathContinuationTools, BridgeModeOfTheCuttingLineJoinsTheBarToThePathItLeaves)
{
    AddRectangle(0, 0, 4000, 4000);
    Choose(47);
    auto* cutter = static_cast<SToolCiseauFerme*>(ToolList::FindTool(47));
    cutter->WeedingMode = 0;
    cutter->BridgeMode = 1;
    // The drag leaves the square from its middle and ends 2000 units beyond its right side. One
    // element with bounds from 0 to 6000 shows that the bar was merged into the square and not
    // added beside it.
    Drag(At({2000, 2000}), At({6000, 2000}));
    cutter->WeedingMode = 1;
    cutter->BridgeMode = 0;

    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    const IRect bounds = live.front()->GetBoundRect(false);
    EXPECT_NEAR(bounds.right, 6000, 5);
    EXPECT_NEAR(bounds.left, 0, 5);
    EXPECT_EQ(doc.docUndoLevel, 1);
}

} // namespace
