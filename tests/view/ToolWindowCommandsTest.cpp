// The view's tool-window commands (palette panel, pen and brush window, text on a path), the
// size line of the status bar, the colours of the selection and the round-corners answer.

#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CSetupPenBrush.h"
#include "document/KindProbe.h"
#include "elements/CSuperPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "geometry/Units.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/settings/Profile.h"
#include "platform/ui/RectTracker.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"
#include "tools/CurrentTool.h"
#include "tools/SSelTracker.h"
#include "tools/STool.h"
#include "view/TwoRectangles.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::gdi::MakeColor;

// Runs the view's window commands and selection changes, then compares the windows, the stored
// profile values, the collected colours and the size text with expected results. Sizes are in
// document units, 10000 to the inch, and pass through the unit and precision settings before they
// appear in lastSizeText. Tests that select elements directly must recompute the selection kinds
// before asking the view for a result. The tool windows are globals, so the teardown destroys
// whatever a test left open.
class ToolWindows : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        // Unit 1 prints inches and three decimals are shown, which the expected texts below rely
        // on unless a case sets its own.
        EditGeometrySettings().MeasureUnit = 1;
        EditSettings().displayPrecision = 3;
    }
    void TearDown() override
    {
        // Some tests begin by asserting that these pointers are null, so no window may outlive its
        // test. Deleting a null pointer does nothing, which covers tests that opened none.
        delete ColorPanel;
        delete PenBrushWindow;
        TextOnCircleWindow.reset();
        // Two tests switch the read-out off, so it is turned on again here.
        view.showSizeReadout = true;
        TwoRectangles::TearDown();
    }
    int Checked(int id)
    {
        // Asks the way a menu does: the view is given an item with its number and fills in the
        // tick.
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui.checked;
    }
    // The default of -1 tells a key that was never written from a stored 0 or 1.
    static int Stored(const char* key) { return plat::Profile::Application().GetInt("Preference", key, -1); }
    // Lets the tool windows hear that they closed.
    static void Settle()
    {
        // Handling one event can post another, so several passes are made.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Both members are constructed before SetUp changes the settings and destroyed after TearDown
    // has run.
    ScopedGeometrySettings geometry_;
    ScopedSettings settings_;
};

TEST_F(ToolWindows, SizeLineReadsHeightWidthAndDepthInTheDisplayUnit)
{
    // The 20000 by 10000 shape is 2.000 by 1.000 inches, or 5.080 by 2.540 cm. With one decimal, a
    // width of 11250 - 5000 = 6250 units is 0.625 inch and reads 0.6. Depth appears when it is not
    // zero and is printed without conversion: 0.3 reads 0.30 in millimetres. With nothing selected
    // the text is fixed at 0.0, whatever the precision.
    const struct {
        const char* name;
        int unit;
        int32_t precision;
        IRect bounds; // (left, bottom, right, top); empty: nothing selected
        double depth;
        const char* expected;
    } cases[] = {
        {"nothing selected", 1, 3, {}, 0.0, "H:0.0   L:0.0 \""},
        {"2 x 1 inch", 1, 3, {0, 0, 20000, 10000}, 0.0, "H:1.000    L:2.000  \""},
        {"in centimetres", 0, 3, {0, 0, 20000, 10000}, 0.0, "H:2.540    L:5.080  cm"},
        {"one decimal", 1, 1, {5000, 5000, 11250, 9000}, 0.0, "H:0.4    L:0.6  \""},
        {"engraved", 5, 2, {0, 0, 10000, 10000}, 0.3, "H:25.40    L:25.40    Z:0.30  mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Marking everything deleted keeps the fixture's shapes and the probes of earlier cases
        // out of this case's measurement.
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        doc.DeselectAllElements();
        if (c.bounds != IRect{}) {
            auto probe = std::make_unique<KindProbe>(KindProbe::Path, c.bounds);
            probe->depth = c.depth;
            Add(std::move(probe))->Select(true);
        }
        // Comes after the probe is added and selected, as the status reads the selection of the
        // document.
        doc.RecomputeSelectionKinds(doc.elements);
        EditGeometrySettings().MeasureUnit = c.unit;
        EditSettings().displayPrecision = c.precision;

        view.UpdateSelectionStatus();
        EXPECT_EQ(view.lastSizeText, c.expected);
    }
}

// The tracker goes round the selection with its templates; the size line and the depth it
// shows leave a template out unless templates are being edited. When the size line is off the
// depth stays that of the whole selection, templates in.
TEST_F(ToolWindows, TrackerTakesTheTemplatesAndTheSizeLineLeavesThemOutUnlessTheyAreEdited)
{
    const struct {
        const char* name;
        int32_t templateEditing;
        bool readout;
        IRect tracker;
        const char* sizeLine;
        // The path measures 2000 by 1000 units, hence L 0.200 and H 0.100 with its depth of 0.25.
        // The template covers 30000 by 30000 and encloses the path, so counting it gives 3.000 by
        // 3.000 and a depth of 0.5. The tracker is the same in all three rows.
        double depth;
    } cases[] = {
        {"templates left out", 0, true, {0, 0, 30000, 30000}, "H:0.100    L:0.200    Z:0.250  \"", 0.25},
        {"templates edited", 1, true, {0, 0, 30000, 30000}, "H:3.000    L:3.000    Z:0.500  \"", 0.5},
        {"size line off", 0, false, {0, 0, 30000, 30000}, "", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        doc.DeselectAllElements();
        // The path lies wholly inside the template, so the tracker's rectangle can come from
        // nothing but the template's bounds.
        auto path = std::make_unique<KindProbe>(KindProbe::Path, IRect{10000, 10000, 12000, 11000});
        path->depth = 0.25;
        auto placeholder = std::make_unique<KindProbe>(KindProbe::Template, IRect{0, 0, 30000, 30000});
        placeholder->depth = 0.5;
        Add(std::move(path))->Select(true);
        Add(std::move(placeholder))->Select(true);
        // Deleted and unselected elements count for nothing.
        Add(std::make_unique<KindProbe>(KindProbe::Path, IRect{-50000, -50000, 0, 0}));
        Add(std::make_unique<KindProbe>(KindProbe::Path, IRect{40000, 40000, 90000, 90000}))->m_deleted = 1;
        doc.RecomputeSelectionKinds(doc.elements);
        EditSettings().TemplateEditMode = c.templateEditing;
        view.showSizeReadout = c.readout;
        // Emptied so that the row with the read-out off proves nothing was written, not that an
        // old text was kept.
        view.lastSizeText.clear();

        doc.RefreshSelection(&view);
        ASSERT_NE(doc.selTracker, nullptr);
        EXPECT_EQ(doc.selTracker->GetDocumentRect(), c.tracker);
        EXPECT_EQ(view.lastSizeText, c.sizeLine);
        EXPECT_EQ(doc.selectionDepth, c.depth);
        // The size line reads what the selection's bounds without templates give.
        if (c.readout) {
            // RefreshSelection has already written the text. Asking for the status directly must
            // give the same one, so the two routes cannot drift apart.
            const std::string shown = view.lastSizeText;
            view.UpdateSelectionStatus();
            EXPECT_EQ(view.lastSizeText, shown);
        }
    }
}

TEST_F(ToolWindows, SizeLineFollowsTheTrackerDuringADragAndStaysQuietWhenSwitchedOff)
{
    SelectFirst();
    doc.RefreshSelection(&view);
    ASSERT_NE(doc.selTracker, nullptr);
    // A cast to a reference throws if the document made another kind of tracker, which fails the
    // test at once.
    auto& tracker = dynamic_cast<SSelTracker&>(*doc.selTracker);
    tracker.SetView(&view);
    // The right edge dragged 100 pixels (1000 units) further: the square is 0.2 inch wide.
    const plat::Rect before = tracker.rect;
    plat::Rect proposed = before;
    // At 10 units to the pixel, 100 pixels add 1000 units to a width of 1000, giving 2000 units or
    // 0.200 inch. The height stays 0.100.
    proposed.right += 100;
    tracker.AdjustRect(5, proposed);
    tracker.rect = proposed;
    // The old rectangle is passed as the argument and the new one is read from the tracker, so
    // tracker.rect must be assigned first.
    tracker.OnChangedRect(before);
    EXPECT_EQ(view.lastSizeText, "H:0.100    L:0.200  \"");

    // Starting from an empty text, a status update that ignored the switch would leave something
    // here.
    view.lastSizeText.clear();
    view.showSizeReadout = false;
    view.UpdateSelectionStatus();
    EXPECT_EQ(view.lastSizeText, "");
}

TEST_F(ToolWindows, PalettePanelIsMadeOnceThenHiddenAndShownAgain)
{
    ASSERT_EQ(ColorPanel, nullptr);
    EXPECT_EQ(Checked(33176), 0);

    ASSERT_TRUE(view.Handle(33176));
    ASSERT_NE(ColorPanel, nullptr);
    // The pointer is kept to show that the later commands hide and show this same panel and do not
    // build another.
    CDlgColorSetting* panel = ColorPanel;
    ASSERT_TRUE(panel->HasWindow());
    EXPECT_TRUE(panel->Window()->isVisible());
    EXPECT_EQ(Stored("ShowColorPalette"), 1);
    EXPECT_EQ(Checked(33176), 1);

    ASSERT_TRUE(view.Handle(33176));
    EXPECT_EQ(ColorPanel, panel);
    EXPECT_FALSE(panel->Window()->isVisible());
    EXPECT_EQ(Stored("ShowColorPalette"), 0);
    // The tick follows the existence of the panel, not its visibility: it stays on while the panel
    // is hidden. The stored value behaves differently and drops to 0.
    EXPECT_EQ(Checked(33176), 1);

    // Shown again, and the profile still says it is not to be shown at start.
    ASSERT_TRUE(view.Handle(33176));
    EXPECT_EQ(ColorPanel, panel);
    EXPECT_TRUE(panel->Window()->isVisible());
    EXPECT_EQ(Stored("ShowColorPalette"), 0);
}

TEST_F(ToolWindows, PenAndBrushWindowIsMadeAndDestroyedInTurn)
{
    ASSERT_EQ(PenBrushWindow, nullptr);
    ASSERT_TRUE(view.Handle(33177));
    ASSERT_NE(PenBrushWindow, nullptr);
    EXPECT_TRUE(PenBrushWindow->HasWindow());
    EXPECT_EQ(Stored("ShowPenBrush"), 1);
    EXPECT_EQ(Checked(33177), 1);

    // Unlike the palette, this window is destroyed by the second command, so its pointer becomes
    // null and its tick goes off.
    ASSERT_TRUE(view.Handle(33177));
    EXPECT_EQ(PenBrushWindow, nullptr);
    EXPECT_EQ(Stored("ShowPenBrush"), 0);
    EXPECT_EQ(Checked(33177), 0);
}

TEST_F(ToolWindows, AToolWindowClosedByTheUserIsMadeAnewByItsCommand)
{
    ASSERT_TRUE(view.Handle(33177));
    // OnCancel stands for the user closing the window. The global pointer is checked after the
    // pending events have run, because that is when it is expected to be null.
    PenBrushWindow->OnCancel();
    Settle();
    EXPECT_EQ(PenBrushWindow, nullptr);
    EXPECT_EQ(Checked(33177), 0);

    ASSERT_TRUE(view.Handle(33176));
    ColorPanel->OnCancel();
    Settle();
    EXPECT_EQ(ColorPanel, nullptr);
    // With the pointer null the command has to take the path that makes a panel. A pointer left
    // behind would send it down the path that merely shows or hides one.
    ASSERT_TRUE(view.Handle(33176));
    ASSERT_NE(ColorPanel, nullptr);
    EXPECT_TRUE(ColorPanel->Window()->isVisible());
}

TEST_F(ToolWindows, TextOnPathWindowShowsTheSelectedLayoutElseItsDefaults)
{
    auto composite = std::make_unique<CSuperPath>();
    composite->m_straightText = std::make_unique<ETextLine>();
    // The reference stays valid after the composite is moved into the document, since the move
    // hands over ownership and leaves the text line where it is.
    ETextLine& layout = *composite->m_straightText;
    // Every value differs from the window's default, so a field that was not copied shows up.
    // Lengths are converted to inches: 5000 units give a shift of 0.5 and 2500 give a distance of
    // 0.25.
    layout.m_flagB = 1;
    layout.m_optionM = 0;
    layout.m_optionN = 1;
    layout.m_valueA = 5000;
    layout.m_valueB = 2500;
    CSuperPath* onPath = Add(std::move(composite));
    doc.DeselectAllElements();
    onPath->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);

    ASSERT_TRUE(view.Handle(33210));
    ASSERT_NE(TextOnCircleWindow, nullptr);
    // This reference is used again after the second command, so that command must refill the
    // existing window and not replace it.
    const DEcritureEnCercle& window = *TextOnCircleWindow;
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(window.placement, 1);
    EXPECT_EQ(window.direction, 0);
    EXPECT_EQ(window.inside, 1);
    EXPECT_DOUBLE_EQ(window.shift, 0.5);
    EXPECT_DOUBLE_EQ(window.distance, 0.25);

    SelectFirst();
    ASSERT_TRUE(view.Handle(33210));
    // Without a text layout to read, the fields go back to their defaults. Direction is the one
    // whose default is 1, which is why the layout above used 0.
    EXPECT_EQ(window.placement, 0);
    EXPECT_EQ(window.direction, 1);
    EXPECT_EQ(window.inside, 0);
    EXPECT_DOUBLE_EQ(window.shift, 0.0);
    EXPECT_DOUBLE_EQ(window.distance, 0.0);
}

TEST_F(ToolWindows, SelectionColoursListFillThenPenOfEveryMemberInOrder)
{
    const uint32_t red = MakeColor(255, 0, 0), black = MakeColor(0, 0, 0);
    const uint32_t blue = MakeColor(0, 0, 255), green = MakeColor(0, 255, 0);
    for (auto& element : doc.elements) {
        element->SetBrushStyle(plat::gdi::brush::Solid, 0);
        element->SetBrushColor(red, 0);
        element->SetPenColor(black, 0);
        element->Select(true);
    }
    doc.RecomputeSelectionKinds(doc.elements);
    // The vector starts with a colour that no selected element has, which shows that the call
    // replaces the contents and does not append to them.
    std::vector<uint32_t> colours{green};
    view.CollectSelectionColors(colours, true, true);
    // Colours are not merged: two red shapes with black pens give four entries, fill before pen
    // for each shape.
    EXPECT_EQ(colours, (std::vector<uint32_t>{red, black, red, black}));

    // The first flag asks for fills and the second for pens, so one black per shape remains.
    view.CollectSelectionColors(colours, false, true);
    EXPECT_EQ(colours, (std::vector<uint32_t>{black, black}));

    // A group within a group gives its members' colours; a null pen and a null brush give none.
    doc.DeselectAllElements();
    auto inner = std::make_unique<EPicture>();
    auto member = MakeRect(0, 0, 100, 100);
    member->SetBrushStyle(plat::gdi::brush::Solid, 0);
    member->SetBrushColor(blue, 0);
    // The fill is blue and the pen draws nothing, so this member gives one colour. The hollow one
    // below is the reverse and gives its green pen.
    member->SetPenStyle(plat::gdi::pen::Null, 0);
    // Each group is filled before it is moved into its parent, because the local pointer is null
    // after the move.
    inner->m_children.push_back(std::move(member));
    auto outer = std::make_unique<EPicture>();
    outer->m_children.push_back(std::move(inner));
    auto hollow = MakeRect(0, 0, 100, 100);
    hollow->SetBrushStyle(plat::gdi::brush::Null, 0);
    hollow->SetPenColor(green, 0);
    outer->m_children.push_back(std::move(hollow));
    Add(std::move(outer))->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    view.CollectSelectionColors(colours, true, true);
    // Members are visited in depth: the inner group's blue comes before the green of the shape
    // that follows it in the outer group.
    EXPECT_EQ(colours, (std::vector<uint32_t>{blue, green}));
}

TEST_F(ToolWindows, RoundCornersAnswerWorksOnTheSelectionInOneUndoLevel)
{
    SelectFirst();
    // The level is compared with its value before the call, so levels used up by the fixture do
    // not matter.
    const int32_t levelBefore = doc.docUndoLevel;

    view.OnRoundCornersAccepted();

    EXPECT_EQ(doc.docUndoLevel, levelBefore + 1);
    // Reading the last label of an empty list is undefined, so the test stops here if none was
    // recorded.
    ASSERT_FALSE(doc.undoLabels.empty());
    EXPECT_EQ(doc.undoLabels.back(), 2703u); // "&Annule   Élimination des petits angles\tCtrl+Z"
}

// The size line and the selection handles follow the selection as the user changes it:
// a click that selects a shape, a text line chosen, a text line made larger with a handle.
TEST_F(ToolWindows, SizeLineAndHandlesFollowEverySelectionChange)
{
    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    // The read-out still shows what the drawing before left there.
    view.lastSizeText = "H:9.000    L:9.000  \"";
    // The mouse handlers take client pixels, so the document point is converted. Pressing and
    // releasing at the same point makes it a click, not a drag.
    const IPoint edge = view.DocToClient({1000, 1500});
    view.OnLButtonDown(MouseFlag::LButton, edge);
    view.OnLButtonUp(0, edge);
    ASSERT_TRUE(first->IsSelected());
    EXPECT_EQ(view.lastSizeText, "H:0.100    L:0.100  \"") << "right after the click";

    auto made = std::make_unique<ETextLine>();
    made->SetText("ABC", 0.2, 5000, 6000, nullptr, nullptr, "Liberation Sans", 1, {}, 0);
    ETextLine* line = Add(std::move(made));
    doc.ClearSelection(&view);
    line->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    doc.RefreshSelection(&view);
    // The size of a text depends on the font, so the expected line is built from the measured
    // bounds instead of fixed numbers.
    const IRect bounds = doc.GetSelectionBounds(false, 0, false);
    // There is one blank fewer after each number here than in the fixed texts above, because
    // FormatNumber ends its result with a blank.
    const std::string lineSize = "H:" + FormatNumber(std::abs(bounds.bottom - bounds.top) / 10000.0, 3) +
                                 "   L:" + FormatNumber(std::abs(bounds.right - bounds.left) / 10000.0, 3) +
                                 " \"";
    EXPECT_EQ(view.lastSizeText, lineSize) << "a selected text line has its size";
    // Had the text no extent, the comparison above would still agree with itself. This check
    // demands a height of at least 0.1 inch.
    EXPECT_NE(view.lastSizeText.substr(0, 5), "H:0.0");

    // The upper right handle dragged outward: the line grows, and the handles and the read-out
    // are those of its new bounds at once.
    ASSERT_NE(doc.selTracker, nullptr);
    const plat::Rect square = doc.selTracker->GetHandleRect(plat::ui::RectTracker::HitTopRight);
    const IPoint handle{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
    // Client y grows downward, so adding to x and subtracting from y pulls the upper right handle
    // away from the line.
    plat::ui::ScriptedTrackSource source({{plat::ui::TrackEvent::Move, {handle.x + 20, handle.y - 20}},
                                          {plat::ui::TrackEvent::Move, {handle.x + 40, handle.y - 40}},
                                          {plat::ui::TrackEvent::Release, {handle.x + 40, handle.y - 40}}});
    view.SetTrackSource(&source);
    // The whole drag runs inside this call, with moves and release read from the script. The
    // source must therefore be set beforehand, and it is detached afterwards because it is a local
    // object.
    view.OnLButtonDown(MouseFlag::LButton, handle);
    view.SetTrackSource(nullptr);
    // The tracker is compared with the bounds that include templates and the read-out with those
    // that leave them out, as each of them does. No template is selected here.
    const IRect grown = doc.GetSelectionBounds(true, 0, false);
    ASSERT_GT(grown.right - grown.left, bounds.right - bounds.left) << "the line was resized";
    // The tracker is fetched from the document again, as the drag may have replaced the one that
    // gave the handle's position.
    ASSERT_NE(doc.selTracker, nullptr);
    EXPECT_EQ(doc.selTracker->GetDocumentRect(), grown) << "the handles stand on the new bounds";
    const IRect shown = doc.GetSelectionBounds(false, 0, false);
    EXPECT_EQ(view.lastSizeText, "H:" + FormatNumber(std::abs(shown.bottom - shown.top) / 10000.0, 3) +
                                     "   L:" + FormatNumber(std::abs(shown.right - shown.left) / 10000.0, 3) +
                                     " \"");
}

} // namespace
