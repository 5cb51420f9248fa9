// The cutting options dialog: family defaults, the profile keys it fills from and writes back,
// and the range checks of OK.

#include "cutting/window/CDExtraDecoupe.h"

#include "app/AppTestFolder.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"

#include <QSlider>

#include <gtest/gtest.h>

namespace {

// Drives the options dialog without a user: values come from the profile or the family defaults,
// go into the controls, are checked by OnOK and are written by SaveToProfile. LoadFromProfile has
// to run before OnInitDialog, which shows what was loaded. The fixture supplies an empty profile
// and a responder that collects the message texts, so a refused OK can be counted instead of
// waiting for a click.
class CuttingOptions : public ::testing::Test {
protected:
    AppTestFolder folder;
    plat::Profile profile{folder.Path() / "Calquerix.ini"};
    plat::ui::ScriptedResponder messages;
};

TEST_F(CuttingOptions, FamilyDefaults)
{
    struct Case {
        const char* family;
        int32_t resolution;
        int32_t offset;
        int32_t orientation;
    };
    // The family name is compared with its case: "zelkora" gets the same 3, 10, 0 as an empty
    // name. The DIKA row equals that fallback too.
    const Case cases[] = {
        {"ZELKORA", 1, 14, 1}, {"GRAPHTEC", 3, 0, 0}, {"SUMMA", 3, 0, 0},    {"DIKA", 3, 10, 0},
        {"REDSAIL", 3, 10, 1}, {"MINICUT", 3, 10, 1}, {"zelkora", 3, 10, 0}, {"", 3, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        CDExtraDecoupe dialog(&profile);
        dialog.LoadFromProfile(profile, c.family);
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(dialog.GetDlgItemText(CDExtraDecoupe::IDC_CURVE_RESOLUTION), std::to_string(c.resolution));
        EXPECT_EQ(dialog.GetDlgItemText(CDExtraDecoupe::IDC_KNIFE_OFFSET), std::to_string(c.offset));
        EXPECT_EQ(dialog.IsDlgButtonChecked(CDExtraDecoupe::IDC_START_ORIENTATION), c.orientation == 1);
        EXPECT_EQ(dialog.GetDlgItemText(CDExtraDecoupe::IDC_WEEDING_DISTANCE), "0.15");
        EXPECT_EQ(dialog.GetDlgItemText(CDExtraDecoupe::IDC_Z_STEP), "100");
    }
}

TEST_F(CuttingOptions, OkWritesEveryKeyScaled)
{
    ASSERT_TRUE(profile.WriteInt("Cut", "UproolSpeed", 4));
    CDExtraDecoupe dialog(&profile);
    dialog.LoadFromProfile(profile, "DIKA");
    ASSERT_TRUE(dialog.OnInitDialog());
    // UproolSpeed feeds the move slider and DnroolSpeed the cut slider. The second key is not
    // stored yet, so its slider shows the default of 1.
    EXPECT_EQ(dialog.Item<QSlider>(CDExtraDecoupe::IDC_MOVE_SPEED)->value(), 4);
    EXPECT_EQ(dialog.Item<QSlider>(CDExtraDecoupe::IDC_CUT_SPEED)->value(), 1);
    EXPECT_TRUE(dialog.GetDlgItem(CDExtraDecoupe::IDC_SPLIT_PATHS)->isHidden());
    // Kept in thousandths: 250.5 is stored as 250, which loads as 0.25 further down.
    dialog.SetDlgItemText(CDExtraDecoupe::IDC_OVERLAP, "0.2505");
    dialog.SetDlgItemText(CDExtraDecoupe::IDC_TOOL_UP_HEIGHT, "0.5");
    dialog.SetDlgItemText(CDExtraDecoupe::IDC_DEPTH, "0.125");
    dialog.Item<QSlider>(CDExtraDecoupe::IDC_CUT_SPEED)->setValue(7);
    dialog.CheckDlgButton(CDExtraDecoupe::IDC_SORT, true);
    ASSERT_TRUE(dialog.OnOK());
    // Saving follows a successful OnOK, so the file receives accepted values.
    ASSERT_TRUE(dialog.SaveToProfile(profile));

    plat::Profile reread(profile.GetPath());
    EXPECT_EQ(reread.GetInt("Overlap", "Overlap", -1), 250);
    EXPECT_EQ(reread.GetInt("ROUTER", "ZU", -1), 500);
    EXPECT_EQ(reread.GetInt("ROUTER", "ZD", -1), 125);
    // Weed is kept in ten-thousandths, unlike Overlap, ZU and ZD with their thousandths: the
    // default 0.15 gives 1500.
    EXPECT_EQ(reread.GetInt("Cut", "Weed", -1), 1500);
    EXPECT_EQ(reread.GetInt("Cut", "Offset", -1), 10);
    EXPECT_EQ(reread.GetInt("Cut", "DnroolSpeed", -1), 7);
    // This slider was not moved, so the value stored beforehand has to come out unchanged.
    EXPECT_EQ(reread.GetInt("Cut", "UproolSpeed", -1), 4);
    EXPECT_EQ(reread.GetInt("Cut", "Sort", -1), 1);
    EXPECT_EQ(reread.GetInt("Resolution", "Cut Resolution", -1), 3);
    EXPECT_EQ(reread.GetInt("ROUTER", "ZStep", -1), 100);

    CDExtraDecoupe again(&profile);
    again.LoadFromProfile(reread, "DIKA");
    EXPECT_DOUBLE_EQ(again.overlap, 0.25);
    EXPECT_DOUBLE_EQ(again.toolUpHeight, 0.5);
    EXPECT_EQ(again.sort, 1);
}

TEST_F(CuttingOptions, OutOfRangeValuesKeepTheDialogOpen)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {CDExtraDecoupe::IDC_CURVE_RESOLUTION, "101"},
        {CDExtraDecoupe::IDC_KNIFE_OFFSET, "501"},
        {CDExtraDecoupe::IDC_Z_STEP, "0"},
        {CDExtraDecoupe::IDC_PASSES, "901"},
        {CDExtraDecoupe::IDC_DEPTH, "1000"},
        {CDExtraDecoupe::IDC_WEEDING_DISTANCE, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The responder outlives the loop pass; without clearing it, the second case would count
        // two messages.
        messages.Clear();
        CDExtraDecoupe dialog(&profile);
        dialog.LoadFromProfile(profile, "");
        dialog.OnInitDialog();
        // The other controls keep their defaults, so the single message belongs to this value.
        dialog.SetDlgItemText(c.id, c.text);
        EXPECT_FALSE(dialog.OnOK());
        EXPECT_EQ(dialog.GetResult(), 0);
        EXPECT_EQ(messages.Texts().size(), 1u);
    }
    // Neither loading defaults nor a refused OK may create a key.
    EXPECT_TRUE(profile.GetSections().empty());
}

} // namespace
