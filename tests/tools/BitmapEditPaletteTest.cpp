// The "Édition" palette of the picture tools: what it opens with, its buttons choosing the
// fill, colour replacement and take-colour tools, its lists and tolerance reaching the tools
// when they lose the focus, the spin that only changes the field, and closing it.

#include "ToolTestSupport.h"

#include "dialogs/CEditionBitmap.h"
#include "dialogs/MagicContour.h"
#include "platform/ui/Controls.h"
#include "tools/SToolColBmp.h"
#include "tools/SToolFillBmp.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the "Édition" palette against the tools it drives. SetUp gives the three tools known modes
// and opens the palette; a test then works a control through Palette() and reads the result from
// the tool objects and CurrentToolId. The open palette is reached through the global
// BitmapEditWindow, which is null while no palette exists, so a test that closes the palette has
// to open it again before using Palette().
class BitmapEditPalette : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        SetActiveView(&view);
        // These modes must be set before the palette opens. POLYGONE is not the first entry of its
        // list, so finding Line afterwards shows that opening passed the palette's own choice to
        // the tool.
        Fill().SetShape("POLYGONE");
        Replace().SetMode("Region", 1.0);
        Take().SetMode("Moyenne", 1.0);
        OpenBitmapEditPalette(nullptr);
        // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
        // palette.
        ASSERT_NE(BitmapEditWindow, nullptr);
    }
    void TearDown() override
    {
        // After the closing test no palette is left, so this is also called with BitmapEditWindow
        // null.
        DestroyBitmapEditPalette();
        SetActiveView(nullptr);
        ToolFixture::TearDown();
    }

    static SToolFillBmp& Fill() { return *ToolList::FindAs<SToolFillBmp>(SToolFillBmp::Id); }
    static SToolColBmp& Replace() { return *ToolList::FindAs<SToolColBmp>(SToolColBmp::Id); }
    static SToolTakeColBmp& Take() { return *ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id); }
    static CEditionBitmap& Palette() { return *BitmapEditWindow; }

    static std::vector<std::string> Items(int id)
    {
        std::vector<std::string> items;
        // An id without a combo box gives an empty vector, which shows up as a failed comparison.
        if (auto* list = Palette().Item<QComboBox>(id))
            for (int i = 0; i < list->count(); ++i)
                items.push_back(list->itemText(i).toStdString());
        return items;
    }
    static void Choose(int id, const std::string& text)
    {
        auto* list = Palette().Item<QComboBox>(id);
        // Setting the index from code moves no focus, so the tool hears nothing until
        // OnListKillFocus is called. findText is case-sensitive and gives -1 for an unknown text,
        // which would clear the choice.
        list->setCurrentIndex(list->findText(QString::fromStdString(text)));
    }
};

TEST_F(BitmapEditPalette, OpensOnTheFillToolWithTheFirstNameOfEachSortedList)
{
    EXPECT_EQ(Palette().Caption(), "Édition");
    EXPECT_EQ(CurrentToolId, SToolFillBmp::Id);
    EXPECT_EQ(Fill().shape, SToolFillBmp::Line);
    EXPECT_TRUE(Palette().IsDlgButtonChecked(CEditionBitmap::IDC_FILL));
    EXPECT_FALSE(Palette().IsDlgButtonChecked(CEditionBitmap::IDC_REPLACE));
    EXPECT_FALSE(Palette().IsDlgButtonChecked(CEditionBitmap::IDC_TAKE));
    EXPECT_EQ(Items(CEditionBitmap::IDC_FILL_SHAPE),
              (std::vector<std::string>{"LIGNE", "POINT", "POLYGONE", "RECTANGLE"}));
    EXPECT_EQ(Items(CEditionBitmap::IDC_REPLACE_MODE), (std::vector<std::string>{"REGION", "TOUT"}));
    EXPECT_EQ(Items(CEditionBitmap::IDC_TAKE_MODE), (std::vector<std::string>{"MOYENNE", "PLANE"}));
    EXPECT_EQ(Palette().fillShape, "LIGNE");
    EXPECT_EQ(Palette().replaceMode, "REGION");
    EXPECT_EQ(Palette().takeMode, "MOYENNE");
    EXPECT_EQ(Palette().GetDlgItemText(CEditionBitmap::IDC_TOLERANCE), "30");
    const plat::ui::SpinButton* spin = Palette().GetSpin(CEditionBitmap::IDC_TOLERANCE_SPIN);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Lower(), 0);
    EXPECT_EQ(spin->Upper(), 500);
    EXPECT_EQ(spin->GetPos(), 30);
}

TEST_F(BitmapEditPalette, EachButtonMakesItsToolCurrentWithItsListAndTheTolerance)
{
    // Both tools leave the modes their lists show, and their tolerance is 1, so Region, Average
    // and 30 at the end can only come from the button clicks.
    Replace().SetMode("Tout", 1.0);
    Take().SetMode("Plane", 1.0);
    const struct {
        int button;
        int32_t tool;
    } buttons[] = {{CEditionBitmap::IDC_REPLACE, SToolColBmp::Id},
                   {CEditionBitmap::IDC_TAKE, SToolTakeColBmp::Id},
                   {CEditionBitmap::IDC_FILL, SToolFillBmp::Id}};
    // The fill button comes last because the palette opens on that tool; by then another tool is
    // current and the click has something to change.
    for (const auto& b : buttons) {
        Palette().ClickButton(b.button);
        EXPECT_EQ(CurrentToolId, b.tool) << b.button;
        for (const auto& other : buttons)
            EXPECT_EQ(Palette().IsDlgButtonChecked(other.button), other.button == b.button) << b.button;
    }
    EXPECT_EQ(Replace().mode, SToolColBmp::Region);
    EXPECT_EQ(Replace().tolerance, 30.0);
    EXPECT_EQ(Take().mode, SToolTakeColBmp::Average);
    EXPECT_EQ(Take().tolerance, 30.0);
}

TEST_F(BitmapEditPalette, AListTellsItsToolWhenItLosesTheFocusWithoutMakingItCurrent)
{
    Choose(CEditionBitmap::IDC_REPLACE_MODE, "TOUT");
    EXPECT_EQ(Replace().mode, SToolColBmp::Region) << "not before the list loses the focus";
    Palette().OnListKillFocus(CEditionBitmap::IDC_REPLACE_MODE);
    EXPECT_EQ(Replace().mode, SToolColBmp::WholeImage);
    // Passing a mode on must not select the tool: the fill tool stays current although the
    // replacement tool was just changed.
    EXPECT_EQ(CurrentToolId, SToolFillBmp::Id);

    Choose(CEditionBitmap::IDC_TAKE_MODE, "PLANE");
    Palette().OnListKillFocus(CEditionBitmap::IDC_TAKE_MODE);
    EXPECT_EQ(Take().mode, SToolTakeColBmp::Plain);

    Choose(CEditionBitmap::IDC_FILL_SHAPE, "RECTANGLE");
    Palette().OnListKillFocus(CEditionBitmap::IDC_FILL_SHAPE);
    EXPECT_EQ(Fill().shape, SToolFillBmp::Rectangle);
}

TEST_F(BitmapEditPalette, TheSpinOnlyChangesTheFieldAndTheToolsHearOfItWhenTheFieldLosesTheFocus)
{
    Take().tolerance = Replace().tolerance = 30.0;
    plat::ui::SpinButton* spin = Palette().GetSpin(CEditionBitmap::IDC_TOLERANCE_SPIN);
    // Two steps up take the field from 30 to 32, while both tools must still hold 30.
    spin->Step(true);
    spin->Step(true);
    EXPECT_EQ(Palette().GetDlgItemText(CEditionBitmap::IDC_TOLERANCE), "32");
    EXPECT_EQ(Take().tolerance, 30.0);
    EXPECT_EQ(Replace().tolerance, 30.0);

    // A typed value need not be whole: 44.5 reaches both tools undiminished.
    Palette().SetDlgItemText(CEditionBitmap::IDC_TOLERANCE, "44.5");
    Palette().OnToleranceKillFocus();
    EXPECT_EQ(Take().tolerance, 44.5);
    EXPECT_EQ(Replace().tolerance, 44.5);
    EXPECT_EQ(Take().mode, SToolTakeColBmp::Average) << "with the modes the lists show";
    EXPECT_EQ(CurrentToolId, SToolFillBmp::Id);
}

TEST_F(BitmapEditPalette, QuitAndEscapeCloseThePaletteAndGiveBackTheSelectionTool)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "< QUITTER >");
        // The first pass uses the palette from SetUp; the second finds it closed and opens a new
        // one.
        if (!BitmapEditWindow)
            OpenBitmapEditPalette(nullptr);
        ASSERT_NE(BitmapEditWindow, nullptr);
        EXPECT_EQ(CurrentToolId, SToolFillBmp::Id);
        if (escape)
            Palette().OnCancel();
        else
            Palette().ClickButton(CEditionBitmap::IDC_QUIT);
        EXPECT_EQ(CurrentToolId, SelectionToolId);
        // The tool changes at once, but the window is only required to be gone after pending
        // events have run.
        QApplication::processEvents();
        EXPECT_EQ(BitmapEditWindow, nullptr) << "the palette is gone";
    }
}

TEST_F(BitmapEditPalette, ASecondOpeningKeepsTheOnePaletteAndHidesTheContourCutWindow)
{
    // Kept to compare identity: opening again must show this same object, not a second palette.
    CEditionBitmap* first = BitmapEditWindow;
    OpenContourCutWindow(nullptr);
    ASSERT_NE(ContourCutWindow, nullptr);
    EXPECT_TRUE(ContourCutWindow->IsShown());
    EXPECT_FALSE(first->Window()->isVisible()) << "the Contour Cut window hides the palette";
    OpenBitmapEditPalette(nullptr);
    EXPECT_EQ(BitmapEditWindow, first);
    EXPECT_FALSE(ContourCutWindow->IsShown());
    EXPECT_TRUE(first->Window()->isVisible()) << "and the palette's command shows it again";
    // TearDown closes only the palette, so this window is destroyed here.
    DestroyContourCutWindow();
}

} // namespace
