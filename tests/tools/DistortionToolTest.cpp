// The envelope distortion tool: the start envelope, the rebuild rules of its derived points, and
// a distortion driven through the view from the command to "Appliquer", cancel or undo.

#include "ToolTestSupport.h"

#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/SElem.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/SToolDistortion.h"
#include "tools/ToolList.h"

#include <climits>
#include <vector>

namespace {

constexpr int IdDistortion = 33097;

// ---- The envelope on its own -------------------------------------------------------------------

TEST(DistortionBoxes, StartGridTakesTheRemainderInTheLastStep)
{
    // The step is the extent divided by 3, or by 6 when split, and truncated; the last column or
    // row is set to the far edge. For 1000 split in six the step is 166, so the columns reach 830
    // and the last step is 170. A height of 5 gives a step of 0, which leaves six rows at 0 and
    // one at 5. Bounds given in reverse order yield the same grid as ordered ones.
    const struct {
        IRect bounds;
        bool split;
        std::vector<int32_t> columns;
        std::vector<int32_t> rows;
    } cases[] = {
        {{0, 0, 1000, 600}, false, {0, 333, 666, 1000}, {0, 200, 400, 600}},
        {{1000, 600, 0, 0}, false, {0, 333, 666, 1000}, {0, 200, 400, 600}},
        {{-1000, -600, 0, 0}, false, {-1000, -667, -334, 0}, {-600, -400, -200, 0}},
        {{0, 0, 1000, 600}, true, {0, 166, 332, 498, 664, 830, 1000}, {0, 100, 200, 300, 400, 500, 600}},
        // A vertical line: the envelope has no width and every column lies on the line.
        {{500, 0, 500, 600}, false, {500, 500, 500, 500}, {0, 200, 400, 600}},
        {{500, 0, 500, 5}, true, {500, 500, 500, 500, 500, 500, 500}, {0, 0, 0, 0, 0, 0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "bounds " << c.bounds.left << "," << c.bounds.top << "," << c.bounds.right << ","
                     << c.bounds.bottom << " split " << c.split);
        SToolDistortion tool;
        // The mode must be set before the grid is built, as it decides between a 4 x 4 and a 7 x 7
        // layout.
        tool.m_splitMode = c.split;
        tool.BuildStartGrid(c.bounds);
        ASSERT_EQ(tool.m_boxes.size(), 4u);
        const int32_t last = static_cast<int32_t>(c.columns.size()) - 1;
        for (int32_t r = 0; r <= last; ++r)
            for (int32_t k = 0; k <= last; ++k) {
                const IPoint expected{c.columns[k], c.rows[r]};
                // GridPoint addresses the 7 x 7 lattice across the four boxes, so it is used for
                // the split cases; the unsplit grid is read straight from box 0.
                EXPECT_EQ(c.split ? tool.GridPoint(r, k) : tool.m_boxes[0].points[r][k], expected)
                    << "row " << r << " column " << k;
            }
        if (!c.split) {
            EXPECT_EQ(tool.m_boxes[0].rect, (IRect{c.columns[0], c.rows[0], c.columns[3], c.rows[3]}));
        }
    }
}

TEST(DistortionBoxes, SplitRectanglesMeetAtTheMiddleColumnAndRow)
{
    SToolDistortion tool;
    tool.m_splitMode = true;
    tool.BuildStartGrid({0, 0, 1000, 600});
    // The boxes meet at column 3 of the truncated lattice, 3 * 166 = 498, not at the true middle
    // 500. The right boxes are therefore 502 wide, and neighbours share the line without a gap.
    EXPECT_EQ(tool.m_boxes[0].rect, (IRect{0, 0, 498, 300}));
    EXPECT_EQ(tool.m_boxes[1].rect, (IRect{498, 0, 1000, 300}));
    EXPECT_EQ(tool.m_boxes[2].rect, (IRect{0, 300, 498, 600}));
    EXPECT_EQ(tool.m_boxes[3].rect, (IRect{498, 300, 1000, 600}));
}

TEST(DistortionBoxes, StraightEdgesTruncateTowardZero)
{
    SToolDistortion tool;
    tool.BuildStartGrid({0, 0, 30, 30});
    // Indexes are [row][column]. The reference points into m_boxes, so it holds as long as the
    // vector keeps its storage.
    auto& p = tool.m_boxes[0].points;
    p[3][3] = {10, 30};
    p[3][0] = {0, 30};
    p[0][3] = {40, -20};
    // Each edge has its two inner points placed at its start corner plus one and two truncated
    // steps. The edges run round the border: row 0 rightward, column 3 from row 0 to row 3, row 3
    // back to column 0, and column 0 back to row 0. Direction matters because of truncation: taken
    // from column 0, row 3 would give x = 3 and 6 instead of 4 and 7.
    tool.StraightenEdges();
    // Row 3 runs from column 3 to column 0: s = (0 - 10) div 3 = -3.
    EXPECT_EQ(p[3][2], (IPoint{7, 30}));
    EXPECT_EQ(p[3][1], (IPoint{4, 30}));
    // Row 0 from (0, 0) to (40, -20): s = (13, -6).
    EXPECT_EQ(p[0][1], (IPoint{13, -6}));
    EXPECT_EQ(p[0][2], (IPoint{26, -12}));
    // Column 3 from (40, -20) down to (10, 30): s = (-10, 16).
    EXPECT_EQ(p[1][3], (IPoint{30, -4}));
    EXPECT_EQ(p[2][3], (IPoint{20, 12}));
    // The interior follows the new border.
    EXPECT_EQ(p[1][1].x, p[1][0].x + (p[1][3].x - p[1][0].x) / 3);
    // An interior point takes x from the ends of its row and y from the ends of its column. Here y
    // = -12 + 2 * ((30 + 12) / 3) = 16.
    EXPECT_EQ(p[2][2].y, p[0][2].y + 2 * ((p[3][2].y - p[0][2].y) / 3));
}

// Every box's copy of a grid point equals the grid point.
void ExpectCopiesAgree(const SToolDistortion& tool)
{
    // Box b covers the lattice from row 3 * (b / 2) and column 3 * (b % 2). Points on the middle
    // row and column are stored twice and the centre (3, 3) four times, in [3][3], [3][0], [0][3]
    // and [0][0] of boxes 0 to 3. A change that reaches just one copy would tear the patches
    // apart, and this check shows it.
    for (int32_t box = 0; box < 4; ++box)
        for (int32_t i = 0; i < 4; ++i)
            for (int32_t j = 0; j < 4; ++j)
                EXPECT_EQ(tool.m_boxes[box].points[i][j],
                          tool.GridPoint(i + 3 * (box / 2), j + 3 * (box % 2)))
                    << "box " << box << " point " << i << "," << j;
}

TEST(DistortionBoxes, SplitRebuildsKeepSharedPointsEqualAndSettle)
{
    SToolDistortion tool;
    tool.m_splitMode = true;
    tool.BuildStartGrid({0, 0, 6000, 6000});
    // Bend the border: corners, edge points and the shared border points.
    tool.SetGridPoint(0, 3, {3100, -700});
    // Border points on the middle row or column belong to two boxes, here 1 and 3, so SetGridPoint
    // has to reach both copies.
    tool.SetGridPoint(3, 6, {6900, 2800});
    tool.SetGridPoint(6, 3, {2500, 7000});
    tool.SetGridPoint(3, 0, {-400, 3300});
    tool.SetGridPoint(0, 1, {900, -300});
    tool.SetGridPoint(5, 6, {6200, 5100});

    tool.RebuildInteriorPoints();
    ExpectCopiesAgree(tool);
    // A copy by value, since the second rebuild writes to the same boxes. That rebuild must change
    // nothing: interior points derive from the border alone, so repeated calls during a drag
    // cannot make them drift.
    const std::vector<SToolDistortion::DBox> settled = tool.m_boxes;
    tool.RebuildInteriorPoints();
    for (int32_t box = 0; box < 4; ++box)
        for (int32_t i = 0; i < 4; ++i)
            for (int32_t j = 0; j < 4; ++j)
                EXPECT_EQ(tool.m_boxes[box].points[i][j], settled[box].points[i][j]);

    // The outer corners never reach the interior.
    tool.SetGridPoint(0, 0, {-2000, -2000});
    tool.SetGridPoint(6, 6, {9000, 9000});
    tool.RebuildInteriorPoints();
    // Rows and columns 1 to 5 do not end in an outer corner, which is why moving corners leaves
    // them alone. The index below turns a lattice point into a box and a local point: (5, 2) is
    // box 2, [2][2], while (3, 5) stays in box 1 as [3][2].
    for (int32_t r = 1; r <= 5; ++r)
        for (int32_t c = 1; c <= 5; ++c)
            EXPECT_EQ(tool.GridPoint(r, c),
                      settled[(r > 3 ? 2 : 0) + (c > 3 ? 1 : 0)].points[r - 3 * (r > 3)][c - 3 * (c > 3)]);

    // In split mode an outer edge is straightened in two halves, each between a corner and the
    // middle point. For point (0, 1), x becomes -2000 + (3100 + 2000) / 3 = -300, which replaces
    // the 900 set by hand.
    tool.StraightenEdges();
    ExpectCopiesAgree(tool);
    // The inner row 3 and column 3 stay where the interior rule puts them, not at straight thirds.
    EXPECT_EQ(tool.GridPoint(0, 1).x,
              tool.GridPoint(0, 0).x + (tool.GridPoint(0, 3).x - tool.GridPoint(0, 0).x) / 3);
}

// ---- A distortion through the view -------------------------------------------------------------

class DistortionTool : public ToolFixture {
protected:
    // The tool comes from ToolList and is not built by the fixture, so its options are set to
    // known values before each test.
    void SetUp() override
    {
        ToolFixture::SetUp();
        tool = ToolList::FindAs<SToolDistortion>(SToolDistortion::Id);
        ASSERT_NE(tool, nullptr);
        tool->m_splitMode = false;
        tool->m_curveBoxes = true;
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave a distortion running. It is cancelled
        // while the view and document are still there, before the base class takes its turn.
        if (!tool->IsIdle())
            tool->CancelDistortion(&view);
        ToolFixture::TearDown();
    }
    // Document (1000, 1000)-(4000, 3000): client (100, 500)-(400, 300).
    EPath* AddBox() { return AddRectangle(1000, 1000, 4000, 3000, true); }
    // The envelope is built from the selection, so the shape must be added and selected first.
    // Options such as m_splitMode must also be set before this call to shape the starting grid.
    void Start()
    {
        view.RunCommand(IdDistortion);
        ASSERT_FALSE(tool->IsIdle());
        ASSERT_EQ(CurrentToolId, SToolDistortion::Id);
    }
    // Gives client pixels for Drag and Click. It reads box 0 alone, so in split mode it covers
    // just that quadrant; SplitCornerMovesBothCopiesAndBothInteriors goes through GridPoint
    // instead.
    IPoint Corner(int32_t row, int32_t column) { return At(tool->m_boxes[0].points[row][column]); }
    // The offset is in client pixels, each worth 10 document units here, and a positive dy lowers
    // the document y.
    IPoint Near(IPoint doc, int32_t dx, int32_t dy)
    {
        const IPoint c = At(doc);
        return {c.x + dx, c.y + dy};
    }
    // The document point the view gives for the client point.
    IPoint Doc(IPoint client) { return view.ClientToDoc(client); }

    SToolDistortion* tool = nullptr;
    // Gathers the texts of the messages shown, so that a refused command can be checked without a
    // user.
    plat::ui::ScriptedResponder messages;
};

TEST_F(DistortionTool, EveryWayOutWithoutApplyingGivesThePathBackExactly)
{
    enum class Out { OtherTool, Cancel, CancelAfterSplitAndOptions };
    for (Out out : {Out::OtherTool, Out::Cancel, Out::CancelAfterSplitAndOptions}) {
        SCOPED_TRACE(static_cast<int>(out));
        EPath* path = AddBox();
        // Points and kinds are copied by value because the tool writes the distorted form into the
        // path itself.
        const std::vector<IPoint> points = path->m_points;
        const std::vector<int32_t> kinds = path->m_kinds;
        const IRect bounds = path->GetBoundRect(false);
        Start();
        Drag(Corner(3, 3), {450, 250});
        ASSERT_NE(path->m_points, points); // the path shows its distorted form
        if (out == Out::CancelAfterSplitAndOptions) {
            tool->m_convertLines = false;
            // The working copies are made anew under the changed option while the envelope is
            // already bent. A cancel after this must still return the first points and kinds, not
            // those of the restarted copies.
            tool->RestartWorkingCopies(&view);
        }
        // Choosing another tool in the middle of a distortion acts as a cancel, with the same
        // checks as the explicit one.
        if (out == Out::OtherTool)
            Choose(SelectionToolId);
        else
            tool->CancelDistortion(&view);
        EXPECT_EQ(path->m_points, points);
        EXPECT_EQ(path->m_kinds, kinds);
        EXPECT_EQ(path->GetBoundRect(false), bounds);
        EXPECT_TRUE(path->m_distorted.empty());
        EXPECT_TRUE(path->m_distortStart.empty());
        EXPECT_TRUE(tool->IsIdle());
        EXPECT_TRUE(tool->m_boxes.empty());
        // The option switched off in the third run must be back at its default once the tool is
        // idle.
        EXPECT_TRUE(tool->m_convertLines);
        EXPECT_EQ(CurrentToolId, SelectionToolId);
        // The document still owns the path; marking it deleted keeps it out of the next run's
        // selection.
        path->m_deleted = 1;
    }
}

TEST_F(DistortionTool, AppliedDistortionIsOneUndoLevel)
{
    EPath* path = AddBox();
    const std::vector<IPoint> points = path->m_points;
    const int32_t levels = doc.docUndoLevel;
    Start();
    Drag(Corner(3, 3), {450, 250});
    // What the user saw last is what must be kept: applying may not map the points a second time
    // or round them anew.
    const std::vector<IPoint> shown = path->m_points;
    // The dragged corner of the envelope carries the path's corner with it.
    EXPECT_NE(std::find(shown.begin(), shown.end(), view.ClientToDoc({450, 250})), shown.end());
    tool->OnApply(&view, nullptr);

    EXPECT_EQ(path->m_points, shown);
    EXPECT_TRUE(path->m_distorted.empty());
    EXPECT_TRUE(tool->IsIdle());
    EXPECT_EQ(CurrentToolId, SelectionToolId);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Distorsion\tCtrl+Z");

    doc.Undo(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, levels);
    // The path is looked up again after the undo, so the test does not depend on the old pointer
    // still naming the live element.
    const std::vector<SElem*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(static_cast<EPath*>(live[0])->m_points, points);
}

TEST_F(DistortionTool, AnEllipseBendsAndBecomesAPathTakenBackByOneUndo)
{
    auto owned = std::make_unique<EEllipse>(1000, 1000, 4000, 3000);
    EEllipse* ellipse = owned.get();
    // The raw pointer is taken before ownership moves to the document and stays usable because the
    // document keeps the ellipse.
    ellipse->Recalc(0);
    ellipse->Select(true);
    doc.AddElementNoUndo(std::move(owned));
    doc.AddSelectionKind(ellipse);
    const int32_t levels = doc.docUndoLevel;
    Start();
    // An ellipse cannot hold a bent outline in its own data, so the tool bends a path kept in
    // m_distorted and leaves the ellipse as it is until the distortion is applied.
    ASSERT_EQ(ellipse->m_distorted.size(), 1u);
    const std::vector<IPoint> before = static_cast<EPath&>(*ellipse->m_distorted[0]).m_points;
    Drag(Corner(3, 3), {500, 200});
    const std::vector<IPoint> shown = static_cast<EPath&>(*ellipse->m_distorted[0]).m_points;
    EXPECT_NE(shown, before); // the preview follows the envelope
    tool->OnApply(&view, nullptr);

    std::vector<SElem*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    ASSERT_TRUE(live[0]->IsPath());
    EXPECT_EQ(static_cast<EPath*>(live[0])->m_points.size(), shown.size());
    // Taking the ellipse out and putting the path in must count as one level, or a single undo
    // would restore half of the change.
    EXPECT_EQ(doc.docUndoLevel, levels + 1);

    doc.Undo(&view, nullptr);
    live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(live[0]->IsEllipse());
}

// A selection without width passes the command's check; the envelope must then neither divide
// by zero nor throw points out of range.
TEST_F(DistortionTool, ASelectionWithoutWidthOrHeightDistortsSafely)
{
    // A vertical and a horizontal line give an envelope with no width or no height, and the last
    // case repeats the vertical one with four patches.
    const struct {
        IPoint from, to;
        bool split;
    } cases[] = {
        {{2000, 1000}, {2000, 3000}, false},
        {{1000, 2000}, {4000, 2000}, false},
        {{2000, 1000}, {2000, 3000}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " split " << c.split);
        auto line = std::make_unique<EPath>();
        line->m_kinds = {PathMoveTo, PathLineTo};
        line->m_points = {c.from, c.to};
        EPath* path = AddPath(std::move(line), true);
        const std::vector<IPoint> points = path->m_points;
        tool->m_splitMode = c.split;
        Start();
        // The first handle sits on the line's first end; it is pulled away.
        const IPoint grab = At(c.from);
        // On the vertical line the corners (0, 0) and (0, 3) lie on the same spot, so the line's
        // end must follow whichever one the mouse picks. The pull of 60 and 40 pixels takes it
        // from (2000, 1000) to (2600, 600).
        Drag(grab, {grab.x + 60, grab.y + 40});
        const IPoint pulled = view.ClientToDoc({grab.x + 60, grab.y + 40});
        ASSERT_FALSE(path->m_points.empty());
        EXPECT_EQ(path->m_points.front(), pulled);
        // The limits are far wider than the pull itself, so they catch the huge values a division
        // by a near-zero extent would give, not small differences of rounding.
        for (const IPoint& p : path->m_points) {
            EXPECT_GT(p.x, -100000);
            EXPECT_LT(p.x, 100000);
            EXPECT_GT(p.y, -100000);
            EXPECT_LT(p.y, 100000);
        }
        tool->CancelDistortion(&view);
        EXPECT_EQ(path->m_points, points);
        path->m_deleted = 1;
    }
}

TEST_F(DistortionTool, NothingSelectedIsRefusedWithAMessage)
{
    AddBox()->Select(false);
    // The shape was deselected directly, so the document's record of selected kinds has to be
    // recomputed before the command consults it.
    doc.RecomputeSelectionKinds(doc.elements);
    view.RunCommand(IdDistortion);
    ASSERT_EQ(messages.Texts().size(), 1u);
    // rfind with position 0 looks at the start alone, so this checks the opening word and leaves
    // the rest of the text free to change.
    EXPECT_EQ(messages.Texts()[0].rfind("Attention!", 0), 0u);
    EXPECT_TRUE(tool->IsIdle());
    EXPECT_EQ(CurrentToolId, SelectionToolId);
}

TEST_F(DistortionTool, HitTestPicksHandlesThenTheNearerInnerPointOfAnEdge)
{
    AddBox();
    Start();
    using Kind = SToolDistortion::DragKind;
    // A handle's square reaches from -4 to +3 pixels around the corner. The two misses at +4 are
    // tried with curved edges off, so that no edge can be picked in place of the handle. Edges run
    // round the border, which settles ties: at the middle of row 0 the start corner is (0, 0) and
    // (0, 1) wins, while row 3 starts at column 3 and gives (3, 2).
    const struct {
        bool curves;
        IPoint mouse;
        std::pair<int32_t, int32_t> picked;
        Kind kind;
    } cases[] = {
        {true, At({4000, 1000}), {0, 3}, Kind::Corner},
        // The left and top edges of a handle's square belong to it, the right and bottom do not.
        {true, Near({1000, 3000}, -4, -4), {3, 0}, Kind::Corner},
        {false, Near({4000, 3000}, 4, 0), {-1, -1}, Kind::Corner},
        {false, Near({4000, 3000}, 0, 4), {-1, -1}, Kind::Corner},
        // Halfway between the two inner points of an edge, the one next to its start corner.
        {true, At({2500, 1000}), {0, 1}, Kind::EdgePoint},
        {true, At({2500, 3000}), {3, 2}, Kind::EdgePoint},
        {true, Near({2900, 1000}, 0, 1), {0, 2}, Kind::EdgePoint},
        {true, At({1000, 2400}), {2, 0}, Kind::EdgePoint},
        {false, At({2500, 1000}), {-1, -1}, Kind::EdgePoint},
        {true, At({2500, 2000}), {-1, -1}, Kind::EdgePoint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mouse.x << "," << c.mouse.y << " curves " << c.curves);
        tool->m_curveBoxes = c.curves;
        // Starting from the other kind proves that a hit on a corner writes m_dragKind and does
        // not just leave it alone.
        tool->m_dragKind = Kind::EdgePoint;
        EXPECT_EQ(tool->HitTestBoxes(&view, c.mouse), c.picked);
        if (c.picked.first >= 0) {
            EXPECT_EQ(tool->m_dragKind, c.kind);
            EXPECT_EQ(tool->m_pickedBox, 0);
        } else {
            // A miss is reported twice, by the pair (-1, -1) and by m_pickedBox. The drag kind
            // says nothing then and is not checked.
            EXPECT_EQ(tool->m_pickedBox, -1);
        }
    }
}

TEST_F(DistortionTool, DragsMoveCornersAndEdgePointsAndRebuildTheRest)
{
    AddBox();
    Start();
    // The reference is used to the end of the test, past the double click, so it relies on the
    // envelope being refilled in place.
    const auto& p = tool->m_boxes[0].points;

    // A click on a handle without moving changes nothing.
    const std::vector<SToolDistortion::DBox> regular = tool->m_boxes;
    Click(Corner(3, 3));
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            EXPECT_EQ(p[i][j], regular[0].points[i][j]);

    // Shift at exactly 45 degrees keeps the anchor's y.
    const IPoint corner = Doc(Corner(3, 3));
    // The drag is 500 units along both axes. The tie goes to the horizontal: x gains 500 and y
    // stays at the anchor's value.
    Drag(Corner(3, 3), Near({4000, 3000}, 50, -50), MouseFlag::Shift);
    EXPECT_EQ(p[3][3], (IPoint{corner.x + 500, corner.y}));
    EXPECT_EQ(p[2][2].y, p[0][2].y + 2 * ((p[3][2].y - p[0][2].y) / 3));

    // An edge point moves by the mouse's displacement from the point; the interior follows it.
    const IPoint anchor = Doc(At({2000, 1000}));
    // The point is grabbed 100 units to its right, and that offset is not kept. The mouse ends at
    // (2300, 600), so the point moves by (300, -400) from (2000, 1000) and lands under the mouse.
    const IPoint mouse = Doc(Near({2100, 1000}, 20, 40));
    Drag(At({2100, 1000}), Near({2100, 1000}, 20, 40));
    EXPECT_EQ(p[0][1], (IPoint{2000 + mouse.x - anchor.x, 1000 + mouse.y - anchor.y}));
    EXPECT_EQ(p[1][1].y, p[0][1].y + (p[3][1].y - p[0][1].y) / 3);
    EXPECT_FALSE(tool->m_dragging);
    EXPECT_EQ(tool->m_pickedRow, -1);

    // With straight box edges a corner drag puts the edges back at thirds.
    tool->m_curveBoxes = false;
    const IPoint q = Doc(At({700, 700}));
    // This also discards the edge point moved above. From (700, 700), point (0, 1) lands on (700 +
    // 1100, 700 + 100) = (1800, 800). Column 0 is measured from its row 3 end, so point (1, 0) has
    // y = 3000 + 2 * (-2300 / 3) = 3000 - 1532 = 1468, not the 1466 that counting from the moved
    // corner would give.
    Drag(Corner(0, 0), At({700, 700}));
    EXPECT_EQ(p[0][0], q);
    EXPECT_EQ(p[0][1], (IPoint{q.x + (4000 - q.x) / 3, q.y + (1000 - q.y) / 3}));
    EXPECT_EQ(p[1][0], (IPoint{1000 + 2 * ((q.x - 1000) / 3), 3000 + 2 * ((q.y - 3000) / 3)}));

    // A double click brings back the regular envelope and the default options.
    tool->m_convertLines = false;
    view.OnLButtonDblClk(MouseFlag::LButton, At({2500, 2000}));
    EXPECT_TRUE(tool->m_curveBoxes);
    EXPECT_TRUE(tool->m_convertLines);
    EXPECT_EQ(p[0][0], (IPoint{1000, 1000}));
    EXPECT_EQ(p[3][3], (IPoint{4000, 3000}));
    // The regular envelope rounds its thirds: 1000 + 2000 / 3 gives 1667, where the truncated step
    // of BuildStartGrid would give 1666.
    EXPECT_EQ(p[1][2], (IPoint{3000, 1667}));
}

TEST_F(DistortionTool, SplitCornerMovesBothCopiesAndBothInteriors)
{
    AddBox();
    // Set before Start() so that the command lays the 7 x 7 lattice.
    tool->m_splitMode = true;
    Start();
    // Lattice point (3, 0) is the middle of the left edge, stored as [3][0] in box 0 and [0][0] in
    // box 2.
    const IPoint handle = At(tool->GridPoint(3, 0));
    Drag(handle, {handle.x - 30, handle.y});
    const IPoint moved = view.ClientToDoc({handle.x - 30, handle.y});
    EXPECT_EQ(tool->m_boxes[0].points[3][0], moved);
    EXPECT_EQ(tool->m_boxes[2].points[0][0], moved);
    ExpectCopiesAgree(*tool);
    const IPoint right = tool->GridPoint(3, 6);
    // The inner middle row is spaced in sixths between its two ends, straight across both boxes.
    // With ends at x = 700 and 4000 the step is 550, so column 1 lies at 1250 in box 0 and column
    // 5 at 3450 in box 1.
    EXPECT_EQ(tool->GridPoint(3, 1).x, moved.x + (right.x - moved.x) / 6);
    EXPECT_EQ(tool->GridPoint(3, 5).x, moved.x + 5 * ((right.x - moved.x) / 6));
}

} // namespace
