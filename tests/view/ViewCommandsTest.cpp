// The view's command table: every command of the table has a handler in the view; each is
// enabled and checked as its rule says, on a document with and without a selection; tool
// commands select their tool or show its toolbar; the toggles flip their flags.

#include "app/CommandTable.h"
#include "elements/EPath.h"
#include "geometry/Units.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"
#include "tools/CMoveAbsolu.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/STool.h"
#include "tools/SToolCopyRotate.h"
#include "tools/SToolSel.h"
#include "tools/SToolShapes.h"
#include "tools/STransformDlg.h"
#include "tools/ToolList.h"
#include "view/TwoRectangles.h"
#include "view/ViewCommandTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Sends numbered commands to a view over two rectangles and checks what each one changes: the
// current tool, a display flag, a setting, or the elements and their undo level. Handle runs a
// command and State asks whether it is enabled and ticked. Tools and settings are shared by the
// whole program, so the fixture saves or resets those its tests change. Prompts are answered by a
// modal runner that must be installed before the command runs. Other tests call the view's drawing
// and panel entry points directly, or walk the program's menus.
class ViewCommands : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        savedTool_ = CurrentToolId;
        savedWire_ = CurrentSettings().WireFrameMode;
    }
    void TearDown() override
    {
        CurrentToolId = savedTool_;
        EditSettings().WireFrameMode = savedWire_;
        // A runner may hold pointers to a test's local vectors, so it must not stay installed
        // after the test has returned.
        plat::ui::Dialog::SetModalRunner(nullptr);
        ToolList::FindAs<SToolCopyRotate>(43)->PreviewShown = 0;
        ToolList::FindAs<SToolSel>(SelectionToolId)->SetSelectByColor(false);
        // The tools live in a list shared by all tests, so their counts would carry over: the star
        // and polygon test, for one, ends with the polygon at 7 sides.
        ToolList::FindAs<SToolPol>(10)->SideCount = 3;
        ToolList::FindAs<SToolSta>(11)->VertexCount = 10;
        // The view writes its display switches to the profile when it ends; later views read
        // them back.
        view.showCoords = view.showPage = true;
        view.showGrid = view.showConstruction = view.showPrintPage = false;
        TwoRectangles::TearDown();
    }

    // The one-number prompt answers with the text typed, or closes with "Annuler".
    void AnswerNumber(std::string typed, bool accept = true, std::vector<std::string>* captions = nullptr,
                      std::vector<std::string>* offered = nullptr)
    {
        // Everything is captured by value, the two vector pointers included, so the runner can
        // answer repeated prompts after this method has returned. The vectors themselves must live
        // as long as the runner can be called.
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<SDlgGetReal>([=](SDlgGetReal& d) {
            d.OnInitDialog();
            if (captions)
                captions->push_back(d.Caption());
            // Read after OnInitDialog has filled the field and before the typed text replaces it,
            // so this is the value the prompt offers.
            if (offered)
                offered->push_back(d.GetDlgItemText(SDlgGetReal::IDC_VALUE));
            d.SetDlgItemText(SDlgGetReal::IDC_VALUE, typed);
            if (!accept) {
                // The typed text is already in the field at this point, so a cancelled prompt also
                // shows that the text is dropped.
                d.OnCancel();
                return plat::ui::Dialog::IDCANCEL;
            }
            d.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
    }

    int32_t savedTool_ = 1;
    // As a member it is built before SetUp and destroyed after TearDown, so it spans every
    // settings change a test makes.
    ScopedSettings settings_;
    bool savedWire_ = false;
};

TEST_F(ViewCommands, EveryCommandOfTheTableHasAHandlerInTheViewAndOneRowInTheProgramTable)
{
    std::set<int> ids;
    for (const auto& info : ViewCommandInfos()) {
        // Inserting into a set reports false for an id that is already there, which finds
        // duplicates in the same pass.
        EXPECT_TRUE(ids.insert(info.id).second) << "twice in the view's table: " << info.id;
        EXPECT_TRUE(view.HasHandler(info.id)) << "no handler: " << info.id;
        EXPECT_FALSE(info.label.empty()) << info.id;
    }
    // A floor on the size, because the loop above would pass without checking anything if the
    // table came back empty.
    EXPECT_GE(ids.size(), 180u);
    std::set<int> program;
    std::set<std::string> accelerators;
    for (const auto& info : ProgramCommands()) {
        EXPECT_TRUE(program.insert(info.id).second) << "twice in the program's table: " << info.id;
        // Commands without a key share the empty string and would otherwise count as clashing with
        // each other.
        if (!info.accelerator.empty()) {
            EXPECT_TRUE(accelerators.insert(info.accelerator).second)
                << "key used twice: " << info.accelerator;
        }
    }
    // One direction only: the program's table may hold commands the view does not have.
    for (int id : ids)
        EXPECT_TRUE(program.count(id)) << id;
}

// What one command must report in two passes, before and after the first rectangle is selected.
// There is one value for the tick because the selection must not affect it.
struct Expected {
    int id;
    bool enabledWithout;
    bool enabledWith;
    int checked; // with the selection tool current
};

TEST_F(ViewCommands, EnabledAndCheckedStatesFollowTheSelection)
{
    const Expected table[] = {
        // absent commands stay greyed
        {2900, false, false, 0},
        {33039, false, false, 0},
        {33235, false, false, 0},
        {33387, false, false, 0},
        // the distortion answers an empty selection with its own message
        {33097, true, true, 0},
        {33423, true, true, 0},
        // no action, enabled
        {33310, true, true, 0},
        {4852, true, true, 0},
        // selection rules
        {33013, false, true, 0},
        {33041, false, true, 0},
        {33281, true, true, 0},
        {33014, false, true, 0},
        {33091, false, true, 0},
        {33105, false, true, 0},
        {33106, false, true, 0},
        {33157, false, true, 0},
        {33163, false, true, 0},
        {33166, false, true, 0},
        {33307, false, true, 0},
        {33328, false, true, 0},
        {33236, false, true, 0},
        {57634, false, true, 0},
        {57635, false, true, 0},
        {33146, false, true, 0},
        {33108, false, true, 0},
        {33118, false, true, 0},
        {33223, false, true, 0},
        // kind rules: the selected rectangle is a path, not a group or a circle
        {33149, false, true, 0},
        {33155, false, true, 0},
        {33154, false, true, 0},
        {33145, false, false, 0},
        {33304, false, false, 0},
        // the document has elements
        {33090, true, true, 0},
        {33027, true, true, 0},
        {33112, true, true, 0},
        // always enabled
        {33092, true, true, 0},
        {33343, true, true, 0},
        {33152, true, true, 0},
        {33113, true, true, 0},
        {33032, true, true, 0},
        {33167, true, true, 0},
        {33369, true, true, 0},
        {33354, true, true, 0},
        {33362, true, true, 0},
        {33102, true, true, 0},
        {33148, true, true, 0},
        {33125, true, true, 0},
        {33217, true, true, 0},
        {33218, true, true, 0},
        // nothing locked
        {33342, false, false, 0},
        // tool commands: ticked while their tool is current
        {33089, true, true, 1},
        {33058, true, true, 0},
        {33093, true, true, 0},
    };
    // The tick column depends on this: 33089 is ticked while the selection tool is current, and
    // the other tool commands are not. The first pass also relies on the base fixture leaving
    // nothing selected.
    CurrentToolId = SelectionToolId;
    for (const Expected& row : table) {
        const plat::ui::CommandUI ui = State(row.id);
        EXPECT_EQ(ui.enabled, row.enabledWithout) << "without selection: " << row.id;
        EXPECT_EQ(ui.checked, row.checked) << "without selection: " << row.id;
    }
    SelectFirst();
    for (const Expected& row : table) {
        const plat::ui::CommandUI ui = State(row.id);
        EXPECT_EQ(ui.enabled, row.enabledWith) << "with selection: " << row.id;
        EXPECT_EQ(ui.checked, row.checked) << "with selection: " << row.id;
    }
}

TEST_F(ViewCommands, AnEmptyDocumentDisablesExportAndZoomButNotZoomWithPage)
{
    SDoc empty;
    // Declared after its document, so it is destroyed first, while the document it points to still
    // exists.
    SView emptyView(&empty);
    for (const auto& [id, enabled] : std::vector<std::pair<int, bool>>{
             {33027, false}, {33112, false}, {33114, false}, {33090, false}, {33113, true}}) {
        // State asks the fixture's own view, so the query for this second view is built by hand.
        plat::ui::CommandUI ui;
        ui.id = id;
        emptyView.Update(ui);
        EXPECT_EQ(ui.enabled, enabled) << id;
    }
}

TEST_F(ViewCommands, ToolCommandsSelectTheirToolAndTickIt)
{
    // Pairs of command and tool number. The numbers follow no formula, and tool 0 appears twice,
    // for 33066 and 33071, so both of those are ticked while it is current.
    const std::pair<int, int32_t> tools[] = {{33058, 9},  {33061, 7},  {33062, 8},  {33063, 4},  {33064, 27},
                                             {33065, 30}, {33066, 0},  {33067, 19}, {33068, 5},  {33069, 28},
                                             {33070, 31}, {33071, 0},  {33072, 6},  {33073, 29}, {33074, 15},
                                             {33075, 16}, {33077, 3},  {33094, 13}, {33109, 2},  {33110, 12},
                                             {33153, 17}, {33093, 14}, {33059, 11}, {33060, 10}};
    for (const auto& [id, tool] : tools) {
        // No row expects tool 1, so a command that does nothing fails here instead of passing on
        // the tool the previous row left.
        CurrentToolId = 1;
        view.Handle(id);
        EXPECT_EQ(CurrentToolId, tool) << id;
        EXPECT_EQ(State(id).checked, 1) << id;
    }
}

TEST_F(ViewCommands, ToolCommandsGoThroughTheToolFramework)
{
    CurrentToolId = 1;
    // Cleared so that a menu left by an earlier tool cannot pass for the one this command sets.
    view.contextMenuId = 0;
    view.Handle(33062);
    EXPECT_EQ(CurrentToolId, 8);
    // The framework gives the view the tool's context menu.
    EXPECT_EQ(view.contextMenuId, ToolContextMenu(8));
}

TEST_F(ViewCommands, SelectionTwiceSwitchesSelectByColourOff)
{
    auto* selection = ToolList::FindAs<SToolSel>(SelectionToolId);
    // Starts from another tool with selection by colour on: a single command must both change the
    // tool and switch the mode off.
    CurrentToolId = 4;
    selection->SetSelectByColor(true);
    view.Handle(33089);
    EXPECT_EQ(CurrentToolId, 1);
    EXPECT_FALSE(selection->SelectByColour);
    selection->SetSelectByColor(true);
    // The selection tool is already current here, yet its command is not ticked while selection by
    // colour is on; running it again ends the mode and brings the tick back.
    EXPECT_EQ(State(33089).checked, 0);
    view.Handle(33089);
    EXPECT_FALSE(selection->SelectByColour);
    EXPECT_EQ(State(33089).checked, 1);
}

TEST_F(ViewCommands, StarAndPolygonCountsFollowTheAnswer)
{
    auto* star = ToolList::FindAs<SToolSta>(11);
    auto* polygon = ToolList::FindAs<SToolPol>(10);
    struct Case {
        int id;
        const char* typed;
        bool accept;
        int32_t expected;
    };
    // Answers are cut to whole numbers and raised to a minimum. A star has two vertices per point,
    // so 5.7 becomes 5 points and 10 vertices, and 3 is raised to 8 vertices. A polygon takes the
    // number as it is: 7.9 gives 7 and 2 is raised to 3. The cancelled row relies on the row
    // before it having left 10.
    const Case cases[] = {
        {33059, "3", true, 8}, {33059, "5.7", true, 10}, {33059, "9", false, 10}, // Annuler keeps it
        {33060, "2", true, 3}, {33060, "7.9", true, 7},
    };
    for (const Case& c : cases) {
        AnswerNumber(c.typed, c.accept);
        view.Handle(c.id);
        EXPECT_EQ(c.id == 33059 ? star->VertexCount : polygon->SideCount, c.expected)
            << c.id << " " << c.typed;
        // Holds for the cancelled prompt too: refusing the number keeps the old count but still
        // selects the tool.
        EXPECT_EQ(CurrentToolId, c.id == 33059 ? 11 : 10);
    }
}

TEST_F(ViewCommands, CircularCopyPlacesItsCentreFourInchesLeftOfTheSelection)
{
    SelectFirst();
    view.Handle(33236);
    EXPECT_EQ(CurrentToolId, 43);
    const auto* copies = ToolList::FindAs<SToolCopyRotate>(43);
    // The copies turn from the rectangle's lower-left corner. An inch is 10000 units, so the
    // centre lies at 1000 - 40000 = -39000 on the same height, and the radius is the full 40000.
    EXPECT_EQ(copies->RadiusPoint, (IPoint{1000, 1000}));
    EXPECT_EQ(copies->Centre, (IPoint{1000 - 40000, 1000}));
    EXPECT_DOUBLE_EQ(copies->Radius, 40000.0);
    // The arc cosine of -1 is pi, so the angle is 45 degrees, and the step starts out equal to it.
    EXPECT_DOUBLE_EQ(copies->Angle, std::acos(-1.0) / 4);
    EXPECT_DOUBLE_EQ(copies->Step, copies->Angle);
    EXPECT_EQ(copies->PreviewShown, 1);
    CurrentToolId = 1;
    // Called for its side effect, not its answer: with another tool current, the command's update
    // clears the preview flag.
    State(33236); // the next menu update takes the construction off
    EXPECT_EQ(copies->PreviewShown, 0);
}

TEST_F(ViewCommands, TogglesFlipTheirFlagAndTickIt)
{
    const std::pair<int, bool SView::*> toggles[] = {
        {33049, &SView::showSizeReadout},  {33051, &SView::showCoords},
        {33052, &SView::showPage},         {33053, &SView::showConstruction},
        {33150, &SView::showOpenPaths},    {33151, &SView::showPathDirections},
        {33340, &SView::showConstruction},
    };
    for (const auto& [id, flag] : toggles) {
        // Read anew for each row, because 33053 and 33340 flip the same flag and the second finds
        // it as the first left it.
        const bool before = view.*flag;
        view.Handle(id);
        EXPECT_NE(view.*flag, before) << id;
        EXPECT_EQ(State(id).checked, view.*flag ? 1 : 0) << id;
    }
    // Wire frame is kept in the settings and not in the view, so it cannot be reached through the
    // member pointers above.
    const bool wire = CurrentSettings().WireFrameMode;
    view.Handle(33057);
    EXPECT_NE(CurrentSettings().WireFrameMode, wire);
    EXPECT_EQ(State(33057).checked, CurrentSettings().WireFrameMode ? 1 : 0);
}

TEST_F(ViewCommands, TheGridKeepsAFractionalSpacing)
{
    view.showGrid = false;
    EditSettings().gridStep = 1.0;
    std::vector<std::string> captions, offered;
    // The runner stays installed for the second command as well, so an unwanted prompt would show
    // up as a second entry in offered.
    AnswerNumber("0.5", true, &captions, &offered);
    view.Handle(33054);
    EXPECT_TRUE(view.showGrid);
    EXPECT_DOUBLE_EQ(CurrentSettings().gridStep, 0.5); // half an inch is a grid, not none
    EXPECT_EQ(captions, std::vector<std::string>{"Dimension de la grille."});
    ASSERT_EQ(offered.size(), 1u);
    // Compared as a number, so the test does not depend on how the prompt formats its text.
    EXPECT_DOUBLE_EQ(std::stod(offered.front()), 1.0);
    view.Handle(33054); // switching it off asks nothing
    EXPECT_FALSE(view.showGrid);
    EXPECT_EQ(offered.size(), 1u);
}

TEST_F(ViewCommands, LockAndUnlock)
{
    SelectFirst();
    view.Handle(33341);
    // Unlock is enabled only while something is locked, so its state shows that the lock took
    // effect and, further down, that it was released.
    EXPECT_TRUE(State(33342).enabled);
    view.Handle(33342);
    EXPECT_FALSE(State(33342).enabled);
}

TEST_F(ViewCommands, InverseSelectionLeavesDeletedElementsAlone)
{
    auto* deleted = Add(MakeRect(5000, 5000, 6000, 6000), true);
    // A deleted element stays in the document's list, so an inversion that simply walked the list
    // would select it.
    deleted->m_deleted = 1;
    SelectFirst();
    view.Handle(33407);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(doc.elements.back()->m_deleted);
    EXPECT_FALSE(deleted->IsSelected());
    // Inverting the selection also leaves the selection tool current.
    EXPECT_EQ(CurrentToolId, 1);
}

TEST_F(ViewCommands, DuplicateAddsTheCopiesAsOneUndoLevel)
{
    SelectFirst();
    const int32_t level = doc.docUndoLevel;
    // Taken before the command, because the original is moved further down and could no longer
    // tell where it stood.
    const IRect where = first->GetBoundRect(false);
    view.Handle(33307);
    EXPECT_EQ(doc.elements.size(), 3u);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());

    // Moving the selection afterwards leaves the copy where the selection was.
    doc.MoveSelection(0, 0, 5000, 0, false);
    // Exactly one element must remain at the old place: 0 would mean the copy moved along with the
    // original, and 2 that the move did nothing.
    int atOldPlace = 0;
    for (const auto& element : doc.elements)
        atOldPlace += element->GetBoundRect(false) == where ? 1 : 0;
    EXPECT_EQ(atOldPlace, 1);
    EXPECT_NE(first->GetBoundRect(false), where);
}

} // namespace

namespace {

TEST_F(ViewCommands, FarRectanglesDrawOnlyTheVisiblePiecesOfTheirOutline)
{
    view.SetClientSize(100, 100);
    plat::gdi::RecordingDC dc(100, 100);
    // The whole rectangle fits the 100 by 100 window, so it goes out as one call and not as
    // separate edges.
    view.DrawPathDirectionMarks(dc, 10, 10, 50, 60);
    EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 1u);
    EXPECT_TRUE(dc.CallsNamed("LineTo").empty());
    dc.Clear();
    // Left and top edges cross the window; the right edge lies 40000 pixels away.
    view.DrawPathDirectionMarks(dc, 10, 10, 40000, 60);
    EXPECT_TRUE(dc.CallsNamed("Rectangle").empty());
    // Left, top and bottom: the bottom edge at 60 crosses the window as well, and only the right
    // edge is left out.
    EXPECT_EQ(dc.CallsNamed("LineTo").size(), 3u);
}

// The page is painted through the same clipped rectangle: one filled rectangle in the page
// colour while its corners are within the device's range; zoomed in so far that they are not,
// the part of the page in the window is filled and only the visible piece of its outline drawn.
TEST_F(ViewCommands, ThePagePaintsAsAClippedRectangleWhenZoomedInPastTheDevicesRange)
{
    view.SetClientSize(100, 100);
    view.showPage = true;
    doc.pageWidth = 64000;
    doc.pageHeight = 48000;
    doc.pageColour = 0x00FFFF;
    // The scale is document units per pixel and a column is (x - origin) / scale: the page's left
    // edge falls on (0 + 1000) / 1000 = 1 and its right edge on 65, inside the window.
    view.scaleX = view.scaleY = 1000.0;
    view.originX = view.originY = -1000;
    {
        plat::gdi::RecordingDC dc(100, 100);
        view.DrawPage(dc);
        const auto rectangles = dc.CallsNamed("Rectangle");
        ASSERT_EQ(rectangles.size(), 1u);
        // Document y grows upward, so the corner at the top of the screen is the one at the full
        // page height.
        const IPoint topLeft = view.DocToClient({0, doc.pageHeight});
        const IPoint bottomRight = view.DocToClient({doc.pageWidth, 0});
        EXPECT_EQ(rectangles[0].arguments, std::to_string(topLeft.x) + "," + std::to_string(topLeft.y) + "," +
                                               std::to_string(bottomRight.x) + "," +
                                               std::to_string(bottomRight.y));
    }
    // A tenth of a unit a pixel: the page's left edge on column 10, the rest far away.
    view.scaleX = view.scaleY = 0.1;
    view.originX = -1;
    // Ten units of height fill the window at this scale, and around 1000 they lie well inside the
    // page's 0 to 48000, so neither horizontal edge can show. The right edge falls on column
    // 640010.
    view.originY = 1000;
    // The pixels sampled below at columns 5, 10 and 50 mean left of, on and inside the page only
    // if this holds.
    ASSERT_EQ(view.DocToClientX(0), 10);
    {
        plat::gdi::RecordingDC dc(100, 100);
        view.DrawPage(dc);
        EXPECT_TRUE(dc.CallsNamed("Rectangle").empty());
        ASSERT_EQ(dc.CallsNamed("FillRect").size(), 1u);
        EXPECT_EQ(dc.CallsNamed("LineTo").size(), 1u) << "the left edge alone shows";
    }
    auto raster = plat::gdi::DC::CreateRaster(100, 100, plat::gdi::MakeColor(128, 128, 128));
    view.DrawPage(*raster);
    const QImage painted = plat::gdi::ImageOf(*raster)->copy();
    // Drawing colours are 0x00BBGGRR and Qt pixels 0xAARRGGBB, so the page's 0x00FFFF reads back
    // as 0xFFFF00 once the mask has removed the alpha.
    EXPECT_EQ(painted.pixel(50, 50) & 0xFFFFFF, 0xFFFF00u) << "the page colour fills the window";
    EXPECT_EQ(painted.pixel(10, 50) & 0xFFFFFF, 0x000000u) << "the outline on the page's left edge";
    EXPECT_EQ(painted.pixel(5, 50) & 0xFFFFFF, 0x808080u) << "left of the page";
}

TEST_F(ViewCommands, PanelEntryPoints)
{
    view.PrintDirect(true);
    EXPECT_FALSE(view.printDirect);
    SElem* last = doc.elements.back().get();
    // Selected beforehand, so that the test can see the drop clear the selection as well as mark
    // the element. The element stays in the list, which keeps last valid.
    last->Select(true);
    view.DropLastElement();
    EXPECT_EQ(last->m_deleted, 1);
    EXPECT_FALSE(last->IsSelected());
}

TEST_F(ViewCommands, NextOpenPointWalksTheOpenPathsAndSaysWhenThereIsNone)
{
    plat::ui::ScriptedResponder responder;
    view.Handle(33354); // two closed rectangles: no open point
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0], "Aucun point ouvert");

    Add(std::make_unique<EPath>(20000, 20000, 30000, 25000), true);
    Add(std::make_unique<EPath>(50000, 10000, 60000, 15000), true);
    // In the order the paths were added, since each command goes on from the open point shown by
    // the one before.
    const IPoint starts[] = {{20000, 20000}, {50000, 10000}};
    for (const IPoint& start : starts) {
        view.Handle(33354);
        // The view shows the inch square from the start point, with the mark on it.
        const IRect shown = view.ClientRectToDoc(view.GetClientRect());
        EXPECT_LE(std::min(shown.left, shown.right), start.x);
        EXPECT_GE(std::max(shown.left, shown.right), start.x + 10000);
        // The mark is in client pixels, so it is compared through the view's mapping as it stands
        // after the command has moved the view.
        EXPECT_EQ(view.markerPoint, (IPoint{view.DocToClientX(start.x), view.DocToClientY(start.y)}));
    }
    // Still the one message from the start: finding an open point says nothing.
    EXPECT_EQ(responder.Texts().size(), 1u);
}

TEST_F(ViewCommands, DiamondsReplaceTheSelectionAndTakeTheirSizesInTheDisplayUnit)
{
    const ScopedGeometrySettings geometry;
    EditGeometrySettings().MeasureUnit = 1; // inches
    SelectFirst();
    // Half-diagonals of half an inch and a quarter, 0.75 inch apart: three full diamonds, two in
    // the offset row and three more.
    view.AddDiamonds(3, 2, 0.5, 0.25, 0.75);
    EXPECT_FALSE(first->IsSelected());
    // Fatal on a mismatch, since the iterators below step past the two rectangles to the first and
    // second diamonds and need them to exist.
    ASSERT_EQ(doc.elements.size(), 2u + 8u);
    SElem& firstAdded = **std::next(doc.elements.begin(), 2);
    const IRect firstDiamond = firstAdded.GetBoundRect(false);
    const IRect secondDiamond = (*std::next(doc.elements.begin(), 3))->GetBoundRect(false);
    EXPECT_TRUE(firstAdded.IsSelected());
    // Half an inch is 5000 units on each side of the middle, so 10000 across.
    EXPECT_EQ(firstDiamond.right - firstDiamond.left, 10000);
    // Each diamond is twice its half-width wide, and the gap between two is 7500 units.
    EXPECT_EQ(std::min(secondDiamond.left, secondDiamond.right) -
                  std::max(firstDiamond.left, firstDiamond.right),
              7500);
}

TEST_F(ViewCommands, AClickAtAClientPointReachesTheCurrentTool)
{
    struct Counter : STool {
        // Constructing the tool is enough to register it under its number; SetCurrentTool is given
        // nothing but that number.
        Counter() : STool(902) {}
        void OnLButtonDown(SView*, plat::gdi::DC*, uint32_t flags, int32_t x, int32_t y) override
        {
            pressed = {x, y};
            buttons = flags;
        }
        IPoint pressed{};
        uint32_t buttons = 0;
    };
    Counter tool;
    SetCurrentTool(&view, nullptr, 902, false);
    view.ClickAt(40, 30);
    // The tool is a local, so another one must be made current before it goes out of scope.
    SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
    EXPECT_EQ(tool.pressed, (IPoint{40, 30}));
    EXPECT_EQ(tool.buttons, MouseFlag::LButton);
}

} // namespace

namespace {

// Gathers the command ids of a menu tree, going down into popups at any depth. Entries with id 0
// carry no command and are skipped, and an id found in several places is kept once.
void CollectIds(const std::vector<plat::ui::MenuItem>& items, std::set<int>& ids)
{
    for (const auto& item : items) {
        if (item.IsPopup())
            CollectIds(item.items, ids);
        else if (item.id != 0)
            ids.insert(item.id);
    }
}

// Looks at one level only and compares the whole title, ampersand included. The result points into
// the given vector, so that vector must outlive it; null means no popup has that title.
const plat::ui::MenuItem* Popup(const std::vector<plat::ui::MenuItem>& items, const std::string& title)
{
    for (const auto& item : items)
        if (item.IsPopup() && item.text == title)
            return &item;
    return nullptr;
}

TEST(ViewMenus, TheMainMenuShowsEveryViewCommandThatHasAPlaceOnce)
{
    const std::vector<plat::ui::MenuItem> menus = ProgramMenus();
    std::vector<std::string> titles;
    for (const auto& menu : menus)
        titles.push_back(menu.text);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"&Fichier", "&Édition", "&Affichage", "Dessiner", "Texte", "&Outils",
                                        "Chemin", "Bitmap", "Configuration", "Fe&nêtre", "&Aide"}));
    std::set<int> ids;
    CollectIds(menus, ids);
    // Every command the view gives a place must be found somewhere in the tree; the menus may hold
    // others besides.
    for (const ViewMenuPlace& place : ViewMenuPlaces())
        EXPECT_TRUE(ids.count(place.id)) << place.id;

    const plat::ui::MenuItem* file = Popup(menus, "&Fichier");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->items.back().id, 57665); // "Quitter" stays last
    const plat::ui::MenuItem* import = Popup(file->items, "Importer");
    ASSERT_NE(import, nullptr);
    std::set<int> imports;
    CollectIds(import->items, imports);
    EXPECT_EQ(imports, (std::set<int>{33032, 33033, 33034, 33035, 33036, 33037, 33038, 33039, 33230, 33403}));
    const plat::ui::MenuItem* zoom = Popup(Popup(menus, "&Outils")->items, "Zoom");
    ASSERT_NE(zoom, nullptr);
    std::set<int> zooms;
    CollectIds(zoom->items, zooms);
    EXPECT_EQ(zooms.size(), 6u); // the frame's five and "Zoom fenêtre", none twice
}

TEST_F(ViewCommands, MoveToATypedPointPlacesTheCornerOrTheCentreInOneUndoLevel)
{
    // The first rectangle spans 1000 to 2000 each way; the display unit is the inch. Both
    // commands take it to the typed point (0.5, 0.25), one after the other.
    const struct {
        int id;
        const char* offeredX;
        // The rows must run in this order, since the second starts where the first left the
        // rectangle. The corner command offers x = 1000, or 0.1 inch, and moves it to 5000 to
        // 6000; the centre command then offers 5500, or 0.55. Putting the centre on 5000 sets the
        // corner half a width lower, at 4500.
        IPoint corner; // where the first corner lands
    } cases[] = {{33042, "0.1", {5000, 2500}}, {33043, "0.55", {5000 - 500, 2500 - 500}}};
    for (const auto& c : cases) {
        SelectFirst();
        EXPECT_TRUE(State(c.id).enabled) << c.id;
        std::string offered;
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CMoveAbsolu>([&](CMoveAbsolu& d) {
            d.OnInitDialog();
            offered = d.GetDlgItemText(CMoveAbsolu::IDC_X);
            d.SetDlgItemText(CMoveAbsolu::IDC_X, "0.5");
            d.SetDlgItemText(CMoveAbsolu::IDC_Y, "0.25");
            d.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
        const int levels = doc.docUndoLevel;
        view.Handle(c.id);
        EXPECT_DOUBLE_EQ(std::stod(offered), std::stod(c.offeredX)) << c.id;
        const IRect bounds = first->GetBoundRect(false);
        EXPECT_EQ(bounds.left, c.corner.x) << c.id;
        // The lower edge may be in either field of the bounds, so the smaller value is taken.
        EXPECT_EQ(std::min(bounds.top, bounds.bottom), c.corner.y) << c.id;
        EXPECT_EQ(doc.docUndoLevel, levels + 1) << c.id;
    }
    // With the selection gone, these two commands and the other transform commands must all be
    // greyed.
    SelectFirst(false);
    for (int id : {33042, 33043, 33044, 33045, 33103, 33104, 33107})
        EXPECT_FALSE(State(id).enabled) << id;
}

TEST_F(ViewCommands, TransformCommandsOpenOnePanelAndFocusTheirField)
{
    SelectFirst();
    view.Handle(33045);
    ASSERT_NE(TransformPanel, nullptr);
    // The panel stays open after the command returns, so its address is kept to show that the
    // second command reuses it and only changes its kind.
    STransformDlg* panel = TransformPanel;
    EXPECT_EQ(panel->kind, 2);
    view.Handle(33107);
    EXPECT_EQ(TransformPanel, panel);
    EXPECT_EQ(panel->kind, 7);
    // Nothing else closes the panel here; clearing the shared pointer lets a later command open a
    // new one instead of using a deleted one.
    delete TransformPanel;
    TransformPanel = nullptr;
}

} // namespace
