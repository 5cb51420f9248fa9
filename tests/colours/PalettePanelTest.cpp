// The palette panel's interaction: picked colours go into the current pen and brush at once
// and reach the selection through the active view when the panel's timer fires.

#include "colours/window/CDlgColorSetting.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/DocCommandStrings.h"
#include "document/FrameBlock.h"
#include "elements/EPath.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"
#include "tools/CDlgGetString.h"
#include "tools/CurrentTool.h"

#include <QDialog>
#include <QLineEdit>

namespace {

// Integer division drops any half pixel: a span from 10 to 15 gives 12. The result still lies
// inside any rectangle at least one pixel wide and high, which is what a simulated click needs.
plat::Point Centre(const plat::Rect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Gives its tests an open panel, reachable through the global ColorPanel, and an active view on
// the fixture's document. Tests call the mouse handlers directly with points taken from the
// panel's own regions. They read the current settings straight away, then move the simulated clock
// with driver.Advance and look at the selected elements. An element that has changed before the
// clock moved means that the delay was bypassed.
class PalettePanel : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // Read before the Solid style is written below, because TearDown writes this value back.
        savedBrushStyle_ = CurrentSettings().CurrentBrushStyle;
        settings_->currentPenColour = 0;
        settings_->currentBrushColour = 0;
        settings_->currentPenStyle = plat::gdi::pen::Solid;
        EditSettings().CurrentBrushStyle = plat::gdi::brush::Solid;
        // Cleared before the panel is constructed, so that values an earlier test left in this
        // section are gone by the time the panel could read them.
        plat::Profile::Application().DeleteSection("Settings");
        panel = std::make_unique<CDlgColorSetting>();
        ColorPanel = panel.get();
        // A failure here ends SetUp at once. GoogleTest then skips the test body but still runs
        // TearDown, which therefore has to cope with a view that was never made active.
        ASSERT_TRUE(panel->CreatePanel());
        SetActiveView(&view);
    }
    void TearDown() override
    {
        // The view and the global panel pointer are cleared before the panel is destroyed;
        // ColorPanel does not own the panel and would otherwise point at freed memory.
        SetActiveView(nullptr);
        ColorPanel = nullptr;
        panel.reset();
        plat::Profile::Application().DeleteSection("Settings");
        EditSettings().CurrentBrushStyle = savedBrushStyle_;
        ViewDocumentTest::TearDown();
    }
    // Adds a rectangle with a black pen and a pure green fill, the starting colours that later
    // checks compare against. Colours hold red in the low byte, so 0x00FF00 is green and 0x0000FF
    // is red. The rectangle itself is moved into Add, and the pointer returned here owns nothing.
    EPath* AddRect(int32_t left, int32_t bottom, int32_t right, int32_t top, bool selected)
    {
        auto rect = MakeRect(left, bottom, right, top);
        rect->m_pen = {plat::gdi::pen::Solid, 10, 10, 0x000000};
        rect->m_brush = {plat::gdi::brush::Solid, 0x00FF00, 0};
        rect->Select(selected);
        return Add(std::move(rect));
    }
    plat::Point In(int control) const { return Centre(panel->Region(control)); }

    // Declared before the panel, so it is constructed first and destroyed last, and the simulated
    // clock exists for the panel's whole life.
    plat::ui::TimerDriver driver;
    std::unique_ptr<CDlgColorSetting> panel;

private:
    uint32_t savedBrushStyle_ = 0;
    ScopedSettings settings_;
};

using Panel = CDlgColorSetting;

// Follows one gesture through its two stages. The handlers put the colour into the current
// settings and start the timer; the timer then recolours the selection, adds one undo level and
// stops.
TEST_F(PalettePanel, CubeClickAppliesTheFillOnceInOneUndoLevelAfterTheTimer)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000, true);
    EPath* other = AddRect(3000, 3000, 4000, 4000, false);
    const plat::Rect cube = panel->Region(Panel::IDC_CUBE);
    // The press and the release fall on different spots, and only the colour under the release is
    // expected. In a cube of 120 by 120 the press is at (40, 40) and the release at (30, 60).
    const plat::Point press{cube.left + cube.Width() / 3, cube.top + cube.Height() / 3};
    const plat::Point release{cube.left + cube.Width() / 4, cube.top + cube.Height() / 2};
    const uint32_t expected = panel->CubeColourAt(release);
    // If the colour under the release were the rectangle's own green, the checks before and after
    // the timer could not tell a change from no change.
    ASSERT_NE(expected, 0x00FF00u);
    const int32_t level = doc.docUndoLevel;

    panel->OnLButtonDown(Panel::MK_LBUTTON, press);
    panel->OnMouseMove(Panel::MK_LBUTTON, release);
    panel->OnLButtonUp(0, release);
    EXPECT_EQ(CurrentSettings().currentBrushColour, expected);
    EXPECT_EQ(selected->GetBrushColor(), 0x00FF00u); // nothing before the timer
    EXPECT_TRUE(panel->IsApplyTimerRunning());
    EXPECT_EQ(panel->ApplyTimerPeriod(), Panel::MouseApplyDelayMs);

    // Stops one millisecond short of the delay, then adds the last one, so a timer that fires
    // early fails as surely as one that fires late.
    driver.Advance(Panel::MouseApplyDelayMs - 1);
    EXPECT_EQ(selected->GetBrushColor(), 0x00FF00u);
    driver.Advance(1);
    EXPECT_EQ(selected->GetBrushColor(), expected);
    EXPECT_EQ(other->GetBrushColor(), 0x00FF00u);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_COLOUR));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(panel->IsApplyTimerRunning());

    // A repeating timer would fire again during these five seconds and add more undo levels. The
    // unchanged level shows that one gesture leads to one application.
    driver.Advance(5000);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(selected->GetBrushColor(), 0x00FF00u);
}

// While tool 20 is current, a click on the cube writes the brush colour but starts no timer, so
// the selection stays green however long the clock runs.
TEST_F(PalettePanel, WithTheColourToolACubeClickChangesOnlyTheCurrentBrush)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000, true);
    CurrentToolId = 20;
    const plat::Point point = In(Panel::IDC_CUBE);
    panel->OnLButtonDown(Panel::MK_LBUTTON, point);
    panel->OnLButtonUp(0, point);
    EXPECT_EQ(CurrentSettings().currentBrushColour, panel->CubeColourAt(point));
    EXPECT_FALSE(panel->IsApplyTimerRunning());
    driver.Advance(1000);
    EXPECT_EQ(selected->GetBrushColor(), 0x00FF00u);

    // A click on the brush swatch still applies.
    panel->OnLButtonDown(Panel::MK_LBUTTON, In(Panel::IDC_BRUSH_SWATCH));
    panel->OnLButtonUp(0, In(Panel::IDC_BRUSH_SWATCH));
    driver.Advance(Panel::MouseApplyDelayMs);
    // The colour on the selection is still the one picked on the cube earlier: the swatch click
    // chose nothing new, it only sent the current brush colour on.
    EXPECT_EQ(selected->GetBrushColor(), panel->CubeColourAt(point));
}

TEST_F(PalettePanel, RightClickOnTheCubeRecoloursThePens)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000, true);
    // Starts with an invisible pen, so that applying a colour has to change the style as well as
    // the colour. Undo then has two values to restore, the Null style and the black from AddRect.
    selected->m_pen.style = plat::gdi::pen::Null;
    const plat::Point point = In(Panel::IDC_CUBE);
    panel->OnRButtonDown(Panel::MK_RBUTTON, point);
    panel->OnRButtonUp(0, point);
    driver.Advance(Panel::MouseApplyDelayMs);
    EXPECT_EQ(selected->GetPenColor(), panel->CubeColourAt(point));
    // The pen comes back visible with its colour, and one undo takes both back.
    EXPECT_FALSE(selected->IsPenNull());
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(selected->IsPenNull());
    EXPECT_EQ(selected->GetPenColor(), 0u);
}

// Typed values use their own, longer delay, while the current setting still changes with the text.
// The selection has to stay green at 999 ms and turn red at 1000 ms.
TEST_F(PalettePanel, TypedValuesApplyAfterOneSecond)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000, true);
    auto* red = panel->Item<QLineEdit>(Panel::IDC_VALUE1);
    ASSERT_NE(red, nullptr);
    // Only the first value is typed. SetUp left the brush at 0, so the other two components stay 0
    // and the result is pure red, 0x0000FF.
    red->setText("255");
    EXPECT_EQ(CurrentSettings().currentBrushColour, 0x0000FFu);
    EXPECT_EQ(panel->ApplyTimerPeriod(), Panel::TypedApplyDelayMs);
    driver.Advance(999);
    EXPECT_EQ(selected->GetBrushColor(), 0x00FF00u);
    driver.Advance(1);
    EXPECT_EQ(selected->GetBrushColor(), 0x0000FFu);
}

// An ink value and black together reach at most 255. Cyan 200 with black 100 would make 300, so
// red becomes 0 and cyan is shown as 255 - 100 = 155. Green and blue have no ink of their own and
// come to 255 - 100 = 155 as well.
TEST_F(PalettePanel, CmykEntryIsShownNormalised)
{
    panel->OnMenuCommand(Panel::ID_READOUT_CMYK);
    // The column is switched by a toggle, so it is asked for its state first; an unconditional
    // call would hide a column that is already shown.
    if (!panel->IsToolColumnShown())
        panel->ToggleToolColumn();
    panel->Item<QLineEdit>(Panel::IDC_VALUE2)->setText("0");
    panel->Item<QLineEdit>(Panel::IDC_VALUE3)->setText("0");
    panel->Item<QLineEdit>(Panel::IDC_VALUE4)->setText("100");
    // Cyan is typed last, so black is already 100 when the 200 is read and limited.
    panel->Item<QLineEdit>(Panel::IDC_VALUE1)->setText("200");
    EXPECT_EQ(CurrentSettings().currentBrushColour, plat::gdi::MakeColor(0, 155, 155));
    EXPECT_EQ(panel->Values(), (std::array<uint8_t, 4>{155, 0, 0, 100}));
    EXPECT_EQ(panel->GetDlgItemText(Panel::IDC_VALUE1), "155");
}

// Thirteen colours at twelve to a page fill page 0 and leave one on page 1. Erasing that one
// empties page 1, so the panel has to step back to page 0 and disable the page-up button.
TEST_F(PalettePanel, PagesOfTwelveSwatchesAndErasingTheLastOne)
{
    ASSERT_EQ(panel->Palette().size(), 13u);
    EXPECT_TRUE(panel->IsItemEnabled(Panel::IDC_PAGE_DOWN));
    EXPECT_FALSE(panel->IsItemEnabled(Panel::IDC_PAGE_UP));
    panel->OnPageDown();
    EXPECT_EQ(panel->GetPage(), 1);
    EXPECT_FALSE(panel->IsItemEnabled(Panel::IDC_PAGE_DOWN));
    EXPECT_TRUE(panel->IsItemEnabled(Panel::IDC_PAGE_UP));

    panel->SetEraseMode(true);
    // Swatch numbers count within the page on show: swatch 0 of page 1 is palette entry 12, the
    // thirteenth colour.
    const plat::Point swatch = Centre(panel->SwatchRect(0));
    // The release alone erases, without a press before it, and one erased swatch ends the mode.
    panel->OnLButtonUp(0, swatch);
    EXPECT_EQ(panel->Palette().size(), 12u);
    EXPECT_EQ(panel->GetPage(), 0);
    EXPECT_FALSE(panel->IsItemEnabled(Panel::IDC_PAGE_UP));
    EXPECT_FALSE(panel->IsEraseMode());
    // The document keeps its own copy of the palette, which has to shrink along with the panel's.
    EXPECT_EQ(doc.GetFileFrame().documentPalette.size(), 12u);
}

// The left button takes a swatch for the fill and the right button for the pen. Both clicks come
// before the clock moves, so a single wait has to deliver both colours.
TEST_F(PalettePanel, SwatchClicksTakeTheirColourForFillOrPen)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000, true);
    const plat::Point red = Centre(panel->SwatchRect(1));
    panel->OnLButtonDown(Panel::MK_LBUTTON, red);
    panel->OnLButtonUp(0, red);
    const plat::Point yellow = Centre(panel->SwatchRect(10));
    panel->OnRButtonDown(Panel::MK_RBUTTON, yellow);
    panel->OnRButtonUp(0, yellow);
    driver.Advance(Panel::MouseApplyDelayMs);
    EXPECT_EQ(selected->GetBrushColor(), 0x0000FFu);
    EXPECT_EQ(selected->GetPenColor(), 0x00FFFFu);
}

TEST_F(PalettePanel, EscapeEndsAModeBeforeItClosesThePanel)
{
    panel->SetEraseMode(true);
    // True means that the key was used up by ending the mode. The second call finds no mode and
    // returns false, which leaves the key free to close the panel.
    EXPECT_TRUE(panel->OnEscape());
    EXPECT_FALSE(panel->IsEraseMode());
    EXPECT_FALSE(panel->OnEscape());
}

// The press alone makes the switch, so no release is sent. The first press selects tool 20 and the
// second goes back to tool 1.
TEST_F(PalettePanel, RightClicksOnTheBrushSwatchSwitchTheColourTool)
{
    panel->OnRButtonDown(Panel::MK_RBUTTON, In(Panel::IDC_BRUSH_SWATCH));
    EXPECT_EQ(CurrentToolId, 20);
    panel->OnRButtonDown(Panel::MK_RBUTTON, In(Panel::IDC_BRUSH_SWATCH));
    EXPECT_EQ(CurrentToolId, 1);
}

// A drag from one swatch to the other changes the current pen colour only. The rectangle is
// selected throughout, and its pen has to stay black after a full second.
TEST_F(PalettePanel, DraggingTheFillOntoThePenCopiesItWithoutChangingElements)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000, true);
    EditSettings().currentBrushColour = 0x123456;
    panel->OnLButtonDown(Panel::MK_LBUTTON, In(Panel::IDC_BRUSH_SWATCH));
    panel->OnMouseMove(Panel::MK_LBUTTON, In(Panel::IDC_PEN_SWATCH));
    panel->OnLButtonUp(0, In(Panel::IDC_PEN_SWATCH));
    EXPECT_EQ(CurrentSettings().currentPenColour, 0x123456u);
    driver.Advance(1000);
    EXPECT_EQ(selected->GetPenColor(), 0u);
}

TEST_F(PalettePanel, FollowsTheColoursOfASingleSelectedElement)
{
    EPath* one = AddRect(1000, 1000, 2000, 2000, true);
    one->m_pen.color = 0x112233;
    // A transparent brush still carries a colour. Both parts have to be taken over: the colour
    // into the current setting and the Null style into the panel's transparent state.
    one->m_brush = {plat::gdi::brush::Null, 0x445566, 0};
    panel->SyncWithSelection(&view);
    EXPECT_EQ(CurrentSettings().currentPenColour, 0x112233u);
    EXPECT_EQ(CurrentSettings().currentBrushColour, 0x445566u);
    EXPECT_TRUE(panel->IsBrushTransparent());
    EXPECT_EQ(CurrentSettings().CurrentBrushStyle, plat::gdi::brush::Null);

    // With two elements selected there is no single colour to follow, so the settings keep what
    // the first synchronisation gave them. The second pen differs on purpose, so that taking it
    // would show.
    EPath* two = AddRect(3000, 3000, 4000, 4000, true);
    two->m_pen.color = 0x999999;
    panel->SyncWithSelection(&view);
    EXPECT_EQ(CurrentSettings().currentPenColour, 0x112233u);
}

TEST_F(PalettePanel, DocumentColoursJoinThePalette)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000, true);
    selected->m_brush.color = 0x010203;
    panel->OnMenuCommand(Panel::ID_ADD_DOCUMENT_COLOURS);
    EXPECT_EQ(panel->Palette().size(), 14u); // its black pen is in the palette already
    EXPECT_EQ(panel->Palette().back().colour, 0x010203u);
    EXPECT_EQ(panel->Palette().back().group, "ARDOVAL");
    // Replacing drops the earlier entries instead of adding to them. What remains is the two
    // colours the document uses, the black pen and the 0x010203 fill.
    panel->OnMenuCommand(Panel::ID_REPLACE_BY_DOCUMENT_COLOURS);
    EXPECT_EQ(panel->Palette().size(), 2u);
}

// The two areas start in opposite states: the first toggle of the tool column widens the window,
// while the first toggle of the swatch area lowers it. The exact comparison at the end catches any
// pixel lost in either round trip.
TEST_F(PalettePanel, ToolColumnAndSwatchAreaToggleBackToTheirSize)
{
    QDialog* window = panel->Window();
    const QSize start = window->size();
    panel->ToggleToolColumn();
    EXPECT_GT(window->width(), start.width());
    panel->ToggleToolColumn();
    panel->ToggleSwatchArea();
    EXPECT_LT(window->height(), start.height());
    panel->ToggleSwatchArea();
    EXPECT_EQ(window->size(), start);
}

} // namespace

namespace {

TEST_F(PalettePanel, RegionsAndSwatchesHaveTheirTooltips)
{
    EditSettings().currentPenColour = 0x0000FF;
    // The name comes from the palette entry that has the same colour as the pen, here the red one.
    EXPECT_EQ(panel->RegionToolTip(In(Panel::IDC_PEN_SWATCH)), "Plume : Rouge");
    EXPECT_EQ(panel->RegionToolTip(In(Panel::IDC_CUBE)), "Plan de couleur");
    EXPECT_EQ(panel->RegionToolTip(Centre(panel->SwatchRect(2))), "Cyan");
    panel->OnPageDown();
    EXPECT_EQ(panel->RegionToolTip(Centre(panel->SwatchRect(1))), ""); // no colour there on the last page
    // The Null style takes precedence over the colour: the pen is still red, yet the tip speaks of
    // transparency.
    EditSettings().currentPenStyle = plat::gdi::pen::Null;
    EXPECT_EQ(panel->RegionToolTip(In(Panel::IDC_PEN_BOX)), "Plume : Couleur transparente ON");
}

} // namespace

namespace {

TEST_F(PalettePanel, DroppingANewColourOnTheSwatchesAsksItsName)
{
    EditSettings().currentBrushColour = 0x123456;
    // The runner takes the user's place in the modal name dialog. It has to be set before the
    // drop, because the dialog opens inside the button-up handler, and it is removed afterwards so
    // that it cannot answer dialogs of later tests.
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CDlgGetString>([](CDlgGetString& dialog) {
        dialog.text = "Bleu nuit";
        return plat::ui::Dialog::IDOK;
    }));
    panel->OnLButtonDown(Panel::MK_LBUTTON, In(Panel::IDC_BRUSH_SWATCH));
    const plat::Point drop = Centre(panel->Region(Panel::IDC_SWATCH_AREA));
    panel->OnMouseMove(Panel::MK_LBUTTON, drop);
    panel->OnLButtonUp(0, drop);
    plat::ui::Dialog::SetModalRunner({});
    ASSERT_EQ(panel->Palette().size(), 14u);
    EXPECT_EQ(panel->Palette().back().colour, 0x123456u);
    EXPECT_EQ(panel->Palette().back().name, "Bleu nuit");
    EXPECT_EQ(panel->Palette().back().group, "ARDOVAL");
    EXPECT_EQ(doc.GetFileFrame().documentPalette.size(), 14u);
    EXPECT_TRUE(panel->IsItemEnabled(Panel::IDC_PAGE_DOWN));
}

// No name dialog is answered here, because the entry is named from its components: 0x010203 holds
// red 3 in the low byte, then green 2 and blue 1. The second double-click finds the colour already
// present, so the palette grows from 13 to 14 and no further.
TEST_F(PalettePanel, DoubleClickOnThePenSwatchAddsItsColourByItsValues)
{
    EditSettings().currentPenColour = 0x010203;
    panel->OnLButtonDblClk(Panel::MK_LBUTTON, In(Panel::IDC_PEN_SWATCH));
    panel->OnLButtonDblClk(Panel::MK_LBUTTON, In(Panel::IDC_PEN_SWATCH));
    ASSERT_EQ(panel->Palette().size(), 14u);
    EXPECT_EQ(panel->Palette().back().name, "R: 3, V: 2, B: 1");
}

} // namespace
