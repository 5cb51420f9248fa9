// The path operation window: picking operands in the drawing, the union, intersection,
// difference and shading they give, each in one undo level, and the window's own life.

#include "document/KindProbe.h"
#include "elements/RecordCodes.h"
#include "pathops/PathOpsSupport.h"
#include "support/LongRunClock.h"
#include "support/ShippedProgramFolder.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include "elements/ECircle.h"
#include "generated/CommandIds.h"
#include "geometry/Units.h"
#include "pathops/view/CShadowDlg.h"
#include "pathops/view/CSoudureDlg.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <QCoreApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pathopstest::Area;
using pathopstest::Bounds;
using pathopstest::ExpectBoundsNear;
using pathopstest::LivePaths;

namespace {

// BooleanPanel is the one open window, shared through a global pointer. A test adds filled shapes,
// calls Open for a mode, then clicks on them with PickAt; the operation starts by itself once
// enough operands are picked, without a further button.
class BooleanWindow : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        EditGeometrySettings().MeasureUnit = 1;
    }
    void TearDown() override
    {
        // The window goes while the view it follows still exists. Some tests have deleted it
        // themselves, so this relies on BooleanPanel being null once the window is gone; deleting
        // null does nothing.
        delete BooleanPanel;
        plat::ui::Dialog::SetModalRunner({});
        ViewDocumentTest::TearDown();
    }

    // Corners are given with y running upwards. The solid brush suits the way the tests pick, with
    // clicks well inside the shape and not on its outline.
    EPath* AddFilledRect(int32_t left, int32_t bottom, int32_t right, int32_t top)
    {
        auto path = MakeRect(left, bottom, right, top);
        path->m_brush.style = plat::gdi::brush::Solid;
        return Add(std::move(path));
    }
    // Opens the window in the mode with picking on.
    CSoudureDlg& Open(int mode)
    {
        CSoudureDlg::OpenForCommand(&view, mode, nullptr);
        EXPECT_NE(BooleanPanel, nullptr);
        // The button is a toggle, so Open expects picking to be off; used on a window that is
        // already picking, it would turn it off and drop the picks.
        BooleanPanel->ClickButton(CSoudureDlg::IDC_SELECT_PATH);
        EXPECT_TRUE(BooleanPanel->Picking());
        return *BooleanPanel;
    }
    // A click on the document point, as the view hands it on after the current tool.
    void PickAt(int32_t x, int32_t y)
    {
        // PickPathAt takes client coordinates, as a mouse click brings them, so the document point
        // is converted through the view first.
        BooleanPanel->PickPathAt(view.DocToClientX(x), view.DocToClientY(y));
    }

    // As a member it is built before SetUp changes the unit and destroyed after TearDown, so it
    // spans the whole test.
    ScopedGeometrySettings unit_;
};

TEST_F(BooleanWindow, TwoPickedRectanglesGiveOnePathInOneUndoLevel)
{
    const struct {
        int mode;
        uint32_t label;
        // Only the difference leaves its second operand in the drawing; the other two modes delete
        // both.
        bool secondStays;
        IRect bounds;
        // The rectangles measure 4000 x 3000 and 3000 x 3000 and share 2000 x 2000 units, hence
        // 12e6, 9e6 and 4e6: the union has 17e6, the difference 8e6.
        double area;
    } cases[] = {
        {BooleanUnion, 2556, false, {1000, 1000, 6000, 5000}, 12e6 + 9e6 - 4e6},
        {BooleanIntersection, 2659, false, {3000, 2000, 5000, 4000}, 4e6},
        {BooleanDifference, 2807, true, {1000, 1000, 5000, 4000}, 12e6 - 4e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SDoc::FreeList(doc.elements);
        EPath* first = AddFilledRect(1000, 1000, 5000, 4000);
        EPath* second = AddFilledRect(3000, 2000, 6000, 5000);
        const int32_t level = doc.docUndoLevel;
        Open(c.mode);
        // This point lies in the first rectangle only, and (5500, 4500) in the second only, so the
        // picks do not depend on which one is on top. Their order matters for the difference,
        // which keeps the first less the second.
        PickAt(1500, 1500);
        EXPECT_EQ(BooleanPanel->PickedCount(), 1);
        PickAt(5500, 4500);

        EXPECT_EQ(doc.docUndoLevel, level + 1);
        EXPECT_EQ(doc.undoLabels.back(), c.label);
        EXPECT_EQ(first->m_deleted, 1);
        EXPECT_EQ(second->m_deleted, c.secondStays ? 0 : 1);
        // The result is appended to the list, while the operands stay in it marked as deleted.
        ASSERT_FALSE(doc.elements.back()->m_deleted);
        auto* result = dynamic_cast<EPath*>(doc.elements.back().get());
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->IsSelected());
        ExpectBoundsNear(Bounds(*result), c.bounds);
        EXPECT_NEAR(Area(*result), c.area, 1e4);
        EXPECT_EQ(LivePaths(doc).size(), c.secondStays ? 2u : 1u);
        EXPECT_FALSE(BooleanPanel->Picking());
        EXPECT_EQ(BooleanPanel->PickedCount(), 0);

        doc.Undo(&view, nullptr);
        // Undo brings back the very same elements, not copies: the pointers are compared.
        EXPECT_EQ(LivePaths(doc), (std::vector<EPath*>{first, second}));
        // An open window keeps its mode when another command comes, so it has to go before the
        // next case can open in its own mode.
        delete BooleanPanel;
    }
}

TEST_F(BooleanWindow, NoResultAddsNothingAndRecordsNothing)
{
    const struct {
        // In the first case both clicks land on the same rectangle, and the second one, far off at
        // 20000, is never touched. In the second case the operands have no point in common.
        const char* title;
        IRect secondRect;
        IPoint secondPick;
    } cases[] = {
        {"the same rectangle twice", {20000, 20000, 21000, 21000}, {1500, 1500}},
        {"an intersection of rectangles apart", {7000, 7000, 9000, 9000}, {8000, 8000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SDoc::FreeList(doc.elements);
        AddFilledRect(1000, 1000, 5000, 4000);
        // With y running upwards, the top field of the rectangle holds the smaller value and so
        // serves as the bottom edge.
        AddFilledRect(c.secondRect.left, c.secondRect.top, c.secondRect.right, c.secondRect.bottom);
        const int32_t level = doc.docUndoLevel;
        Open(BooleanIntersection);
        PickAt(1500, 1500);
        PickAt(c.secondPick.x, c.secondPick.y);
        EXPECT_EQ(doc.docUndoLevel, level);
        EXPECT_EQ(LivePaths(doc).size(), 2u);
        // The picks are dropped and picking ends even without a result, as after a successful
        // operation.
        EXPECT_FALSE(BooleanPanel->Picking());
        EXPECT_EQ(BooleanPanel->PickedCount(), 0);
        delete BooleanPanel;
    }
}

TEST_F(BooleanWindow, ATextLineWarnsAndTheCircleBeneathIsPicked)
{
    auto circle = std::make_unique<ECircle>(1000, 5000, 5000, 1000);
    circle->m_brush.style = plat::gdi::brush::Solid;
    ECircle* picked = Add(std::move(circle));
    // Added after the circle, so it lies on top: the click at (3000, 3000) meets the text line
    // first, brings the message, and still goes on to pick the circle.
    Add(std::make_unique<KindProbe>(KindProbe::TextLine, IRect{2000, 2000, 4000, 4000}));
    EPath* other = AddFilledRect(4000, 2500, 8000, 3500);
    plat::ui::ScriptedResponder responder;
    Open(BooleanUnion);
    PickAt(3000, 3000);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Convertir l'élément en chemin"});
    EXPECT_EQ(BooleanPanel->PickedCount(), 1);
    PickAt(7000, 3000);
    EXPECT_EQ(picked->m_deleted, 1);
    EXPECT_EQ(other->m_deleted, 1);
    ASSERT_EQ(LivePaths(doc).size(), 1u);
    // The circle gives the left, lower and upper sides and the rectangle the right one; 30 units
    // of margin are allowed here.
    ExpectBoundsNear(Bounds(*LivePaths(doc)[0]), {1000, 1000, 8000, 5000}, 30);
}

TEST_F(BooleanWindow, ChangingTheModeOrTheViewDropsThePicks)
{
    AddFilledRect(1000, 1000, 5000, 4000);
    CSoudureDlg& window = Open(BooleanUnion);
    PickAt(1500, 1500);
    ASSERT_EQ(window.PickedCount(), 1);
    auto* tree = window.Item<QTreeWidget>(CSoudureDlg::IDC_TREE);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->currentItem()->text(0).toStdString(), "Union");
    // Making the entry current is enough to change the mode; no button is pressed.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    EXPECT_EQ(window.Mode(), BooleanIntersection);
    EXPECT_EQ(window.PickedCount(), 0);

    PickAt(1500, 1500);
    ASSERT_EQ(window.PickedCount(), 1);
    {
        // The inner block ends the other view while the window still follows it. The view is
        // declared after its document and is therefore destroyed first.
        SDoc otherDoc;
        RecordingDrawingView otherView{&otherDoc};
        window.OnViewActivated(&otherView);
        EXPECT_EQ(window.PickedCount(), 0);
        EXPECT_EQ(window.View(), &otherView);
    }
    // The view it followed is gone: clicks pick nothing until another view takes the focus.
    EXPECT_EQ(window.View(), nullptr);
    PickAt(1500, 1500);
    EXPECT_EQ(window.PickedCount(), 0);
    window.OnViewActivated(&view);
    PickAt(1500, 1500);
    EXPECT_EQ(window.PickedCount(), 1);
}

TEST_F(BooleanWindow, ShadingSubtractsTheDisplacedCopyInTheShadowColour)
{
    EPath* source = AddFilledRect(1000, 1000, 5000, 5000);
    const int32_t level = doc.docUndoLevel;
    // Captured by reference below, so the same runner cancels the first time and accepts the
    // second. It leaves the dialog's fields alone, so the displacement and colour are the ones the
    // dialog starts with.
    int answer = CShadowDlg::IDCANCEL;
    plat::ui::Dialog::SetModalRunner(
        plat::ui::Dialog::RunnerFor<CShadowDlg>([&answer](CShadowDlg&) { return answer; }));
    Open(BooleanShading);
    // Shading needs a single operand: this one pick already opens the dialog.
    PickAt(1500, 1500);
    EXPECT_EQ(BooleanPanel->PickedCount(), 1) << "cancelled: the pick stays";
    EXPECT_EQ(doc.docUndoLevel, level);

    answer = CShadowDlg::IDOK;
    BooleanPanel->ClickButton(CSoudureDlg::IDC_SELECT_PATH); // off: drops the pick
    BooleanPanel->ClickButton(CSoudureDlg::IDC_SELECT_PATH);
    PickAt(1500, 1500);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.undoLabels.back(), 2628u);
    EXPECT_EQ(source->m_deleted, 0);
    const std::vector<EPath*> paths = LivePaths(doc);
    ASSERT_EQ(paths.size(), 2u);
    EPath& shade = *paths[1];
    // The copy is moved 2500 units right and up, and what remains of it is the part outside the
    // source. Losing its lower-left corner does not shrink its bounds.
    ExpectBoundsNear(Bounds(shade), {3500, 3500, 7500, 7500});
    // The overlap runs from 3500 to 5000 both ways, 1500 x 1500, which leaves 13.75e6 of the 16e6.
    EXPECT_NEAR(Area(shade), 16e6 - 1500.0 * 1500.0, 1e4);
    EXPECT_EQ(shade.GetPenColor(), 0x0000FFu);
}

TEST_F(BooleanWindow, ASecondCommandKeepsTheOpenWindowAndCloseRemovesIt)
{
    view.Handle(33161);
    CSoudureDlg* window = BooleanPanel;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode(), BooleanUnion);
    view.Handle(33160);
    EXPECT_EQ(BooleanPanel, window);
    EXPECT_EQ(window->Mode(), BooleanUnion);

    window->ClickButton(plat::ui::Dialog::IDCANCEL);
    EXPECT_EQ(window->Mode(), BooleanNone);
    // The mode is dropped at once, but the window is expected to be gone only after pending events
    // have run. The local pointer must not be used from here on.
    QCoreApplication::processEvents();
    EXPECT_EQ(BooleanPanel, nullptr);
}

// The window as the menu opens it, on a program folder filled as at first start.
class BooleanWindowRoad : public BooleanWindow {
protected:
    void SetUp() override
    {
        BooleanWindow::SetUp();
        // A fatal failure inside the helper would otherwise end only the helper; passed on, it
        // ends SetUp and the test body does not run.
        ASSERT_NO_FATAL_FAILURE(FillAsAtFirstStart(program));
    }
    TestFolder program{"calquerix-boolean-window"};
    ScopedProgramFolders folders_;
};

// An operation that runs long shows the program's progress window while the window stays
// painted; "Annuler" there adds nothing and records nothing, and the picks go. Run to its end,
// the result joins the drawing as before.
TEST_F(BooleanWindowRoad, ALongOperationShowsItsProgressAndAnnulerLeavesTheDrawingAsItWas)
{
    EPath* first = AddFilledRect(1000, 1000, 5000, 4000);
    EPath* second = AddFilledRect(3000, 2000, 6000, 5000);
    const int32_t level = doc.docUndoLevel;
    const bool modified = doc.IsModified();
    ASSERT_TRUE(view.RunCommand(cmd::Union));
    ASSERT_NE(BooleanPanel, nullptr);
    BooleanPanel->ClickButton(CSoudureDlg::IDC_SELECT_PATH);
    {
        longrun::LongRun run;
        // Makes the run press the cancel button of the progress window; the second run below
        // leaves this unset and goes to its end.
        run.cancelAt = 1;
        // The returned object is kept in a named variable so that it lives through both picks, and
        // it is destroyed before the run it came from.
        const auto clock = run.Install();
        PickAt(1500, 1500);
        PickAt(5500, 4500);
        EXPECT_TRUE(run.pressed);
    }
    EXPECT_FALSE(longrun::ShownProgressWindow());
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_EQ(LivePaths(doc), (std::vector<EPath*>{first, second}));
    EXPECT_EQ(doc.IsModified(), modified);
    EXPECT_EQ(BooleanPanel->PickedCount(), 0);

    // Picking is off again after the cancelled operation, so this click turns it on for the second
    // attempt.
    BooleanPanel->ClickButton(CSoudureDlg::IDC_SELECT_PATH);
    {
        longrun::LongRun run;
        const auto clock = run.Install();
        PickAt(1500, 1500);
        PickAt(5500, 4500);
        EXPECT_TRUE(run.windowSeen);
    }
    EXPECT_FALSE(longrun::ShownProgressWindow());
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    ASSERT_EQ(LivePaths(doc).size(), 1u);
    EXPECT_NEAR(Area(*LivePaths(doc).front()), 12e6 + 9e6 - 4e6, 1e4);
}

} // namespace
