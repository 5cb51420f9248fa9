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
#include "tools/SContourDlg.h"

#include <QCheckBox>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using plat::ui::Dialog;

// The display unit is inches in every test.
class ParameterDialogs : public ::testing::Test {
protected:
    // Runs before each test body, so the unit is in place before a dialog is built. That matters
    // for CMultiplyDlg, whose radius is already converted when its constructor returns.
    void SetUp() override { EditGeometrySettings().MeasureUnit = 1; }

    // A member of the fixture, so it is constructed before SetUp changes the unit and destroyed
    // after the test body has ended.
    ScopedGeometrySettings geometry_;
};

TEST_F(ParameterDialogs, MultiplyOpensOnColumnsWithOnlyTheCircularLayoutOpeningAngleAndRadius)
{
    // The arguments are the count and the two spacings, as the later tests read them back from
    // m_count, m_spacingX and m_spacingY.
    CMultiplyDlg dialog(nullptr, 3, 0.25, 0.5);
    // Checked ahead of OnInitDialog because the constructor sets it. The expected value goes
    // through the same conversion as the dialog, so it holds for whatever unit SetUp picks.
    EXPECT_DOUBLE_EQ(dialog.m_radius, InternalToUnit(10.0, 1.0, CurrentGeometrySettings().MeasureUnit));
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_layout, CMultiplyDlg::LayoutColumns);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CMultiplyDlg::IDC_COLUMNS));
    EXPECT_FALSE(dialog.IsItemEnabled(CMultiplyDlg::IDC_ANGLE));

    const struct {
        int button;
        int32_t layout;
        // Whether the angle and radius fields should be usable after this click.
        bool circular;
    } clicks[] = {
        {CMultiplyDlg::IDC_CIRCULAR, CMultiplyDlg::LayoutCircular, true},
        {CMultiplyDlg::IDC_DOWN, CMultiplyDlg::LayoutDown, false},
        {CMultiplyDlg::IDC_CIRCULAR, CMultiplyDlg::LayoutCircular, true},
        {CMultiplyDlg::IDC_LEFT, CMultiplyDlg::LayoutLeft, false},
        {CMultiplyDlg::IDC_RIGHT, CMultiplyDlg::LayoutRight, false},
        {CMultiplyDlg::IDC_UP, CMultiplyDlg::LayoutUp, false},
    };
    // One dialog takes all the clicks in turn. The circular button comes twice, so the fields are
    // seen to switch on, off and on again, not just to change once from their opening state.
    for (const auto& click : clicks) {
        dialog.ClickButton(click.button);
        EXPECT_EQ(dialog.m_layout, click.layout) << click.button;
        EXPECT_EQ(dialog.IsItemEnabled(CMultiplyDlg::IDC_ANGLE), click.circular) << click.button;
        EXPECT_EQ(dialog.IsItemEnabled(CMultiplyDlg::IDC_RADIUS), click.circular) << click.button;
    }
}

TEST_F(ParameterDialogs, MultiplyAngleComesBackIntoOneTurnAndLeavesInRadians)
{
    // Whole turns are added or taken away until the angle fits: 725 - 2 * 360 = 5 and -30 + 360 =
    // 330. 90 is already in range, so it passes without a message.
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
        // A new responder for each case, so Texts() counts the messages of this case alone. It is
        // declared before the dialog and therefore outlives it.
        plat::ui::ScriptedResponder responder;
        CMultiplyDlg dialog(nullptr, 2, 1.0, 1.0);
        dialog.OnInitDialog();
        dialog.ClickButton(CMultiplyDlg::IDC_CIRCULAR);
        dialog.SetDlgItemText(CMultiplyDlg::IDC_ANGLE, c.typed);
        // The message and the corrected text are both there before OnOK is called: setting the
        // field's text is enough to trigger the check.
        EXPECT_EQ(responder.Texts().size(), c.refused ? 1u : 0u) << c.typed;
        EXPECT_EQ(dialog.GetDlgItemText(CMultiplyDlg::IDC_ANGLE), c.shown);
        // m_angle holds degrees until OnOK succeeds, so a refusal must stop the test here; the
        // radians expected below would mean nothing.
        ASSERT_TRUE(dialog.OnOK()) << c.typed;
        EXPECT_NEAR(dialog.m_angle, c.radians, 1e-12) << c.typed;
        EXPECT_EQ(dialog.m_layout, CMultiplyDlg::LayoutCircular);
    }
}

TEST_F(ParameterDialogs, MultiplyRefusesACountOutsideItsRangeAndKeepsTheDialogOpen)
{
    // One count too low, one too high and one that is no number. All three must fail in the same
    // way, with a single message.
    for (const char* typed : {"0", "10000", "deux"}) {
        plat::ui::ScriptedResponder responder;
        CMultiplyDlg dialog(nullptr, 4, 1.0, 1.0);
        dialog.OnInitDialog();
        dialog.SetDlgItemText(CMultiplyDlg::IDC_COUNT, typed);
        EXPECT_FALSE(dialog.OnOK()) << typed;
        // A result of 0 is neither IDOK nor IDCANCEL: the dialog has not been closed.
        EXPECT_EQ(dialog.GetResult(), 0) << typed;
        EXPECT_EQ(responder.Texts().size(), 1u) << typed;
        EXPECT_EQ(dialog.m_count, 4u);
        EXPECT_DOUBLE_EQ(dialog.m_angle, 10.0); // still degrees: nothing was converted
    }
}

TEST_F(ParameterDialogs, MultiplyThroughTheModalRunner)
{
    for (bool accept : {true, false}) {
        // The runner plays the user during DoModal: it fills the dialog, presses a button and
        // hands back the result. SetModalRunner returns the runner it replaces, which is kept to
        // be put back.
        auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<CMultiplyDlg>([accept](CMultiplyDlg& d) {
            d.OnInitDialog();
            d.SetDlgItemText(CMultiplyDlg::IDC_COUNT, "7");
            // The vertical spacing is left untouched, so it must still be 0.5 below whichever
            // button is pressed.
            d.SetDlgItemText(CMultiplyDlg::IDC_SPACING_X, "0.75");
            d.ClickButton(CMultiplyDlg::IDC_LEFT);
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
        CMultiplyDlg dialog(nullptr, 3, 0.25, 0.5);
        EXPECT_EQ(dialog.DoModal(), accept ? Dialog::IDOK : Dialog::IDCANCEL);
        // Put back before the values are examined. The check on DoModal is an EXPECT, which lets
        // the test go on after a failure; an ASSERT there could return early and leave this runner
        // installed for later tests.
        Dialog::SetModalRunner(previous);
        EXPECT_EQ(dialog.m_count, accept ? 7u : 3u);
        EXPECT_DOUBLE_EQ(dialog.m_spacingX, accept ? 0.75 : 0.25);
        EXPECT_DOUBLE_EQ(dialog.m_spacingY, 0.5);
        // The opening angle is 10 degrees. OK turns it into about 0.1745 radians, while after a
        // cancel the member still reads 10, so a caller must look at the result before using it.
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
            // A real click on the Qt check box, which toggles it: it starts clear because
            // SetValues passed 0 for the inside, and ends ticked.
            d.Item<QCheckBox>(SCirConcDlg::IDC_INSIDE)->click();
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
        SCirConcDlg dialog;
        // Same order as GetValues: thickness, count, outside, inside. It has to come before
        // DoModal, since OnInitDialog fills the fields from these values inside the runner.
        dialog.SetValues(0.05, 1, 1, 0);
        EXPECT_EQ(dialog.DoModal(), accept ? Dialog::IDOK : Dialog::IDCANCEL);
        Dialog::SetModalRunner(previous);
        // The zeros differ from every value expected below, so an output that GetValues failed to
        // write would show up.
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
    // A typed gap of 0.1 inch comes out as 1000 document units, that is 10000 to the inch.
    // Negative input is raised to 0 without a message, and a gap of 0 is accepted as it is.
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
    // After a cancel the typed 5 is dropped, and the gap is still the opening 0.1 in display
    // units, not the 1000 that OK would leave.
    CDlgBreakCercle cancelled;
    cancelled.OnInitDialog();
    cancelled.SetDlgItemText(CDlgBreakCercle::IDC_COUNT, "5");
    cancelled.OnCancel();
    EXPECT_EQ(cancelled.m_count, 0);
    EXPECT_DOUBLE_EQ(cancelled.m_spacing, 0.1);
}

TEST_F(ParameterDialogs, BezierSettingsResetFollowsTheFittingScale)
{
    const ScopedGeometrySettings geometry;
    for (double scale : {100.0, 10000.0}) {
        EditGeometrySettings().FitFlatScale = scale;
        // None of the starting values equals a value expected after the reset, so the checks below
        // cannot pass unless the button has replaced all four.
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
        // Unlike the resolution, the length is the same for both scales.
        EXPECT_DOUBLE_EQ(length, 100.0);
        EXPECT_EQ(iterations, 5);
    }
}

TEST_F(ParameterDialogs, BezierSettingsRefuseTextThatIsNoNumber)
{
    plat::ui::ScriptedResponder responder;
    CBezConfig dialog(nullptr, 1.0, 50.0, 20.0, 3);
    dialog.OnInitDialog();
    // The iterations are a whole number, so a fraction is refused just like a word would be, and
    // GetValues still gives the 3 from the constructor.
    dialog.SetDlgItemText(CBezConfig::IDC_ITERATIONS, "2.5");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(responder.Texts().size(), 1u);
    double angle = 0, resolution = 0, length = 0;
    int32_t iterations = 0;
    dialog.GetValues(angle, resolution, length, iterations);
    EXPECT_EQ(iterations, 3);
}

TEST_F(ParameterDialogs, OutlineGivesBackWhatWasTypedOnlyAfterOK)
{
    for (bool accept : {true, false}) {
        auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<SContourDlg>([accept](SContourDlg& d) {
            d.OnInitDialog();
            EXPECT_EQ(d.GetDlgItemText(SContourDlg::IDC_THICKNESS), "0.1");
            EXPECT_EQ(d.GetDlgItemText(SContourDlg::IDC_COUNT), "2");
            EXPECT_TRUE(d.IsDlgButtonChecked(SContourDlg::IDC_FILL_COLOUR));
            EXPECT_FALSE(d.IsItemEnabled(SContourDlg::IDC_HUE));
            d.SetDlgItemText(SContourDlg::IDC_THICKNESS, "0.25");
            d.SetDlgItemText(SContourDlg::IDC_COUNT, "4");
            d.Item<QCheckBox>(SContourDlg::IDC_INSIDE)->click();
            d.Item<QCheckBox>(SContourDlg::IDC_GRADIENT)->click();
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
        SContourDlg dialog;
        // Set before DoModal because the runner's OnInitDialog shows them; the first checks in the
        // lambda read these same values back from the fields.
        dialog.m_thickness = 0.1;
        dialog.m_count = 2;
        dialog.m_colourMode = SContourDlg::ColourOfFill;
        EXPECT_EQ(dialog.DoModal(), accept ? Dialog::IDOK : Dialog::IDCANCEL);
        Dialog::SetModalRunner(previous);
        EXPECT_DOUBLE_EQ(dialog.m_thickness, accept ? 0.25 : 0.1);
        EXPECT_EQ(dialog.m_count, accept ? 4u : 2u);
        EXPECT_EQ(dialog.m_outside, 1);
        // Here a ticked box waits for OK, whereas SCirConcDlg takes the click at once. The two
        // dialogs must not be given a common handler without keeping that difference.
        EXPECT_EQ(dialog.m_inside, accept ? 1 : 0);
        EXPECT_EQ(dialog.m_outline, 0);
        EXPECT_EQ(dialog.m_gradient, accept ? 1 : 0);
    }
}

TEST_F(ParameterDialogs, OutlineRefusesCountAndThicknessOutsideTheirRanges)
{
    const struct {
        int field;
        const char* typed;
    } cases[] = {
        {SContourDlg::IDC_COUNT, "0"},       {SContourDlg::IDC_COUNT, "10000"},
        {SContourDlg::IDC_COUNT, "trois"},   {SContourDlg::IDC_THICKNESS, "-0.5"},
        {SContourDlg::IDC_THICKNESS, "1e5"}, {SContourDlg::IDC_THICKNESS, ""},
    };
    for (const auto& c : cases) {
        plat::ui::ScriptedResponder responder;
        SContourDlg dialog;
        dialog.m_thickness = 0.1;
        dialog.m_count = 3;
        dialog.OnInitDialog();
        dialog.SetDlgItemText(SContourDlg::IDC_COUNT, "5");
        dialog.Item<QCheckBox>(SContourDlg::IDC_INSIDE)->click();
        // Typed last so that the bad text is what OnOK finds. In the count cases it overwrites the
        // 5; in the thickness cases the 5 stays as a good value that must still not reach m_count.
        dialog.SetDlgItemText(c.field, c.typed);
        EXPECT_FALSE(dialog.OnOK()) << c.typed;
        EXPECT_EQ(dialog.GetResult(), 0) << c.typed;
        EXPECT_EQ(responder.Texts().size(), 1u) << c.typed;
        // Nothing is taken from a refused run, not even the fields that were good.
        EXPECT_EQ(dialog.m_count, 3u) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.m_thickness, 0.1) << c.typed;
        EXPECT_EQ(dialog.m_inside, 0) << c.typed;
    }
}

TEST_F(ParameterDialogs, OutlineColourIsPickedFromTheHueStripOnlyForAChosenColour)
{
    SContourDlg dialog;
    dialog.m_colourMode = 7; // not a mode: the line's colour
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_colourMode, SContourDlg::ColourOfLine);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(SContourDlg::IDC_LINE_COLOUR));
    const struct {
        int button;
        int32_t mode;
    } clicks[] = {
        {SContourDlg::IDC_CHOSEN_COLOUR, SContourDlg::ColourChosen},
        {SContourDlg::IDC_FILL_COLOUR, SContourDlg::ColourOfFill},
        {SContourDlg::IDC_CHOSEN_COLOUR, SContourDlg::ColourChosen},
    };
    // The last click leaves the chosen colour active, which the hue picks and the mode checked
    // after OnOK below rely on.
    for (const auto& click : clicks) {
        dialog.ClickButton(click.button);
        EXPECT_EQ(dialog.m_colourMode, click.mode);
        EXPECT_EQ(dialog.IsItemEnabled(SContourDlg::IDC_HUE), click.mode == SContourDlg::ColourChosen);
    }

    // Hues are degrees on the colour wheel and wrap round: 360 is red again like 0, and -120 is
    // the same blue as 240. Yellow at 60 is red plus green, hence 0x00FFFF.
    const struct {
        int hue;
        uint32_t rgb; // Windows order: 0x00BBGGRR
    } hues[] = {{0, 0x0000FF},   {60, 0x00FFFF},  {120, 0x00FF00},
                {240, 0xFF0000}, {360, 0x0000FF}, {-120, 0xFF0000}};
    for (const auto& h : hues) {
        dialog.PickHue(h.hue);
        EXPECT_EQ(dialog.m_colour, h.rgb) << h.hue;
    }
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.m_colourMode, SContourDlg::ColourChosen);
    // The blue of the last pick, -120, has to survive OnOK.
    EXPECT_EQ(dialog.m_colour, 0xFF0000u);
}

} // namespace
