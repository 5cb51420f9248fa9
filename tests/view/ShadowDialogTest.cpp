// The shading settings: the distances shown in the display unit, and the displacement that
// OK gives for each direction, inside or outside.

#include "elements/RecordCodes.h"

#include "document/DocumentFixtures.h"
#include "geometry/Units.h"
#include "pathops/view/CShadowDlg.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using Offset = std::pair<int32_t, int32_t>;

// Drives the dialog as a user would, by filling fields, checking buttons and pressing OK, then
// asks ComputeOffset for the displacement in document units, 10000 to the inch. OnOK reads the
// controls into the dialog's members and ComputeOffset works from those, so a test may also set
// the members directly. The display unit is a shared setting and is chosen before the dialog is
// initialised, since the distances are shown in it.
class ShadowDialog : public DocumentTest {
protected:
    // Scopes the changes that the tests make to the shared geometry settings.
    ScopedGeometrySettings unit_;
};

TEST_F(ShadowDialog, DefaultsGiveAQuarterInchInEveryUnit)
{
    const struct {
        // The same quarter inch reads 0.635 in centimetres and 6.35 in millimetres. A null text
        // means that only the resulting offset is checked for that unit.
        int unit;
        const char* shown;
    } cases[] = {{1, "0.25"}, {0, "0.635"}, {5, "6.35"}, {4, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EditGeometrySettings().MeasureUnit = c.unit;
        for (const int interior : {0, 1}) {
            CShadowDlg dialog;
            ASSERT_TRUE(dialog.OnInitDialog());
            if (c.shown) {
                EXPECT_EQ(dialog.GetDlgItemText(CShadowDlg::IDC_OFFSET_X), c.shown);
                EXPECT_EQ(dialog.GetDlgItemText(CShadowDlg::IDC_OFFSET_Y), c.shown);
            }
            EXPECT_TRUE(dialog.IsDlgButtonChecked(CShadowDlg::IDC_UPPER_RIGHT));
            dialog.CheckDlgButton(CShadowDlg::IDC_INTERIOR, interior != 0);
            ASSERT_TRUE(dialog.OnOK());
            // The text goes back through the unit conversion and must land on exactly 2500 units.
            // Inside, both signs turn.
            EXPECT_EQ(dialog.ComputeOffset(view), interior ? Offset(-2500, -2500) : Offset(2500, 2500));
            EXPECT_EQ(dialog.GetColor(), 0x0000FFu);
        }
    }
}

TEST_F(ShadowDialog, EachDirectionTakesItsComponents)
{
    EditGeometrySettings().MeasureUnit = 1;
    const struct {
        int radio;
        // The two distances differ, 0.1 for 1000 and 0.2 for 2000, so swapped axes would show. A
        // straight direction zeroes the other component.
        Offset outside;
    } cases[] = {
        {CShadowDlg::IDC_UPPER_LEFT, {-1000, 2000}},  {CShadowDlg::IDC_TOP, {0, 2000}},
        {CShadowDlg::IDC_UPPER_RIGHT, {1000, 2000}},  {CShadowDlg::IDC_RIGHT, {1000, 0}},
        {CShadowDlg::IDC_LOWER_RIGHT, {1000, -2000}}, {CShadowDlg::IDC_BOTTOM, {0, -2000}},
        {CShadowDlg::IDC_LOWER_LEFT, {-1000, -2000}}, {CShadowDlg::IDC_LEFT, {-1000, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        for (const bool interior : {false, true}) {
            CShadowDlg dialog;
            ASSERT_TRUE(dialog.OnInitDialog());
            dialog.SetDlgItemText(CShadowDlg::IDC_OFFSET_X, "0.1");
            dialog.SetDlgItemText(CShadowDlg::IDC_OFFSET_Y, "0.2");
            // The range clears the default upper-right button, leaving one direction checked.
            dialog.CheckRadioButton(CShadowDlg::IDC_UPPER_LEFT, CShadowDlg::IDC_LEFT, c.radio);
            dialog.CheckDlgButton(CShadowDlg::IDC_INTERIOR, interior);
            ASSERT_TRUE(dialog.OnOK());
            // For example, upper left gives (-1000, 2000) outside and (1000, -2000) inside.
            const Offset expected = interior ? Offset(-c.outside.first, -c.outside.second) : c.outside;
            EXPECT_EQ(dialog.ComputeOffset(view), expected);
        }
    }
}

TEST_F(ShadowDialog, TheSignGoesOnBeforeTheRounding)
{
    EditGeometrySettings().MeasureUnit = 1;
    CShadowDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // Set past the text fields, so that no formatting or parsing can disturb the exact half.
    dialog.m_offsetX = 0.00025; // 2.5 units
    dialog.m_offsetY = 0.00025;
    // The test means something only on an exact half, so this is checked first.
    ASSERT_DOUBLE_EQ(view.FromDisplayUnits(dialog.m_offsetX), 2.5);
    dialog.m_direction = 3; // right
    // Halves round upwards: 2.5 gives 3 and -2.5 gives -2. Rounding before the sign would give -3
    // to the left.
    EXPECT_EQ(dialog.ComputeOffset(view), Offset(3, 0));
    dialog.m_direction = 7; // left
    EXPECT_EQ(dialog.ComputeOffset(view), Offset(-2, 0));
    dialog.m_direction = 5; // bottom
    EXPECT_EQ(dialog.ComputeOffset(view), Offset(0, -2));
}

TEST_F(ShadowDialog, ADistanceThatIsNoNumberKeepsTheDialogOpen)
{
    EditGeometrySettings().MeasureUnit = 1;
    // Must exist before OnOK, as it collects the message that the refusal raises.
    plat::ui::ScriptedResponder responder;
    CShadowDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.SetDlgItemText(CShadowDlg::IDC_OFFSET_Y, "abc");
    EXPECT_FALSE(dialog.OnOK());
    // A result of 0 shows that the dialog has not been ended.
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(responder.Texts().size(), 1u);
    // A click on a direction reads the fields too, and is refused the same way.
    dialog.ClickButton(CShadowDlg::IDC_TOP);
    // The count runs on from the first refusal, so the click added exactly one message.
    EXPECT_EQ(responder.Texts().size(), 2u);
}

// Stands in for the colour chooser. An empty answer means cancel; asked keeps the colour the
// dialog proposed.
struct ColourAnswer : plat::ui::ChooserResponder {
    std::optional<plat::gdi::Color> answer;
    plat::gdi::Color asked = 0;
    std::optional<plat::gdi::Color> RespondColor(const plat::ui::ColorRequest& request) override
    {
        asked = request.initial;
        return answer;
    }
};

TEST_F(ShadowDialog, TheColourChooserChangesTheColourOnlyOnOk)
{
    ColourAnswer chooser;
    plat::ui::ChooserResponder* previous = plat::ui::SetChooserResponder(&chooser);
    CShadowDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // The answer is still empty, so this click is a cancel and must leave the default red.
    dialog.ClickButton(CShadowDlg::IDC_COLOR);
    EXPECT_EQ(chooser.asked, 0x0000FFu);
    EXPECT_EQ(dialog.GetColor(), 0x0000FFu);
    chooser.answer = 0x00FF00;
    dialog.ClickButton(CShadowDlg::IDC_COLOR);
    EXPECT_EQ(dialog.GetColor(), 0x00FF00u);
    // The chooser is a local object, so the global pointer must stop referring to it before the
    // test returns.
    plat::ui::SetChooserResponder(previous);
}

} // namespace
