// The gradient tool driven through the view by scripted clicks and drags, with the gradient
// editor answered by a runner that edits it as the user would.

#include "ToolTestSupport.h"

#include "dialogs/CColor.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/SGradient.h"
#include "platform/ui/Dialog.h"
#include "support/TestFolder.h"
#include "tools/SToolColGradient.h"
#include "tools/ToolList.h"

#include <QComboBox>

namespace {

// The tool asks for a gradient through the modal CColor editor whenever it has none. A scripted
// runner answers in the user's place and counts the runs, which lets the tests check when the
// editor opens as well as what it gives.
class GradientTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        tool = ToolList::FindAs<SToolColGradient>(SToolColGradient::Id);
        ASSERT_NE(tool, nullptr);
        // The tool must start without a gradient, since the first click opens the editor in that
        // case alone.
        tool->SetGradient(nullptr);
        AnswerEditor(true);
    }
    void TearDown() override
    {
        // The runner captures this fixture, so it has to go before the fixture does; a dialog run
        // later would otherwise call into a destroyed object.
        plat::ui::Dialog::SetModalRunner({});
        tool->SetGradient(nullptr);
        ToolFixture::TearDown();
    }
    // The editor answers OK with a two-stop blue to yellow gradient at `angle`, or Annuler.
    void AnswerEditor(bool ok, int32_t angle = 30)
    {
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CColor>([this, ok, angle](CColor& editor) {
                // Counted before the answer is chosen, so a cancelled run counts too.
                ++editorRuns;
                // The dialog is set up first and edited afterwards, so that its setup cannot
                // overwrite the stops given here.
                editor.OnInitDialog();
                if (!ok)
                    return plat::ui::Dialog::IDCANCEL;
                // Colours hold red in the low byte and blue in the high one, hence 0xFF0000 for
                // blue and 0x00FFFF for yellow.
                editor.stops = {{0, 0xFF0000, 0}, {100, 0x00FFFF, 0}};
                // The angle goes in as text and is read back by OnOK, so the editor's own
                // treatment of values such as 360 is part of the test.
                editor.SetDlgItemText(CColor::IDC_ANGLE, std::to_string(angle));
                editor.OnOK();
                return plat::ui::Dialog::IDOK;
            }));
    }
    // A closed rectangle filled with a solid brush, so that a click inside hits it.
    EPath* AddFilled(int32_t left, int32_t bottom, int32_t right, int32_t top, bool selected = false)
    {
        EPath* path = AddRectangle(left, bottom, right, top, selected);
        path->m_brush.style = plat::gdi::brush::Solid;
        return path;
    }
    // Recognises the scripted gradient by its two stops and the yellow second one. Angle and
    // rectangle are left out, so tests that care about them check them separately.
    static bool HasToolGradient(EPath* path)
    {
        return path->m_gradientFlag == 1 && path->m_gradient && path->m_gradient->stops.size() == 2 &&
               path->m_gradient->stops[1].color == 0x00FFFFu;
    }

    SToolColGradient* tool = nullptr;
    int editorRuns = 0;
};

TEST_F(GradientTool, ClickGivesTheTopmostShapeItsOwnCopyOverItsBounds)
{
    EPath* below = AddFilled(1000, 1000, 3000, 3000);
    EPath* above = AddFilled(2000, 2000, 4000, 4000);
    Choose(SToolColGradient::Id);
    // The point lies inside both squares; the one added later is on top and takes the gradient.
    Click(At({2500, 2500}));
    EXPECT_EQ(editorRuns, 1) << "the first click edits the gradient first";
    ASSERT_TRUE(HasToolGradient(above));
    EXPECT_FALSE(below->m_gradient);
    EXPECT_EQ(above->m_gradientRect, above->GetBoundRect(false));
    // With a shared object, a later edit in the tool would recolour shapes that were already
    // finished.
    EXPECT_NE(above->m_gradient.get(), tool->Gradient()) << "each shape holds a copy";
    EXPECT_EQ(above->m_gradient->angle, 30);

    doc.Undo(&view, nullptr);
    // The paths are fetched again after the undo and not read through the old pointers. The second
    // one stands in the place of the upper square.
    const auto live = Paths();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_FALSE(live[1]->m_gradient) << "one undo takes the gradient back";
}

TEST_F(GradientTool, ClicksThatChangeNothing)
{
    auto open = std::make_unique<EPath>(1000, 1000, 5000, 1000);
    open->Recalc(0);
    EPath* line = open.get();
    doc.AddElementNoUndo(std::move(open));
    EPath* square = AddFilled(6000, 1000, 8000, 3000);
    Choose(SToolColGradient::Id);

    // Empty paper, no selected shadow: no editor, no change.
    Click(At({20000, 20000}));
    EXPECT_EQ(editorRuns, 0);
    // An open path opens the editor when the tool has no gradient, and stays as it is.
    Click(At({3000, 1000}));
    // The editor answers OK here, so the tool now holds a gradient even though the open line took
    // none.
    EXPECT_EQ(editorRuns, 1);
    EXPECT_FALSE(line->m_gradient);
    EXPECT_EQ(doc.docUndoLevel, 0);
    // Annuler in the editor leaves the shape alone.
    tool->SetGradient(nullptr);
    AnswerEditor(false);
    Click(At({7000, 2000}));
    EXPECT_EQ(editorRuns, 2);
    EXPECT_FALSE(square->m_gradient);
    // A cancelled first edit leaves the tool empty, so the next click on a shape would ask again.
    EXPECT_EQ(tool->Gradient(), nullptr);
}

TEST_F(GradientTool, DragGivesTheShapesWhollyInsideInOneUndoLevel)
{
    EPath* shapes[] = {AddRectangle(1000, 1000, 2000, 2000), AddRectangle(3000, 1000, 4000, 2000),
                       AddRectangle(5000, 1000, 6000, 2000)};
    EPath* partly = AddRectangle(7000, 1000, 12000, 2000);
    EPath* locked = AddRectangle(1000, 3000, 2000, 4000);
    locked->SetLocked(true);
    Choose(SToolColGradient::Id);
    // The frame ends at x = 9000, which cuts the shape reaching to 12000. The locked shape lies
    // wholly inside, so its lock is the one thing that keeps it unchanged.
    Drag(At({500, 500}), At({9000, 5000}));
    for (EPath* shape : shapes)
        EXPECT_TRUE(HasToolGradient(shape));
    EXPECT_FALSE(partly->m_gradient) << "a shape partly covered is left alone";
    EXPECT_FALSE(locked->m_gradient) << "a locked shape is never changed";

    doc.Undo(&view, nullptr);
    for (EPath* path : Paths())
        EXPECT_FALSE(path->m_gradient) << "one undo takes all three back";
}

TEST_F(GradientTool, SelectionTakesOneUndoPerShapeAndAFullTurnIsZero)
{
    for (int32_t x : {1000, 3000, 5000})
        AddRectangle(x, 1000, x + 1000, 2000, true);
    AnswerEditor(true, 360);
    // Works on the selected shapes without a click. The editor opens once for all three, but each
    // shape gets an undo level of its own, unlike the drag, which takes one for the lot.
    tool->ApplyToSelection(&view);
    EXPECT_EQ(editorRuns, 1);
    ASSERT_NE(tool->Gradient(), nullptr);
    // A full turn of 360 is stored as 0, in the tool and in the copies alike.
    EXPECT_EQ(tool->Gradient()->angle, 0);
    for (EPath* path : Paths()) {
        EXPECT_TRUE(HasToolGradient(path));
        EXPECT_EQ(path->m_gradient->angle, 0);
    }
    // Each undo frees one more shape: 2, then 1, then 0 still carry the gradient.
    for (int undo = 1; undo <= 3; ++undo) {
        doc.Undo(&view, nullptr);
        int withGradient = 0;
        for (EPath* path : Paths())
            withGradient += path->m_gradient ? 1 : 0;
        EXPECT_EQ(withGradient, 3 - undo) << undo;
    }
}

TEST_F(GradientTool, GroupChildrenTakeCopiesLaidOverTheGroup)
{
    AddFilled(1000, 1000, 2000, 2000, true);
    AddFilled(3000, 3000, 4000, 4000, true);
    doc.GroupSelection(false, &view, 0);
    EPicture* group = nullptr;
    // Grouping makes the picture itself, so it has to be found among the live elements.
    for (SElem* element : Live())
        group = element->IsPicture() ? static_cast<EPicture*>(element) : group;
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), 2);
    Choose(SToolColGradient::Id);
    // The click hits the first child alone, yet both must change, because the group is treated as
    // one shape.
    Click(At({1500, 1500}));
    // The group spans 1000 to 4000 on both axes. Each child keeps this rectangle and not its own,
    // so the colours run on from one child to the next.
    const IRect bounds = group->GetBoundRect(false);
    for (int i = 0; i < 2; ++i) {
        auto* child = dynamic_cast<EPath*>(group->GetChild(i));
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(HasToolGradient(child)) << i;
        EXPECT_EQ(child->m_gradientRect, bounds) << i;
    }
}

TEST_F(GradientTool, GivenGradientSurvivesSavingAndOpeningTheDrawing)
{
    EPath* square = AddFilled(1000, 1000, 3000, 3000);
    Choose(SToolColGradient::Id);
    Click(At({2000, 2000}));
    ASSERT_TRUE(HasToolGradient(square));
    TestFolder folder("gradient-tool");
    const std::string path = (folder / "gradient.cqx").string();
    ASSERT_TRUE(doc.OnSaveDocument(path));

    // A second document reads the file while the first stays open, so the square can still be
    // compared with its copy at the end.
    SDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(reopened.elements.size(), 1u);
    auto* read = dynamic_cast<EPath*>(reopened.elements.front().get());
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(HasToolGradient(read));
    EXPECT_EQ(read->m_gradient->angle, 30);
    EXPECT_EQ(read->m_gradient->stops[0].color, 0xFF0000u);
    // The record keeps no rectangle: the shape read back spreads the gradient over its bounds,
    // the rectangle the tool gave it.
    EXPECT_EQ(read->m_useGradientRect, 0);
    EXPECT_EQ(read->GetBoundRect(false), square->m_gradientRect);
}

TEST_F(GradientTool, EditingKeepsTheGradientAfterOkAndAfterAnnuler)
{
    // The result is the dialog's answer: 1 for OK and 2 for Annuler.
    EXPECT_EQ(tool->EditGradient(&view), 1);
    ASSERT_NE(tool->Gradient(), nullptr);
    EXPECT_EQ(tool->Gradient()->stops.size(), 2u);
    AnswerEditor(false);
    // A cancel keeps the gradient from the earlier OK; it does not clear it, so the two stops and
    // the angle of 30 must still be there.
    EXPECT_EQ(tool->EditGradient(&view), 2);
    ASSERT_NE(tool->Gradient(), nullptr);
    EXPECT_EQ(tool->Gradient()->stops.size(), 2u);
    EXPECT_EQ(tool->Gradient()->angle, 30);
}

} // namespace
