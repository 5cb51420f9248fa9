// The view's weld, alignment, selection-stepping, drawing-order and reference-point commands:
// where each puts two selected squares, how many undo levels it leaves, when it is enabled,
// and how the reference points are visited and removed.

#include "elements/ETextLine.h"
#include "platform/settings/Profile.h"
#include "tools/CurrentTool.h"
#include "view/TwoRectangles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bounds as (left, bottom, right, top) in document units.
struct AlignBox {
    // Sorted edges, with bottom the smaller y; IRect by itself does not promise which of its edges
    // is the smaller.
    int32_t left, bottom, right, top;
    friend bool operator==(const AlignBox&, const AlignBox&) = default;
};

// GoogleTest finds this overload by the argument's type and uses it to print a box when a
// comparison fails.
void PrintTo(const AlignBox& b, std::ostream* os)
{
    *os << "(" << b.left << ", " << b.bottom << ", " << b.right << ", " << b.top << ")";
}

// Starts each test with both squares selected and reads results through sorted boxes. Commands go
// to the view by id, as a menu would send them, and Enabled asks the view's update step whether an
// id is available.
class AlignmentCommands : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        second = doc.elements.back().get();
        SelectBoth();
    }
    void TearDown() override
    {
        // The profile is shared by the whole program, so the value a test wrote is put back before
        // it can reach the next one.
        plat::Profile::Application().WriteInt("Preference", "Justification", 0);
        TwoRectangles::TearDown();
    }
    void SelectBoth()
    {
        first->Select(true);
        second->Select(true);
        // Select changes the single element; the document's summary of what is selected has to be
        // recomputed afterwards.
        doc.RecomputeSelectionKinds(doc.elements);
    }
    static AlignBox BoxOf(SElem* element)
    {
        const IRect r = element->GetBoundRect(false);
        return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
    }
    bool Enabled(int id)
    {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui.enabled;
    }
    int32_t LiveCount()
    {
        // Deleted elements stay in the document's list with m_deleted set, so the size of the list
        // is not the number of visible elements.
        int32_t count = 0;
        for (auto& element : doc.elements)
            count += element->m_deleted == 0 ? 1 : 0;
        return count;
    }

    SElem* second = nullptr;
};

// The squares (1000..2000) and (3000..4000) both ways; the page is 200000 x 160000.
TEST_F(AlignmentCommands, EachCommandPutsTheSquaresOnItsLineInItsUndoLevels)
{
    // The first five rows align on the selection or the page: 33168 puts both squares on the
    // middle height (1000 + 4000) / 2 = 2500, 33169 on (2500, 2500), 33185 on the top 4000, 33186
    // on the bottom 1000 and 33187 on the page centre (100000, 80000). The rest set the left edge,
    // right edge or middle across the page and leave the heights alone.
    const struct {
        int id;
        int32_t justification; // "Preference"/"Justification"
        AlignBox first, second;
        // The commands that move along both axes, 33169 and 33187, leave two levels, the others
        // one.
        int32_t levels;
        uint32_t lastLabel;
    } cases[] = {
        {33168, 0, {1000, 2000, 2000, 3000}, {3000, 2000, 4000, 3000}, 1, 2508},
        {33169, 0, {2000, 2000, 3000, 3000}, {2000, 2000, 3000, 3000}, 2, 2437},
        {33185, 0, {1000, 3000, 2000, 4000}, {3000, 3000, 4000, 4000}, 1, 2437},
        {33186, 0, {1000, 1000, 2000, 2000}, {3000, 1000, 4000, 2000}, 1, 2437},
        {33187, 0, {99500, 79500, 100500, 80500}, {99500, 79500, 100500, 80500}, 2, 2437},
        {33292, 0, {0, 1000, 1000, 2000}, {0, 3000, 1000, 4000}, 1, 2437},
        {33293, 0, {199000, 1000, 200000, 2000}, {199000, 3000, 200000, 4000}, 1, 2437},
        {33294, 0, {99500, 1000, 100500, 2000}, {99500, 3000, 100500, 4000}, 1, 2437},
        // On the printable area (5000, 6000) - (105000, 86000) the view draws.
        {33294, 1, {54500, 1000, 55500, 2000}, {54500, 3000, 55500, 4000}, 1, 2437},
        {33292, 1, {5000, 1000, 6000, 2000}, {5000, 3000, 6000, 4000}, 1, 2437},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.id << " justification " << c.justification);
        // Move takes a point and the place it goes to, so this brings each square's lower left
        // corner back to its start, wherever the last case left it.
        first->Move(BoxOf(first).left, BoxOf(first).bottom, 1000, 1000);
        second->Move(BoxOf(second).left, BoxOf(second).bottom, 3000, 3000);
        SelectBoth();
        // Set for each case, also with justification 0, where the results show that the page is
        // used and this area is not. With 1 the middle is (5000 + 105000) / 2 = 55000, so a square
        // spans 54500 to 55500.
        view.printableRect = {5000, 6000, 105000, 86000};
        plat::Profile::Application().WriteInt("Preference", "Justification", c.justification);
        const int32_t levelBefore = doc.docUndoLevel;

        ASSERT_TRUE(Enabled(c.id));
        ASSERT_TRUE(view.Handle(c.id));

        EXPECT_EQ(BoxOf(first), c.first);
        EXPECT_EQ(BoxOf(second), c.second);
        EXPECT_EQ(doc.docUndoLevel - levelBefore, c.levels);
        ASSERT_FALSE(doc.undoLabels.empty());
        EXPECT_EQ(doc.undoLabels.back(), c.lastLabel);
        // The command reads this setting and must not change it. The default of -1 would show up
        // if the entry had gone.
        EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "Justification", -1), c.justification);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(AlignmentCommands, UndoPutsTheSquaresBack)
{
    ASSERT_TRUE(view.Handle(33187));
    // This command leaves two undo levels, so it takes two steps to get back.
    view.OnEditUndo();
    view.OnEditUndo();
    EXPECT_EQ(BoxOf(first), (AlignBox{1000, 1000, 2000, 2000}));
    EXPECT_EQ(BoxOf(second), (AlignBox{3000, 3000, 4000, 4000}));
}

TEST_F(AlignmentCommands, PageCommandsServeTheTextBeingTypedWithoutASelection)
{
    doc.DeselectAllElements();
    doc.RecomputeSelectionKinds(doc.elements);
    // With nothing selected the page commands are disabled along with alignment, weld and adding a
    // reference point.
    for (int id : {33292, 33293, 33294, 33168, 33185, 33204, 33212}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
    // The text tool alone makes the three page commands available; there is still no selection.
    CurrentToolId = TextToolId;
    const int32_t levelBefore = doc.docUndoLevel;
    for (int id : {33292, 33293, 33294}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Enabled(id));
        ASSERT_TRUE(view.Handle(id));
    }
    // Nothing to move: no undo level, the squares where they were.
    EXPECT_EQ(doc.docUndoLevel, levelBefore);
    EXPECT_EQ(BoxOf(first), (AlignBox{1000, 1000, 2000, 2000}));
}

TEST_F(AlignmentCommands, ALoneTextLineSetsItsLinesInsteadOfMovingAsOneBlock)
{
    doc.DeselectAllElements();
    auto line = std::make_unique<ETextLine>();
    // The carriage return splits the text into two lines of clearly different length, so lines set
    // one by one can be told from a block moved as a whole.
    line->SetText("Long line\rX", 0.1, 1000, 5000, nullptr, nullptr, "Arial", 1, {}, 0);
    ETextLine* text = Add(std::move(line));
    ASSERT_EQ(text->GetLineCount(), 2);
    text->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const int32_t right = BoxOf(text).right;

    ASSERT_TRUE(view.Handle(33293));

    // Both lines end at the page's right edge: the short one moved further than the long one.
    for (int32_t i = 1; i <= text->GetLineCount(); ++i) {
        SCOPED_TRACE(i);
        const IRect r = text->GetLineBounds(i);
        EXPECT_NEAR(std::max(r.left, r.right), 200000, 2);
    }
    // The text as a whole must have moved too, not just its shorter line within the old box.
    EXPECT_GT(BoxOf(text).right, right);

    // Bottom and top: every line's lowest (highest) edge on the text's own lowest (highest).
    for (const bool top : {false, true}) {
        SCOPED_TRACE(top ? "top" : "bottom");
        // Taken anew in each round, since the bottom alignment changes the box the top alignment
        // starts from.
        const AlignBox before = BoxOf(text);
        ASSERT_TRUE(view.Handle(top ? 33185 : 33186));
        for (int32_t i = 1; i <= text->GetLineCount(); ++i) {
            const IRect r = text->GetLineBounds(i);
            EXPECT_NEAR(top ? std::max(r.top, r.bottom) : std::min(r.top, r.bottom),
                        top ? before.top : before.bottom, 2)
                << "line " << i;
        }
    }
}

TEST_F(AlignmentCommands, WeldMakesOneSelectedOutlineInOneUndoLevel)
{
    // Brings the second square to 1500..2500 both ways, so that it overlaps the first and the weld
    // can make a single outline from 1000 to 2500.
    second->Move(3000, 3000, 1500, 1500);
    const int32_t levelBefore = doc.docUndoLevel;

    ASSERT_TRUE(view.Handle(33204));

    // Fatal on failure, so the search below is sure to find an element.
    ASSERT_EQ(LiveCount(), 1);
    SElem* welded = nullptr;
    for (auto& element : doc.elements)
        if (element->m_deleted == 0)
            welded = element.get();
    EXPECT_TRUE(welded->IsSelected());
    EXPECT_EQ(BoxOf(welded), (AlignBox{1000, 1000, 2500, 2500}));
    EXPECT_EQ(doc.docUndoLevel, levelBefore + 1);
    view.OnEditUndo();
    // Both squares must be live again and the welded outline must not, so the count is 2 and not
    // 3.
    EXPECT_EQ(LiveCount(), 2);
}

TEST_F(AlignmentCommands, ReferencePointsAreVisitedInTurnAndRemovedFromTheCurrentOne)
{
    // Without any reference point there is neither one to go to nor one to remove.
    EXPECT_FALSE(Enabled(33213));
    EXPECT_FALSE(Enabled(33248));
    // Three points: the selection's lower-left corner, moved between additions.
    const IPoint corners[] = {{1000, 1000}, {6000, 2000}, {9000, 7000}};
    for (IPoint corner : corners) {
        doc.ChangeSelectionPosition(&view, corner.x, corner.y, false);
        ASSERT_TRUE(view.Handle(33212));
    }
    EXPECT_EQ(doc.referencePoints, (PointList{corners[0], corners[1], corners[2]}));
    // Adding points does not advance the index: the first visit goes to the first point.
    EXPECT_EQ(doc.currentReferencePoint, 0);
    EXPECT_TRUE(Enabled(33213));

    // Each visit moves the selection and then steps the index, which wraps after the last point:
    // 0, 1, 2, 0, 1 leaves it on 2.
    for (int visit : {0, 1, 2, 0, 1}) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(view.Handle(33213));
        // Just the lower left corner of the two squares together matters here; the other two edges
        // are filled with 0.
        const AlignBox bounds{std::min(BoxOf(first).left, BoxOf(second).left),
                         std::min(BoxOf(first).bottom, BoxOf(second).bottom), 0, 0};
        EXPECT_EQ(bounds.left, corners[visit].x);
        EXPECT_EQ(bounds.bottom, corners[visit].y);
    }

    // The index stands on the point to visit next, the third: that one goes, and the index
    // steps back.
    EXPECT_EQ(doc.currentReferencePoint, 2);
    ASSERT_TRUE(view.Handle(33248));
    EXPECT_EQ(doc.referencePoints, (PointList{corners[0], corners[1]}));
    EXPECT_EQ(doc.currentReferencePoint, 1);
    // The index steps back with each removal: from 1 to 0, and from 0 to -1 when the list is
    // empty.
    ASSERT_TRUE(view.Handle(33248));
    ASSERT_TRUE(view.Handle(33248));
    EXPECT_EQ(doc.referencePoints, PointList{});
    EXPECT_EQ(doc.currentReferencePoint, -1);
    EXPECT_FALSE(Enabled(33213));
}

TEST_F(AlignmentCommands, RemovingTheFirstPointLeavesNothingToGoToUntilOneIsAdded)
{
    ASSERT_TRUE(view.Handle(33212));
    doc.ChangeSelectionPosition(&view, 5000, 5000, false);
    ASSERT_TRUE(view.Handle(33212));
    ASSERT_EQ(doc.currentReferencePoint, 0);

    ASSERT_TRUE(view.Handle(33248));
    EXPECT_EQ(doc.referencePoints, (PointList{{5000, 5000}}));
    // Stepping back from 0 gives -1 although a point is left, so there is no current point until
    // the index is set again.
    EXPECT_EQ(doc.currentReferencePoint, -1);

    const int32_t levelBefore = doc.docUndoLevel;
    // The command still counts as handled, but it moves nothing and leaves no undo level.
    ASSERT_TRUE(view.Handle(33213));
    EXPECT_EQ(doc.docUndoLevel, levelBefore);
    EXPECT_EQ(BoxOf(first).left, 5000);

    // With the index at -1 the last point goes and the index follows the list's end.
    ASSERT_TRUE(view.Handle(33212));
    ASSERT_TRUE(view.Handle(33212));
    // Set by hand to reach this state with three points in the list. The third is removed, and the
    // index becomes 1, the last of the remaining two.
    doc.currentReferencePoint = -1;
    ASSERT_TRUE(view.Handle(33248));
    EXPECT_EQ(doc.referencePoints.size(), 2u);
    EXPECT_EQ(doc.currentReferencePoint, 1);
}

TEST_F(AlignmentCommands, DrawingOrderToggleAndSelectionSteps)
{
    ASSERT_TRUE(view.Handle(33215));
    EXPECT_TRUE(view.showObjectOrder);
    ASSERT_TRUE(view.Handle(33215));
    EXPECT_FALSE(view.showObjectOrder);

    // With the first of two squares selected, 33197 steps to the next one and drops the old
    // selection, and 33198 steps back.
    SelectFirst();
    ASSERT_TRUE(view.Handle(33197));
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    ASSERT_TRUE(view.Handle(33198));
    EXPECT_TRUE(first->IsSelected());

    EXPECT_FALSE(Enabled(33211));
}

TEST_F(AlignmentCommands, OutlineCommandFirstSelectsTheTextBeingTyped)
{
    doc.DeselectAllElements();
    auto line = std::make_unique<ETextLine>();
    line->SetText("Abc", 0.1, 1000, 5000, nullptr, nullptr, "Arial", 1, {}, 0);
    // Marks the line as being typed without selecting it, which is the state the command has to
    // deal with.
    line->m_textEditFlag = 1;
    ETextLine* typed = Add(std::move(line));
    doc.RecomputeSelectionKinds(doc.elements);

    ASSERT_TRUE(view.Handle(33202));
    // The command is checked for the selection it makes, which the document's own summary must
    // reflect as well.
    EXPECT_TRUE(typed->IsSelected());
    EXPECT_TRUE(doc.HasSelectedTextLine());
}

} // namespace
