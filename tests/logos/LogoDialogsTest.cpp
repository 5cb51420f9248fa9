// The classification values dialog and the order mode dialog: what they show on opening, what
// their buttons and OK leave in their fields.

#include "logos/window/CModeAchat.h"
#include "logos/window/LogoProduction.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/FileChoice.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using plat::ui::Dialog;

TEST(LogoProductionDialog, OpensWithItsDefaultsAndTheSourceFolder)
{
    LogoProduction dialog;
    dialog.sourcePath = "/srv/logos/";
    // Opening replaces these two values: the name becomes "Logo" and the flag 0. sourcePath
    // survives and is shown in the folder text.
    dialog.startGroupName = "Autre";
    dialog.useNamesAsTitles = 1;
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* sizes = dialog.Item<QComboBox>(LogoProduction::IDC_GROUP_SIZE);
    ASSERT_NE(sizes, nullptr);
    ASSERT_EQ(sizes->count(), 4);
    EXPECT_EQ(sizes->itemText(3).toStdString(), "10 000 K");
    EXPECT_EQ(sizes->currentText().toStdString(), "3000 K");
    EXPECT_EQ(dialog.GetDlgItemText(LogoProduction::IDC_START_NAME), "Logo");
    EXPECT_FALSE(dialog.IsDlgButtonChecked(LogoProduction::IDC_NAMES_AS_TITLES));
    EXPECT_EQ(dialog.useNamesAsTitles, 0);
    // An empty kind of file becomes EPS.
    EXPECT_EQ(dialog.GetDlgItemText(LogoProduction::IDC_FOLDER_TEXT),
              "/srv/logos/            ( All  *.EPS )");
    // Cancel after opening leaves the smallest size.
    dialog.OnCancel();
    // The box showed 3000 K, yet the field holds 2000: opening does not copy the selection into
    // maxGroupSize. It arrives there when OK succeeds.
    EXPECT_EQ(dialog.maxGroupSize, 2000);
}

TEST(LogoProductionDialog, OkTakesTheChosenGroupSize)
{
    struct Case {
        int index; // -1: the combo box is left alone
        int32_t size;
    };
    // Index -1 and index 1 both give 3000, because opening already selects the second entry. Index
    // 3, shown as "10 000 K" with a space, must still give 10000.
    const Case cases[] = {{-1, 3000}, {0, 2000}, {1, 3000}, {2, 4000}, {3, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LogoProduction dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        if (c.index >= 0)
            dialog.Item<QComboBox>(LogoProduction::IDC_GROUP_SIZE)->setCurrentIndex(c.index);
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
        EXPECT_EQ(dialog.maxGroupSize, c.size);
    }
}

TEST(LogoProductionDialog, OkReadsTheTypedValuesAndRefusesABadInterpolation)
{
    plat::ui::ScriptedResponder messages;
    LogoProduction dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.SetDlgItemText(LogoProduction::IDC_KEYWORD1, "ROUGE");
    dialog.SetDlgItemText(LogoProduction::IDC_KEYWORD2, "AUTO");
    dialog.SetDlgItemText(LogoProduction::IDC_START_NAME, "Sport");
    dialog.SetDlgItemText(LogoProduction::IDC_RIGHTS, "(c) Atelier");
    dialog.CheckDlgButton(LogoProduction::IDC_VECTORIZE, true);
    dialog.CheckDlgButton(LogoProduction::IDC_BLACK_AND_WHITE, true);
    dialog.Item<QComboBox>(LogoProduction::IDC_GROUP_SIZE)->setCurrentIndex(2);

    // "trois" is not a number, so OK is refused with one message and the result stays 0. Nothing
    // is copied in part: keyword1 is still empty and maxGroupSize still 2000, although ROUGE was
    // typed and entry 2 chosen.
    dialog.SetDlgItemText(LogoProduction::IDC_INTERPOLATION, "trois");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(dialog.maxGroupSize, 2000);
    EXPECT_EQ(dialog.keyword1, "");

    // The same dialog goes on after the refusal. The other controls still hold what was typed, and
    // this OK copies them.
    dialog.SetDlgItemText(LogoProduction::IDC_INTERPOLATION, "3");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.keyword1, "ROUGE");
    EXPECT_EQ(dialog.keyword2, "AUTO");
    EXPECT_EQ(dialog.startGroupName, "Sport");
    EXPECT_EQ(dialog.rightsLine, "(c) Atelier");
    EXPECT_EQ(dialog.vectorize, 1);
    EXPECT_EQ(dialog.blackAndWhite, 1);
    EXPECT_EQ(dialog.interpolation, 3);
    EXPECT_EQ(dialog.maxGroupSize, 4000);
}

TEST(LogoProductionDialog, TitlesButtonTogglesOnEveryClick)
{
    LogoProduction dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // Odd clicks switch on and even clicks off: 1 on, 2 off, 3 on. Field and check mark are
    // compared after each click without OK, so the button must update both at once.
    for (int clicks = 1; clicks <= 3; ++clicks) {
        dialog.ClickButton(LogoProduction::IDC_NAMES_AS_TITLES);
        const bool on = clicks % 2 == 1;
        EXPECT_EQ(dialog.useNamesAsTitles, on ? 1 : 0) << clicks;
        EXPECT_EQ(dialog.IsDlgButtonChecked(LogoProduction::IDC_NAMES_AS_TITLES), on) << clicks;
    }
}

TEST(LogoProductionDialog, FolderButtonTakesTheChosenFilesFolderAndKind)
{
    LogoProduction dialog;
    dialog.sourcePath = "/srv/logos/";
    dialog.fileType = "EPS";
    ASSERT_TRUE(dialog.OnInitDialog());
    {
        // No file stands for a cancelled choice. The block ends this FileChoice before the next
        // one is set up.
        FileChoice cancel(std::nullopt);
        dialog.ClickButton(LogoProduction::IDC_FOLDER);
        ASSERT_EQ(cancel.requests.size(), 1u);
        EXPECT_EQ(cancel.requests[0].filter, "*.*");
        EXPECT_FALSE(cancel.requests[0].saving);
    }
    EXPECT_EQ(dialog.sourcePath, "/srv/logos/");
    EXPECT_EQ(dialog.fileType, "EPS");

    FileChoice choice(std::string("/srv/autos/rouge.bmp"));
    dialog.ClickButton(LogoProduction::IDC_FOLDER);
    // sourcePath takes the whole path with the file name, not the folder alone; the folder text
    // below drops the name and the slash before it.
    EXPECT_EQ(dialog.sourcePath, "/srv/autos/rouge.bmp");
    EXPECT_EQ(dialog.fileName, "rouge.bmp");
    EXPECT_EQ(dialog.fileType, "bmp");
    EXPECT_EQ(dialog.GetDlgItemText(LogoProduction::IDC_FOLDER_TEXT), "/srv/autos            ( All  *.bmp )");
}

TEST(OrderModeDialog, EachWayOutGivesItsResultAndMode)
{
    struct Case {
        const char* name;
        int button; // 0: the Escape key
        int result;
        int32_t mode;
    };
    const Case cases[] = {
        {"telephone", CModeAchat::IDC_TELEPHONE, Dialog::IDOK, CModeAchat::Telephone},
        {"internet member", CModeAchat::IDC_INTERNET_MEMBER, Dialog::IDOK, CModeAchat::InternetMember},
        // The button labelled Cancel carries the OK number.
        {"labelled Cancel", Dialog::IDOK, Dialog::IDOK, CModeAchat::NoMode},
        {"escape", 0, Dialog::IDCANCEL, CModeAchat::NoMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModeAchat dialog;
        // A value that opening must replace by NoMode. The last two cases choose no mode, so
        // without this reset they would end with 5.
        dialog.mode = 5;
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(dialog.mode, CModeAchat::NoMode);
        // isHidden tells a widget hidden on purpose from one whose dialog is not on screen. Hidden
        // or not, the internet button still answers ClickButton in the second case.
        EXPECT_TRUE(dialog.GetDlgItem(CModeAchat::IDC_INTERNET_MEMBER)->isHidden());
        EXPECT_FALSE(dialog.GetDlgItem(CModeAchat::IDC_TELEPHONE)->isHidden());
        EXPECT_EQ(dialog.GetDlgItemText(Dialog::IDOK), "Cancel");
        if (c.button)
            dialog.ClickButton(c.button);
        else
            dialog.OnCancel();
        // The result alone does not say whether a mode was chosen: the button labelled Cancel also
        // gives IDOK, with NoMode. A caller has to look at mode as well.
        EXPECT_EQ(dialog.GetResult(), c.result);
        EXPECT_EQ(dialog.mode, c.mode);
    }
}

} // namespace
