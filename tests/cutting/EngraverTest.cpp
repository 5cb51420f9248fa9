// The engraving settings dialog: what it takes from the profile (held to its ranges), what it
// stores on OK, and the colour it gives back.

#include "cutting/window/Engraver.h"
#include "colours/window/CListColorPal.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QDialog>
#include <gtest/gtest.h>

#include <string>

namespace {

using plat::ui::Dialog;

struct Stored {
    int32_t tool, overlap, cleanUp, depth, useOverlap, useCleanUp, style;
};

void Store(const Stored& s)
{
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt("Engraving", "ToolSize", s.tool);
    profile.WriteInt("Engraving", "FillOverlap", s.overlap);
    profile.WriteInt("Engraving", "CleanUpValues", s.cleanUp);
    profile.WriteInt("Engraving", "Profondeur", s.depth);
    profile.WriteInt("Engraving", "UseFillOverlap", s.useOverlap);
    profile.WriteInt("Engraving", "UseCleanFlange", s.useCleanUp);
    profile.WriteInt("Engraving", "FillStyle", s.style);
}

TEST(EngraverDialog, StoredValuesAreHeldToTheRangesOfTheDialog)
{
    struct Case {
        const char* name;
        Stored stored;
        double tool, overlapPercent, overlapValue, depth;
        int useOverlap, style;
    };
    const Case cases[] = {
        {"values in range", {250, 50, 0, 125, 1, 0, 2}, 0.25, 20.0, 0.05, 0.125, 1, 2},
        {"negative lengths, an unknown style and a flag of 5",
         {-4000, -10, -10, -500, 5, 0, 9},
         0.0,
         0.0,
         0.0,
         0.0,
         1,
         3},
        {"an overlap beyond 70 % of the tool", {100, 100, 0, 0, 1, 0, -2}, 0.1, 70.0, 0.07, 0.0, 1, 0},
        {"huge lengths", {2000000000, 0, 0, 2000000000, 0, 0, 1}, 1000.0, 0.0, 0.0, 1000.0, 0, 1},
    };
    for (const Case& c : cases) {
        Store(c.stored);
        Engraver dialog;
        dialog.ReadProfile();
        EXPECT_DOUBLE_EQ(dialog.toolSize, c.tool) << c.name;
        EXPECT_NEAR(dialog.overlapPercent, c.overlapPercent, 1e-9) << c.name;
        EXPECT_NEAR(dialog.overlapValue, c.overlapValue, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(dialog.depth, c.depth) << c.name;
        EXPECT_EQ(dialog.overlap, c.useOverlap) << c.name;
        EXPECT_EQ(dialog.fillStyle, c.style) << c.name;
    }
}

TEST(EngraverDialog, OkStoresTheValuesAndGivesTheFirstListedColourWhenNoneIsChosen)
{
    Store({0, 0, 0, 0, 0, 0, 0});
    Engraver dialog;
    dialog.palette = {{0x000001}, {0x000002}, {0x000003}};
    dialog.OnInitDialog();
    auto* colours = dialog.Item<CListColorPal>(Engraver::IDC_COLOURS);
    ASSERT_NE(colours, nullptr);
    ASSERT_EQ(colours->count(), 3);
    EXPECT_EQ(colours->EntryAt(2)->colour, 1u) << "entries 1, 2, then 0";
    EXPECT_EQ(colours->GetCurSel(), -1);
    EXPECT_EQ(dialog.passes, 1);

    dialog.SetDlgItemText(Engraver::IDC_TOOL_SIZE, "0.25");
    dialog.SetDlgItemText(Engraver::IDC_OVERLAP_VALUE, "0.05");
    dialog.SetDlgItemText(Engraver::IDC_DEPTH, "0.0625");
    dialog.Item<QComboBox>(Engraver::IDC_FILL_STYLE)->setCurrentIndex(1);
    dialog.ClickButton(Dialog::IDOK);
    EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
    EXPECT_EQ(dialog.colour, 0x000002u);
    EXPECT_EQ(dialog.fillStyle, 1);

    const plat::Profile& profile = plat::Profile::Application();
    EXPECT_EQ(profile.GetInt("Engraving", "ToolSize", -1), 250);
    EXPECT_EQ(profile.GetInt("Engraving", "FillOverlap", -1), 50);
    EXPECT_EQ(profile.GetInt("Engraving", "Profondeur", -1), 62);
    EXPECT_EQ(profile.GetInt("Engraving", "FillStyle", -1), 1);
}

TEST(EngraverDialog, PercentagesFollowTheToolSizeTheValuesAndTheSpins)
{
    Store({250, 50, 25, 0, 1, 1, 0});
    Engraver dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_OVERLAP_PERCENT), "20");
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_CLEAN_UP_PERCENT), "10");
    plat::ui::SpinButton* overlap = dialog.GetSpin(Engraver::IDC_OVERLAP_SPIN);
    plat::ui::SpinButton* cleanUp = dialog.GetSpin(Engraver::IDC_CLEAN_UP_SPIN);
    ASSERT_NE(overlap, nullptr);
    ASSERT_NE(cleanUp, nullptr);
    EXPECT_EQ(overlap->GetPos(), 20);
    EXPECT_EQ(cleanUp->GetPos(), 10);
    EXPECT_EQ(overlap->Upper(), 70);
    EXPECT_EQ(plat::ui::AccelerationStep(overlap->GetAccel(), 2), 25);

    // A larger tool: both percentages shrink; a typed value moves its own percentage only.
    dialog.SetDlgItemText(Engraver::IDC_TOOL_SIZE, "0.5");
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_OVERLAP_PERCENT), "10");
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_CLEAN_UP_PERCENT), "5");
    dialog.SetDlgItemText(Engraver::IDC_CLEAN_UP_VALUE, "0.1");
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_CLEAN_UP_PERCENT), "20");
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_OVERLAP_PERCENT), "10");

    // A spin step sets its percentage and the value it gives; the buddy is not written as a
    // whole number by the spin itself.
    overlap->SetPos(30);
    overlap->Step(true);
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_OVERLAP_PERCENT), "31");
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_OVERLAP_VALUE), "0.155");
    dialog.ClickButton(Dialog::IDOK);
    EXPECT_EQ(plat::Profile::Application().GetInt("Engraving", "FillOverlap", -1), 155);
    EXPECT_EQ(plat::Profile::Application().GetInt("Engraving", "CleanUpValues", -1), 100);
}

TEST(EngraverDialog, WithoutAToolNothingIsComputed)
{
    Store({0, 50, 50, 0, 1, 1, 0});
    Engraver dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetSpin(Engraver::IDC_OVERLAP_SPIN)->GetPos(), 0);
    EXPECT_EQ(dialog.GetSpin(Engraver::IDC_CLEAN_UP_SPIN)->GetPos(), 0);
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_OVERLAP_PERCENT), "0");
    dialog.GetSpin(Engraver::IDC_OVERLAP_SPIN)->Step(true);
    EXPECT_EQ(dialog.GetDlgItemText(Engraver::IDC_OVERLAP_VALUE), "0.05");
}

TEST(EngraverDialog, TheTitleBarKeepsTheValuesButAnswersCancel)
{
    Store({250, 0, 0, 100, 0, 0, 0});
    Engraver dialog;
    dialog.OnInitDialog();
    dialog.SetDlgItemText(Engraver::IDC_DEPTH, "0.3");
    dialog.Window()->close();
    EXPECT_EQ(dialog.GetResult(), Dialog::IDCANCEL);
    EXPECT_EQ(plat::Profile::Application().GetInt("Engraving", "Profondeur", -1), 300);

    Engraver cancelled;
    cancelled.OnInitDialog();
    cancelled.SetDlgItemText(Engraver::IDC_DEPTH, "0.7");
    cancelled.ClickButton(Dialog::IDCANCEL);
    EXPECT_EQ(plat::Profile::Application().GetInt("Engraving", "Profondeur", -1), 300);
}

TEST(EngraverDialog, MaleAndFemaleOfferNoFill)
{
    const int fillControls[] = {Engraver::IDC_FILL_STYLE,      Engraver::IDC_FILL_GROUP,
                                Engraver::IDC_OVERLAP,         Engraver::IDC_OVERLAP_VALUE,
                                Engraver::IDC_OVERLAP_PERCENT, Engraver::IDC_OVERLAP_SPIN,
                                Engraver::IDC_PERCENT_LABEL,   Engraver::IDC_STYLE_LABEL};
    struct Case {
        int32_t mode;
        const char* caption;
        bool fillShown;
    };
    const Case cases[] = {{0, "Gravure remplissage", true}, {1, "Male", false}, {2, "Female", false}};
    for (const Case& c : cases) {
        Engraver dialog;
        dialog.mode = c.mode;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.Window()->windowTitle().toStdString(), c.caption);
        for (int id : fillControls)
            EXPECT_EQ(!dialog.GetDlgItem(id)->isHidden(), c.fillShown) << c.mode << " control " << id;
        EXPECT_FALSE(dialog.GetDlgItem(Engraver::IDC_CLEAN_UP_VALUE)->isHidden());
    }
}

} // namespace
