// The copy and geometry parameter dialogs: what they show, what they refuse, and what the
// caller reads after OK or Annuler.

#include "geometry/GeoMath.h"
#include "geometry/SBezGen.h"
#include "geometry/Units.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/CBezConfig.h"
#include "tools/CDlgBreakCercle.h"
#include "tools/CMultiplyDlg.h"
#include "tools/SCirConcDlg.h"

#include <QCheckBox>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using plat::ui::Dialog;

// The display unit is inches in every test.
class ParameterDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedUnit_ = MeasureUnit;
        SetMeasureUnit(1);
    }
    void TearDown() override { SetMeasureUnit(savedUnit_); }

    int savedUnit_ = 0;
};

TEST_F(ParameterDialogs, MultiplyOpensOnColumnsWithOnlyTheCircularLayoutOpeningAngleAndRadius)
{
    CMultiplyDlg dialog(nullptr, 3, 0.25, 0.5);
    EXPECT_DOUBLE_EQ(dialog.m_radius, InternalToUnit(10.0, 1.0, MeasureUnit));
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_layout, CMultiplyDlg::LayoutColumns);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CMultiplyDlg::IDC_COLUMNS));
    EXPECT_FALSE(dialog.IsItemEnabled(CMultiplyDlg::IDC_ANGLE));

    const struct {
        int button;
        int32_t layout;
        bool circular;
    } clicks[] = {
        {CMultiplyDlg::IDC_CIRCULAR, CMultiplyDlg::LayoutCircular, true},
        {CMultiplyDlg::IDC_DOWN, CMultiplyDlg::LayoutDown, false},
        {CMultiplyDlg::IDC_CIRCULAR, CMultiplyDlg::LayoutCircular, true},
        {CMultiplyDlg::IDC_LEFT, CMultiplyDlg::LayoutLeft, false},
        {CMultiplyDlg::IDC_RIGHT, CMultiplyDlg::LayoutRight, false},
        {CMultiplyDlg::IDC_UP, CMultiplyDlg::LayoutUp, false},
    };
    for (const auto& click : clicks) {
        dialog.ClickButton(click.button);
        EXPECT_EQ(dialog.m_layout, click.layout) << click.button;
        EXPECT_EQ(dialog.IsItemEnabled(CMultiplyDlg::IDC_ANGLE), click.circular) << click.button;
        EXPECT_EQ(dialog.IsItemEnabled(CMultiplyDlg::IDC_RADIUS), click.circular) << click.button;
    }
}

TEST_F(ParameterDialogs, MultiplyAngleComesBackIntoOneTurnAndLeavesInRadians)
{
    const struct {
        const char* typed;
        bool refused; // the range message is shown on the way
        const char* shown;
        double radians;
    } cases[] = {
        {"725", true, "5", DegreesToRadians(5.0)},
        {"-30", true, "330", DegreesToRadians(330.0)},
        {"90", false, "90", Pi / 2.0},
    };
    for (const auto& c : cases) {
        plat::ui::ScriptedResponder responder;
        CMultiplyDlg dialog(nullptr, 2, 1.0, 1.0);
        dialog.OnInitDialog();
        dialog.ClickButton(CMultiplyDlg::IDC_CIRCULAR);
        dialog.SetDlgItemText(CMultiplyDlg::IDC_ANGLE, c.typed);
        EXPECT_EQ(responder.Texts().size(), c.refused ? 1u : 0u) << c.typed;
        EXPECT_EQ(dialog.GetDlgItemText(CMultiplyDlg::IDC_ANGLE), c.shown);
        ASSERT_TRUE(dialog.OnOK()) << c.typed;
        EXPECT_NEAR(dialog.m_angle, c.radians, 1e-12) << c.typed;
        EXPECT_EQ(dialog.m_layout, CMultiplyDlg::LayoutCircular);
    }
}

TEST_F(ParameterDialogs, MultiplyRefusesACountOutsideItsRangeAndKeepsTheDialogOpen)
{
    for (const char* typed : {"0", "10000", "deux"}) {
        plat::ui::ScriptedResponder responder;
        CMultiplyDlg dialog(nullptr, 4, 1.0, 1.0);
        dialog.OnInitDialog();
        dialog.SetDlgItemText(CMultiplyDlg::IDC_COUNT, typed);
        EXPECT_FALSE(dialog.OnOK()) << typed;
        EXPECT_EQ(dialog.GetResult(), 0) << typed;
        EXPECT_EQ(responder.Texts().size(), 1u) << typed;
        EXPECT_EQ(dialog.m_count, 4u);
        EXPECT_DOUBLE_EQ(dialog.m_angle, 10.0); // still degrees: nothing was converted
    }
}

TEST_F(ParameterDialogs, MultiplyThroughTheModalRunner)
{
    for (bool accept : {true, false}) {
        auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<CMultiplyDlg>([accept](CMultiplyDlg& d) {
            d.OnInitDialog();
            d.SetDlgItemText(CMultiplyDlg::IDC_COUNT, "7");
            d.SetDlgItemText(CMultiplyDlg::IDC_SPACING_X, "0.75");
            d.ClickButton(CMultiplyDlg::IDC_LEFT);
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
        CMultiplyDlg dialog(nullptr, 3, 0.25, 0.5);
        EXPECT_EQ(dialog.DoModal(), accept ? Dialog::IDOK : Dialog::IDCANCEL);
        Dialog::SetModalRunner(previous);
        EXPECT_EQ(dialog.m_count, accept ? 7u : 3u);
        EXPECT_DOUBLE_EQ(dialog.m_spacingX, accept ? 0.75 : 0.25);
        EXPECT_DOUBLE_EQ(dialog.m_spacingY, 0.5);
        EXPECT_NEAR(dialog.m_angle, accept ? DegreesToRadians(10.0) : 10.0, 1e-12);
    }
}

TEST_F(ParameterDialogs, ConcentricCirclesGivesBackWhatWasSetOrTyped)
{
    for (bool accept : {true, false}) {
        auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<SCirConcDlg>([accept](SCirConcDlg& d) {
            d.OnInitDialog();
            EXPECT_EQ(d.GetDlgItemText(SCirConcDlg::IDC_THICKNESS), "0.05");
            EXPECT_TRUE(d.IsDlgButtonChecked(SCirConcDlg::IDC_OUTSIDE));
            d.SetDlgItemText(SCirConcDlg::IDC_THICKNESS, "0.2");
            d.SetDlgItemText(SCirConcDlg::IDC_COUNT, "3");
            d.Item<QCheckBox>(SCirConcDlg::IDC_INSIDE)->click();
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
        SCirConcDlg dialog;
        dialog.SetValues(0.05, 1, 1, 0);
        EXPECT_EQ(dialog.DoModal(), accept ? Dialog::IDOK : Dialog::IDCANCEL);
        Dialog::SetModalRunner(previous);
        double thickness = 0.0;
        uint32_t count = 0;
        int32_t outside = 0, inside = 0;
        dialog.GetValues(thickness, count, outside, inside);
        EXPECT_DOUBLE_EQ(thickness, accept ? 0.2 : 0.05);
        EXPECT_EQ(count, accept ? 3u : 1u);
        EXPECT_EQ(outside, 1);
        // A click on a check box counts at once, whatever button closes the dialog.
        EXPECT_EQ(inside, 1);
    }
}

TEST_F(ParameterDialogs, BreakCircleNeverRefusesAndLeavesTheGapInDocumentUnits)
{
    const struct {
        const char* count;
        const char* spacing;
        int32_t expectedCount;
        double expectedSpacing;
    } cases[] = {
        {"4", "0.1", 4, 1000.0},
        {"-3", "-1", 0, 0.0},
        {"2", "0", 2, 0.0},
    };
    for (const auto& c : cases) {
        plat::ui::ScriptedResponder responder;
        CDlgBreakCercle dialog;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.GetDlgItemText(CDlgBreakCercle::IDC_SPACING), "0.1");
        dialog.SetDlgItemText(CDlgBreakCercle::IDC_COUNT, c.count);
        dialog.SetDlgItemText(CDlgBreakCercle::IDC_SPACING, c.spacing);
        dialog.CheckDlgButton(CDlgBreakCercle::IDC_CLOSE, true);
        ASSERT_TRUE(dialog.OnOK()) << c.count;
        EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
        EXPECT_TRUE(responder.Texts().empty());
        EXPECT_EQ(dialog.m_count, c.expectedCount);
        EXPECT_NEAR(dialog.m_spacing, c.expectedSpacing, 1e-9);
        EXPECT_EQ(dialog.m_close, 1);
    }
    CDlgBreakCercle cancelled;
    cancelled.OnInitDialog();
    cancelled.SetDlgItemText(CDlgBreakCercle::IDC_COUNT, "5");
    cancelled.OnCancel();
    EXPECT_EQ(cancelled.m_count, 0);
    EXPECT_DOUBLE_EQ(cancelled.m_spacing, 0.1);
}

TEST_F(ParameterDialogs, BezierSettingsResetFollowsTheFittingScale)
{
    const double savedScale = FitFlatScale;
    for (double scale : {100.0, 10000.0}) {
        FitFlatScale = scale;
        CBezConfig dialog(nullptr, 1.0, 50.0, 20.0, 3);
        dialog.OnInitDialog();
        dialog.ClickButton(CBezConfig::IDC_RESET);
        EXPECT_EQ(dialog.GetDlgItemText(CBezConfig::IDC_ITERATIONS), "5");
        ASSERT_TRUE(dialog.OnOK());
        double angle = 0, resolution = 0, length = 0;
        int32_t iterations = 0;
        dialog.GetValues(angle, resolution, length, iterations);
        EXPECT_NEAR(angle, Pi / 10.0, 1e-12);
        EXPECT_NEAR(resolution, scale / 60.0, 1e-9); // 1.67, or 166.67 once paths were refitted
        EXPECT_DOUBLE_EQ(length, 100.0);
        EXPECT_EQ(iterations, 5);
    }
    FitFlatScale = savedScale;
}

TEST_F(ParameterDialogs, BezierSettingsRefuseTextThatIsNoNumber)
{
    plat::ui::ScriptedResponder responder;
    CBezConfig dialog(nullptr, 1.0, 50.0, 20.0, 3);
    dialog.OnInitDialog();
    dialog.SetDlgItemText(CBezConfig::IDC_ITERATIONS, "2.5");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(responder.Texts().size(), 1u);
    double angle = 0, resolution = 0, length = 0;
    int32_t iterations = 0;
    dialog.GetValues(angle, resolution, length, iterations);
    EXPECT_EQ(iterations, 3);
}

} // namespace
