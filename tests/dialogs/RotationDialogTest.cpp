// The rotation dialog: the fields it shows on opening, the arrows of its spins, the checks of
// OK, what Cancel gives back, and how its modal run is answered.

#include "dialogs/DRotation.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a DRotation directly, with no window on a screen. Open plays the part of the command: it
// writes the public fields first and then calls OnInitDialog, which fills the texts from them. The
// order matters, since texts typed earlier would not stem from those fields. Whatever the dialog
// tells the user is collected in messages, so a test can also prove that it said nothing.
class RotationDialog : public ::testing::Test {
protected:
    // A dialog opened with the fields a command wrote.
    static void Open(DRotation& dialog, double angle, double centreX, double centreY)
    {
        dialog.angle = angle;
        dialog.centreX = centreX;
        dialog.centreY = centreY;
        dialog.OnInitDialog();
    }

    plat::ui::ScriptedResponder messages;

private:
    ScopedSettings settings_;
};

TEST_F(RotationDialog, OpensWithTheCentreRoundedToTheShownDecimals)
{
    // The decimals come from displayPrecision and zeros at the end are dropped: with 3 decimals
    // 2.0004 shows as "2", with 1 decimal -0.06 shows as "-0.1".
    struct Case {
        int precision;
        double centreX, centreY;
        const char* shownX;
        const char* shownY;
    };
    const Case cases[] = {
        {3, 1.23456, -7.5, "1.235", "-7.5"},
        {3, 2.0004, 12345.6789, "2", "12345.679"},
        {1, 1.23456, -0.06, "1.2", "-0.1"},
        {0, 1.6, -2.4, "2", "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownX);
        EditSettings().displayPrecision = c.precision;
        DRotation dialog;
        Open(dialog, 45.0, c.centreX, c.centreY);
        EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_ANGLE), "45");
        EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_CENTRE_X), c.shownX);
        EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_CENTRE_Y), c.shownY);
        // The result stays 0 while the dialog is open; OK and Cancel put their own id there.
        EXPECT_EQ(dialog.GetResult(), 0);
        // OK without a change returns what was shown.
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_EQ(dialog.GetResult(), DRotation::IDOK);
        EXPECT_DOUBLE_EQ(dialog.angle, 45.0);
        // OK reads the texts back, so the digits that were not shown are lost: 1.23456 opened with
        // 3 decimals comes out as 1.235.
        EXPECT_DOUBLE_EQ(dialog.centreX, std::stod(c.shownX));
        EXPECT_DOUBLE_EQ(dialog.centreY, std::stod(c.shownY));
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(RotationDialog, TypedValuesComeOutOnOk)
{
    DRotation dialog;
    Open(dialog, 0.0, 1.0, 1.0);
    // Spaces around a number and a leading plus sign are accepted.
    dialog.SetDlgItemText(DRotation::IDC_ANGLE, " -22.5 ");
    // The centre's x has no limit at 99999, unlike its y, where the same text is refused in the
    // next test.
    dialog.SetDlgItemText(DRotation::IDC_CENTRE_X, "100000");
    dialog.SetDlgItemText(DRotation::IDC_CENTRE_Y, "+3.25");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_DOUBLE_EQ(dialog.angle, -22.5);
    EXPECT_DOUBLE_EQ(dialog.centreX, 100000.0);
    EXPECT_DOUBLE_EQ(dialog.centreY, 3.25);
}

TEST_F(RotationDialog, OkRefusesNumbersOutOfRangeAndTextsThatAreNotNumbers)
{
    struct Case {
        int id;
        const char* text;
        bool accepted;
        const char* message;
    };
    const char* angleRange = "Entrez un nombre compris entre -360 et 360.";
    const char* yRange = "Entrez un nombre compris entre -99999 et 99999.";
    const char* notANumber = "Entrez un nombre.";
    // Both ends of a range belong to it: 360 passes and -360.5 does not. "nan" and "inf" count as
    // texts that are no number, although the C library's parsers would read them, and so does a
    // decimal comma. An exponent as in "-1e9" is accepted.
    const Case cases[] = {
        {DRotation::IDC_ANGLE, "360", true, ""},
        {DRotation::IDC_ANGLE, "-360", true, ""},
        {DRotation::IDC_ANGLE, "400", false, angleRange},
        {DRotation::IDC_ANGLE, "-360.5", false, angleRange},
        {DRotation::IDC_ANGLE, "", false, notANumber},
        {DRotation::IDC_ANGLE, "abc", false, notANumber},
        {DRotation::IDC_ANGLE, "12deg", false, notANumber},
        {DRotation::IDC_ANGLE, "nan", false, notANumber},
        {DRotation::IDC_CENTRE_X, "100000", true, ""},
        {DRotation::IDC_CENTRE_X, "-1e9", true, ""},
        {DRotation::IDC_CENTRE_X, "1,5", false, notANumber},
        {DRotation::IDC_CENTRE_X, "inf", false, notANumber},
        {DRotation::IDC_CENTRE_Y, "99999", true, ""},
        {DRotation::IDC_CENTRE_Y, "-99999", true, ""},
        {DRotation::IDC_CENTRE_Y, "100000", false, yRange},
        {DRotation::IDC_CENTRE_Y, "-100000", false, yRange},
        {DRotation::IDC_CENTRE_Y, " ", false, notANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        // The responder serves all the rows, and the refusal check compares the whole list, so
        // messages of an earlier row have to go.
        messages.Clear();
        DRotation dialog;
        Open(dialog, 10.0, 2.0, 3.0);
        // A good value typed in another field is not taken either when one is refused.
        if (c.id != DRotation::IDC_ANGLE)
            dialog.SetDlgItemText(DRotation::IDC_ANGLE, "20");
        dialog.SetDlgItemText(c.id, c.text);
        EXPECT_EQ(dialog.OnOK(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.GetResult(), DRotation::IDOK);
            EXPECT_TRUE(messages.Texts().empty());
            continue;
        }
        EXPECT_EQ(dialog.GetResult(), 0) << "the dialog stays open";
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        // A refused OK writes no field at all. In the centre rows the angle typed as 20 is valid,
        // yet the field still holds the 10 it was opened with.
        EXPECT_DOUBLE_EQ(dialog.angle, 10.0);
        EXPECT_DOUBLE_EQ(dialog.centreX, 2.0);
        EXPECT_DOUBLE_EQ(dialog.centreY, 3.0);
    }
}

TEST_F(RotationDialog, CentreArrowsMoveTheCentreTheOtherWay)
{
    // The upper arrow lowers the coordinate and the lower one raises it: x goes from 1.235 to
    // 0.235 with the upper arrow. For y the step grows with the time held: after 2 seconds it is
    // still 1 (5 to 6), after 3 seconds it is 5 (5 to 10).
    struct Case {
        int spin;
        bool upper;
        int secondsHeld;
        const char* shownX;
        const char* shownY;
    };
    const Case cases[] = {
        {DRotation::IDC_CENTRE_X_SPIN, true, 0, "0.235", "5"},
        {DRotation::IDC_CENTRE_X_SPIN, false, 0, "2.235", "5"},
        // The centre-x spin keeps a step of 1 however long the arrow is held.
        {DRotation::IDC_CENTRE_X_SPIN, true, 5, "0.235", "5"},
        {DRotation::IDC_CENTRE_Y_SPIN, true, 0, "1.235", "4"},
        {DRotation::IDC_CENTRE_Y_SPIN, false, 2, "1.235", "6"},
        {DRotation::IDC_CENTRE_Y_SPIN, false, 3, "1.235", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shownX) + " " + c.shownY);
        EditSettings().displayPrecision = 3;
        DRotation dialog;
        Open(dialog, 0.0, 1.23456, 5.0);
        dialog.PressSpinArrow(c.spin, c.upper, c.secondsHeld);
        EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_CENTRE_X), c.shownX);
        EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_CENTRE_Y), c.shownY);
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(RotationDialog, CentreArrowTakesTheTypedValuesOrNothingWhenOneIsRefused)
{
    DRotation dialog;
    Open(dialog, 0.0, 1.0, 1.0);
    dialog.SetDlgItemText(DRotation::IDC_ANGLE, "15");
    dialog.SetDlgItemText(DRotation::IDC_CENTRE_X, "7.5");
    // The arrow first reads every typed field and then steps, so it starts from the 7.5 typed and
    // not from the 1.0 the dialog was opened with.
    dialog.PressSpinArrow(DRotation::IDC_CENTRE_X_SPIN, false);
    EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_CENTRE_X), "8.5");
    EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_ANGLE), "15");
    EXPECT_TRUE(messages.Texts().empty());

    dialog.SetDlgItemText(DRotation::IDC_ANGLE, "999");
    // The angle is checked although the arrow belongs to the x spin. As 999 is refused, the step
    // to 7.5 does not happen, and the refused text stays for the user to correct.
    dialog.PressSpinArrow(DRotation::IDC_CENTRE_X_SPIN, true);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Entrez un nombre compris entre -360 et 360."});
    EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_CENTRE_X), "8.5");
    EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_ANGLE), "999");
    // The field itself holds 8.5 from the first press: a centre arrow writes the fields, not just
    // the texts.
    EXPECT_DOUBLE_EQ(dialog.centreX, 8.5);
}

TEST_F(RotationDialog, AngleArrowsWriteWholeDegreesWithinTheRange)
{
    // A press lands on a whole degree, so 30.7 goes up to 31 and not to 31.7. Held for 3 seconds,
    // the step is 20: 100 becomes 120. A step past the end stops there: 350 held for 4 seconds
    // gives 360, not 370.
    struct Case {
        const char* typed;
        bool upper;
        int secondsHeld;
        const char* shown;
    };
    const Case cases[] = {
        {"30", true, 0, "31"},   {"30.7", true, 0, "31"},    {"-30.7", false, 0, "-31"},
        {"360", true, 0, "360"}, {"-360", false, 0, "-360"}, {"100", true, 3, "120"},
        {"350", true, 4, "360"}, {"10", false, 1, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DRotation dialog;
        Open(dialog, 0.0, 0.0, 0.0);
        // The dialog was opened at 0, so the shown results prove that the arrow starts from the
        // typed text.
        dialog.SetDlgItemText(DRotation::IDC_ANGLE, c.typed);
        dialog.PressSpinArrow(DRotation::IDC_ANGLE_SPIN, c.upper, c.secondsHeld);
        EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_ANGLE), c.shown);
        // The field itself takes the value on OK only.
        EXPECT_DOUBLE_EQ(dialog.angle, 0.0);
    }
    // A text that is no number: the spin goes on from where it stood.
    DRotation dialog;
    Open(dialog, 0.0, 0.0, 0.0);
    dialog.SetDlgItemText(DRotation::IDC_ANGLE, "12");
    dialog.PressSpinArrow(DRotation::IDC_ANGLE_SPIN, true);
    // The press before left the spin at 13. As "x" cannot be read, the next press counts on from
    // there to 14, without a message.
    dialog.SetDlgItemText(DRotation::IDC_ANGLE, "x");
    dialog.PressSpinArrow(DRotation::IDC_ANGLE_SPIN, true);
    EXPECT_EQ(dialog.GetDlgItemText(DRotation::IDC_ANGLE), "14");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(RotationDialog, CancelGivesBackTheFieldsAsTheCommandWroteThem)
{
    DRotation dialog;
    Open(dialog, 30.0, 1.23456, 2.0);
    dialog.SetDlgItemText(DRotation::IDC_ANGLE, "90");
    // This press is what carries the typed 90 into the angle field before any OK, so Cancel has
    // something to undo.
    dialog.PressSpinArrow(DRotation::IDC_CENTRE_Y_SPIN, true);
    EXPECT_DOUBLE_EQ(dialog.angle, 90.0);
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), DRotation::IDCANCEL);
    EXPECT_DOUBLE_EQ(dialog.angle, 30.0);
    // Compared with the full value the command wrote, not with a value rounded for display.
    EXPECT_DOUBLE_EQ(dialog.centreX, 1.23456);
    EXPECT_DOUBLE_EQ(dialog.centreY, 2.0);
}

TEST_F(RotationDialog, ModalRunIsAnsweredByTheInstalledRunnerAndOtherwiseCancelledWithoutAScreen)
{
    // No screen here and no runner: nobody can answer.
    {
        DRotation dialog;
        dialog.angle = 5.0;
        EXPECT_EQ(dialog.DoModal(), DRotation::IDCANCEL);
        EXPECT_DOUBLE_EQ(dialog.angle, 5.0);
    }
    struct Case {
        const char* typed;
        int answer;
        int result;
        double angle;
    };
    // The columns are the text typed, what the runner returns, what DoModal must return and the
    // angle left in the dialog afterwards.
    const Case cases[] = {
        {"75", DRotation::IDOK, DRotation::IDOK, 75.0},
        // A runner that gives up after moving things leaves nothing changed.
        {"75", DRotation::IDCANCEL, DRotation::IDCANCEL, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::vector<double> seen;
        // SetModalRunner hands back the runner it replaces. It is put back right after DoModal,
        // because this one refers to seen and c, which end with the round.
        auto previous =
            plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<DRotation>([&](DRotation& dialog) {
                // Recorded before OnInitDialog, to show that the runner receives the fields just
                // as the command set them.
                seen = {dialog.angle, dialog.centreX, dialog.centreY};
                dialog.OnInitDialog();
                dialog.SetDlgItemText(DRotation::IDC_ANGLE, c.typed);
                // The press reads the typed 75 into the angle and moves x from 3 to 2. In the
                // cancelled row the fields have thus changed already, and since the runner never
                // calls OnCancel, it is DoModal that must bring back 5.0 and 3.0.
                dialog.PressSpinArrow(DRotation::IDC_CENTRE_X_SPIN, true);
                if (c.answer == DRotation::IDOK)
                    dialog.OnOK();
                return c.answer;
            }));
        DRotation dialog;
        dialog.angle = 5.0;
        dialog.centreX = 3.0;
        dialog.centreY = 4.0;
        EXPECT_EQ(dialog.DoModal(), c.result);
        plat::ui::Dialog::SetModalRunner(previous);
        EXPECT_EQ(seen, (std::vector<double>{5.0, 3.0, 4.0}));
        EXPECT_DOUBLE_EQ(dialog.angle, c.angle);
        EXPECT_DOUBLE_EQ(dialog.centreX, c.result == DRotation::IDOK ? 2.0 : 3.0);
    }
}

} // namespace
