// The registration-mark adjustment dialog: its picture follows the micro shift, its spins wrap
// at ±300, and what the user typed is what OK hands back.

#include "cutting/window/CCropMark.h"

#include "platform/ui/Controls.h"

#include <gtest/gtest.h>

namespace {

// Checks how the micro shift travels between the dialog's fields, texts, spins and picture.
// OnInitDialog has to run first, since it fills the texts and spins from microX and microY; OnOK
// then reads the texts back into those fields. PreviewAt needs no dialog and works from an anchor
// rectangle and the two shifts alone.
TEST(CropMarkDialog, CrossMovesOnePixelPerTwentyUnitsUpForPositiveY)
{
    const plat::Rect anchor{10, 10, 110, 50};
    const struct {
        double x, y;
        int dx, dy;
    } cases[] = {{0, 0, 0, 0}, {20, -40, 1, 2}, {39, 39, 1, -1}, {-19, 300, 0, -15}, {-300, -300, -15, 15}};
    // The shift is divided by 20 and cut toward zero: 39 gives 1, and -19 gives 0 rather than -1.
    for (const auto& c : cases) {
        const CCropMark::Preview p = CCropMark::PreviewAt(anchor, c.x, c.y);
        EXPECT_EQ(p.square.left, 130);
        EXPECT_EQ(p.square.top, 30);
        EXPECT_EQ(p.square.right, 170);
        EXPECT_EQ(p.square.bottom, 70);
        EXPECT_EQ(p.circle.left, 145);
        EXPECT_EQ(p.circle.bottom, 55);
        EXPECT_EQ(p.cross.x, 150 + c.dx) << c.x;
        EXPECT_EQ(p.cross.y, 50 + c.dy) << c.y;
    }
}

TEST(CropMarkDialog, SpinsStartAtTheFieldsAndWrapAtTheEnds)
{
    CCropMark dialog;
    dialog.microX.value = 300;
    dialog.microY.value = -12;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.GetDlgItemText(CCropMark::IDC_MICRO_X), "300");
    EXPECT_EQ(dialog.GetDlgItemText(CCropMark::IDC_OFFSET_X), "0.00");
    plat::ui::SpinButton* spinX = dialog.GetSpin(CCropMark::IDC_SPIN_X);
    plat::ui::SpinButton* spinY = dialog.GetSpin(CCropMark::IDC_SPIN_Y);
    EXPECT_EQ(spinX->GetPos(), 300);
    EXPECT_EQ(spinY->GetPos(), -12);
    // One step up from 300 lands on -300, and the text follows the spin.
    spinX->Step(true);
    EXPECT_EQ(spinX->GetPos(), -300);
    EXPECT_EQ(dialog.GetDlgItemText(CCropMark::IDC_MICRO_X), "-300");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.microX.value, -300);
}

TEST(CropMarkDialog, TypedMicroValuesOutsideTheSpinRangeAreKept)
{
    CCropMark dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // The ±300 limit belongs to the spin, not to typed text, and the fraction of -999.6 survives
    // as well.
    dialog.SetDlgItemText(CCropMark::IDC_MICRO_X, "450");
    dialog.SetDlgItemText(CCropMark::IDC_MICRO_Y, "-999.6");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
    EXPECT_EQ(dialog.microX.value, 450);
    EXPECT_DOUBLE_EQ(dialog.microY.value, -999.6);
}

} // namespace
