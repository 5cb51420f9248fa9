// "Chiffres": the dialog filled from the profile section "Number Production " (with its
// trailing blank), the settings stored after OK whether numbers were made or not, and the run
// in document units.

#include "InchSquareFixture.h"
#include "dialogs/DProductionchiffre.h"
#include "elements/SElem.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using plat::ui::Dialog;

constexpr int NumberProductionCommand = 33305;
constexpr const char* Section = "Number Production ";

// Answer must come before view.Handle: the command opens its dialog inside that call, and the
// installed runner fills and closes it there. The tests then look at opened, the elements on the
// page and the profile.
class NumberProductionCommand_ : public InchSquareTest {
protected:
    void SetUp() override
    {
        InchSquareTest::SetUp();
        // The profile is shared by the whole process, so settings stored by one test would become
        // the opening values of the next and break the checks for missing keys.
        plat::Profile::Application().DeleteSection(Section);
    }
    // Answers the dialog: what it opened with is kept, the test types, then OK or Cancel.
    void Answer(std::function<void(DProductionchiffre&)> type, bool accept = true)
    {
        // The runner stays installed after it has answered, so one Answer serves each later
        // opening until another replaces it; the last test relies on this.
        Dialog::SetModalRunner(
            Dialog::RunnerFor<DProductionchiffre>([this, type, accept](DProductionchiffre& d) {
                d.OnInitDialog();
                // Copied before type runs, so opened holds the loaded values and not those the
                // test enters.
                opened = {d.startNumber,     d.endNumber, d.horizontalSpacing,
                          d.characterHeight, d.step,      d.printDirectly};
                type(d);
                d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
                // The dialog's own result is returned, not the button clicked, because OK can be
                // refused, as with a step of 0.
                return d.GetResult();
            }));
    }
    int Numbers()
    {
        int count = 0;
        // Deleted elements stay in the list with their flag set, so they are skipped here.
        for (auto& element : doc.elements)
            count += element->IsTextLine() && !element->m_deleted;
        return count;
    }
    struct Opened {
        int32_t start, end;
        double horizontal, height;
        int32_t step;
        int print;
    } opened{};
};

TEST_F(NumberProductionCommand_, TheSettingsComeFromTheProfileAndGoBackAfterOk)
{
    Answer([](DProductionchiffre&) {});
    view.Handle(NumberProductionCommand);
    EXPECT_EQ(opened.start, 1);
    EXPECT_EQ(opened.end, 1);
    EXPECT_DOUBLE_EQ(opened.horizontal, 2.5);
    EXPECT_DOUBLE_EQ(opened.height, 0.125);
    EXPECT_EQ(opened.step, 1);
    EXPECT_EQ(opened.print, 0);
    EXPECT_EQ(Numbers(), 0) << "first equal to last makes nothing";
    const plat::Profile& profile = plat::Profile::Application();
    // The profile holds whole thousandths: 2.5 is stored as 2500. The fallback of -1 tells a
    // missing key from a stored value.
    EXPECT_EQ(profile.GetInt(Section, "Horizontal Space", -1), 2500) << "stored all the same";

    Answer([](DProductionchiffre& d) {
        d.SetDlgItemText(DProductionchiffre::IDC_START, "1");
        d.SetDlgItemText(DProductionchiffre::IDC_END, "3");
        d.SetDlgItemText(DProductionchiffre::IDC_START_WORD, "A-");
        // 2.5004 is 2500.4 thousandths: the run places the numbers with the fraction, at 25004
        // units, while the profile keeps 2500.
        d.SetDlgItemText(DProductionchiffre::IDC_HORIZONTAL, "2.5004");
        d.SetDlgItemText(DProductionchiffre::IDC_VERTICAL, "0.5");
    });
    view.Handle(NumberProductionCommand);
    EXPECT_EQ(Numbers(), 3);
    for (auto& element : doc.elements)
        if (element->IsTextLine()) {
            // 2.5004 inches as whole document units.
            EXPECT_NEAR(element->GetBoundRect(false).left, 25004, 400);
            break;
        }
    EXPECT_EQ(profile.GetInt(Section, "End", -1), 3);
    EXPECT_EQ(profile.GetInt(Section, "Horizontal Space", -1), 2500);
    EXPECT_EQ(profile.GetInt(Section, "Vertical Space", -1), 500);
    EXPECT_EQ(profile.GetString(Section, "Start Word"), "A-");

    // A new opening reads the stored numbers in whatever unit is current.
    EditGeometrySettings().MeasureUnit = 0;
    Answer([](DProductionchiffre&) {}, false);
    view.Handle(NumberProductionCommand);
    EXPECT_EQ(opened.end, 3);
    // The 2500 stored under inches still reads as 2.5 here: the change of unit converts nothing.
    EXPECT_DOUBLE_EQ(opened.horizontal, 2.5);
}

TEST_F(NumberProductionCommand_, CancelStoresNothingAndAStepBelowOneIsRefused)
{
    Answer([](DProductionchiffre& d) { d.SetDlgItemText(DProductionchiffre::IDC_END, "9"); }, false);
    view.Handle(NumberProductionCommand);
    EXPECT_FALSE(plat::Profile::Application().Find(Section, "End"));

    // The range 1 to 9 would give numbers with a valid step, so the zero count below comes from
    // the step alone.
    Answer([](DProductionchiffre& d) {
        d.SetDlgItemText(DProductionchiffre::IDC_END, "9");
        d.SetDlgItemText(DProductionchiffre::IDC_STEP, "0");
    });
    view.Handle(NumberProductionCommand);
    EXPECT_EQ(Numbers(), 0);
    EXPECT_FALSE(plat::Profile::Application().Find(Section, "Step"));
}

TEST_F(NumberProductionCommand_, PrintingStartsTickedWhenThePageHasANumberingFrame)
{
    square->SetNumberTemplate(true);
    Answer([](DProductionchiffre&) {}, false);
    view.Handle(NumberProductionCommand);
    EXPECT_EQ(opened.print, 1);
    // Cancel left the page unchanged, so this flag is the only difference between the two
    // openings.
    square->m_deleted = 1;
    view.Handle(NumberProductionCommand);
    EXPECT_EQ(opened.print, 0);
}

} // namespace
