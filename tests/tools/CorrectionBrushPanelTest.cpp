// The correction brush's floating panel: what it shows in each mode, the values it keeps in
// the profile when the mode changes and when it closes, and what its controls give the brush.

#include "PictureToolFixtures.h"

#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "tools/CDlgAdoucir.h"
#include "tools/CurrentTool.h"
#include "tools/SToolCorrectVisual.h"

#include <QDialog>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

using picture_test::PictureToolTest;

// Every test starts from the same three stored sizes and drives the panel as a command would. The
// brush comes from the program's tool list, so what a test leaves in it outlives the fixture
// unless it is released.
class CorrectionBrushPanel : public PictureToolTest {
protected:
    void SetUp() override
    {
        PictureToolTest::SetUp();
        // The sizes must be stored before the first command, because a new panel takes its values
        // from the profile: retouch 5, quality 3, soften dimension 9.
        Store(5, 3, 9);
    }
    void TearDown() override
    {
        // The brush is not owned by the fixture, so its images are released here, before the base
        // class takes down its own part.
        brush().ReleaseImages();
        PictureToolTest::TearDown();
    }
    static SToolCorrectVisual& brush()
    {
        return *ToolList::FindAs<SToolCorrectVisual>(SToolCorrectVisual::Id);
    }
    static plat::Profile& Profile() { return plat::Profile::Application(); }
    static void Store(int32_t retouch, int32_t quality, int32_t dimension)
    {
        Profile().WriteInt("Preference", "S_C_I", retouch);
        Profile().WriteInt("Preference", "S_OB_I", quality);
        Profile().WriteInt("Preference", "S_DB_I", dimension);
    }
    // The fallback of -1 cannot be mistaken for a stored size, since the sizes these tests use are
    // positive.
    static int32_t Stored(const char* key) { return Profile().GetInt("Preference", key, -1); }
    // Valid only while a panel exists: a command must have opened one, and after OnCancel the
    // pointer is null. It is read again at each call, so a panel made later is found too.
    static CDlgAdoucir& panel() { return *brush().dialog; }
    // isHidden reads the control's own flag, so the answer does not depend on whether the panel's
    // window is on the screen.
    static bool QualityShown() { return !panel().GetDlgItem(CDlgAdoucir::IDC_QUALITY)->isHidden(); }
};

TEST_F(CorrectionBrushPanel, RetouchShowsTheDimensionAloneAndSoftenAddsTheQuality)
{
    ASSERT_TRUE(view.Handle(33274));
    ASSERT_NE(brush().dialog, nullptr);
    EXPECT_EQ(panel().mode, 0);
    EXPECT_EQ(panel().GetDlgItemText(CDlgAdoucir::IDC_DIMENSION), "5");
    EXPECT_FALSE(QualityShown());
    EXPECT_FALSE(panel().IsItemEnabled(CDlgAdoucir::IDC_QUALITY_GROUP));
    EXPECT_EQ(panel().Window()->windowTitle(), "");
    const int shortHeight = panel().Window()->height();

    // The retouch size typed goes to the profile when the soften mode takes over.
    panel().SetDlgItemText(CDlgAdoucir::IDC_DIMENSION, "7");
    // Typing reaches the brush at once; the profile gets the 7 only at the change of mode that
    // follows.
    EXPECT_EQ(brush().halfSize, (IPoint{7, 7}));
    ASSERT_TRUE(view.Handle(33298));
    EXPECT_EQ(Stored("S_C_I"), 7);
    EXPECT_EQ(panel().mode, 1);
    EXPECT_TRUE(QualityShown());
    EXPECT_GT(panel().Window()->height(), shortHeight);
    EXPECT_EQ(panel().GetDlgItemText(CDlgAdoucir::IDC_DIMENSION), "9");
    EXPECT_EQ(panel().Item<QSlider>(CDlgAdoucir::IDC_QUALITY)->value(), 3);

    // And the soften values when the retouch comes back.
    panel().SetDlgItemText(CDlgAdoucir::IDC_DIMENSION, "12");
    panel().Item<QSlider>(CDlgAdoucir::IDC_QUALITY)->setValue(6);
    // setValue moves the slider without emitting sliderReleased, so the release handler is called
    // by hand to pass the 6 on to the brush.
    panel().OnQualityReleased();
    EXPECT_EQ(brush().dimension, 12);
    EXPECT_EQ(brush().quality, 6);
    ASSERT_TRUE(view.Handle(33274));
    EXPECT_EQ(Stored("S_DB_I"), 12);
    EXPECT_EQ(Stored("S_OB_I"), 6);
    EXPECT_FALSE(QualityShown());
    EXPECT_EQ(panel().Window()->height(), shortHeight);
    EXPECT_EQ(panel().GetDlgItemText(CDlgAdoucir::IDC_DIMENSION), "7");
}

TEST_F(CorrectionBrushPanel, QualityIsHeldBetweenThreeAndNine)
{
    // One value beyond each end, both ends themselves and one in between: 12 comes down to 9, 1
    // goes up to 3, the others pass unchanged.
    const struct {
        int32_t given, shown;
    } cases[] = {{12, 9}, {1, 3}, {3, 3}, {9, 9}, {6, 6}};
    for (const auto& c : cases) {
        // This local panel hides the fixture's panel() inside the loop and is not the brush's own,
        // so each case starts with a fresh one.
        CDlgAdoucir panel(&view);
        ASSERT_TRUE(panel.Open(1, 9, c.given));
        EXPECT_EQ(panel.quality, c.shown) << c.given;
        EXPECT_EQ(panel.Item<QSlider>(CDlgAdoucir::IDC_QUALITY)->value(), c.shown) << c.given;
        // Open has already left c.shown in the panel, so the last check fails only if Update lets
        // a raw value through, such as 12 where 9 is due.
        panel.Update(1, 9, c.given);
        EXPECT_EQ(panel.quality, c.shown) << c.given;
    }
}

TEST_F(CorrectionBrushPanel, TypedSizesReachTheBrushWithinItsLimits)
{
    ASSERT_TRUE(view.Handle(33274));
    panel().SetDlgItemText(CDlgAdoucir::IDC_DIMENSION, "0");
    EXPECT_EQ(brush().halfSize, (IPoint{1, 1}));
    // The weight mask follows the brush: 2 x 2 pixels around the source centre.
    EXPECT_EQ(brush().brushImage.width, 2);

    ASSERT_TRUE(view.Handle(33298));
    panel().SetDlgItemText(CDlgAdoucir::IDC_DIMENSION, "2");
    // The brush is held at 3 while the field keeps the typed 2. Brush and text may therefore
    // differ until the next step of the arrows.
    EXPECT_EQ(brush().dimension, 3);
    EXPECT_EQ(panel().GetDlgItemText(CDlgAdoucir::IDC_DIMENSION), "2");

    // The up arrow makes the brush larger; in the soften mode never below 3.
    plat::ui::SpinButton* spin = panel().GetSpin(CDlgAdoucir::IDC_SPIN);
    ASSERT_NE(spin, nullptr);
    // The step counts from the 2 in the field, not from the brush's 3, so the field catches up and
    // the brush stays where it is.
    spin->Step(true);
    EXPECT_EQ(brush().dimension, 3);
    EXPECT_EQ(panel().GetDlgItemText(CDlgAdoucir::IDC_DIMENSION), "3");
    spin->Step(true);
    EXPECT_EQ(brush().dimension, 4);
    // From 4 the first step down gives 3, and the second is stopped at that lower bound.
    spin->Step(false);
    spin->Step(false);
    EXPECT_EQ(brush().dimension, 3);
}

TEST_F(CorrectionBrushPanel, UsingThePanelUnderAnotherToolStartsTheBrush)
{
    ASSERT_TRUE(view.Handle(33298));
    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    // The panel stays open when another tool is chosen, and an edit in it makes the brush current
    // again, in the soften mode it had before.
    panel().SetDlgItemText(CDlgAdoucir::IDC_DIMENSION, "15");
    EXPECT_EQ(CurrentToolId, SToolCorrectVisual::Id);
    EXPECT_EQ(brush().mode, SToolCorrectVisual::Soften);
    EXPECT_EQ(brush().dimension, 15);

    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    // OnOK does not close this panel: it brings the brush back and the window stays.
    EXPECT_TRUE(panel().OnOK());
    EXPECT_EQ(CurrentToolId, SToolCorrectVisual::Id);
    EXPECT_TRUE(panel().HasWindow());
}

TEST_F(CorrectionBrushPanel, EscapeStoresTheValuesAndGoesBackToTheSelectionTool)
{
    ASSERT_TRUE(view.Handle(33298));
    panel().SetDlgItemText(CDlgAdoucir::IDC_DIMENSION, "11");
    panel().Item<QSlider>(CDlgAdoucir::IDC_QUALITY)->setValue(8);
    panel().OnQualityReleased();
    panel().OnCancel();
    EXPECT_EQ(Stored("S_DB_I"), 11);
    EXPECT_EQ(Stored("S_OB_I"), 8);
    EXPECT_EQ(brush().dialog, nullptr);
    // Closing also puts the mode back to retouch, although the panel was closed from the soften
    // mode.
    EXPECT_EQ(brush().mode, SToolCorrectVisual::Retouch);
    EXPECT_EQ(CurrentToolId, SelectionToolId);

    // The next command makes a new panel from the stored values.
    ASSERT_TRUE(view.Handle(33298));
    ASSERT_NE(brush().dialog, nullptr);
    EXPECT_EQ(panel().GetDlgItemText(CDlgAdoucir::IDC_DIMENSION), "11");
    EXPECT_EQ(brush().quality, 8);
}

} // namespace
