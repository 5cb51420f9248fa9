// What start-up chooses by itself: the font of new text and whether the tip of the day shows.

#include "app/CCalquerixApp.h"
#include "colours/window/CTipDlg.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"

#include "AppTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Both settings reset in TearDown belong to the whole process, not to this fixture, so a test that
// left them changed would affect those that run after it.
class StartupChoices : public ::testing::Test {
protected:
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner({});
        plat::Profile::Application().DeleteSection("Tip");
    }
    AppTestFolder folder_;

private:
    ScopedProgramFolders folders_;
};

TEST_F(StartupChoices, NewTextStartsInTheStrokeFontOnlyWhenItAndItsIndexExist)
{
    EditProgramFolders().StrokeFontFolder = folder_.Path().string();
    AppTestFolder::Write(folder_.Path() / "Helve.vex", "font");
    CCalquerixApp& app = TheApp();
    // The fonts must be listed before a default is chosen, because the fallback picks from that
    // list.
    app.EnumerateFonts(1);

    // The font without its index: a TrueType face, Arial's when the machine has one.
    app.ChooseDefaultTextFont();
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.kind, 1);
    std::vector<FontEntry> arial;
    FontEntry expected;
    // The expected face is found the way the fallback should find it: the first of the Arial
    // family, or the first listed font when there is no Arial.
    ASSERT_TRUE(app.EnumerateFontFamily("ARIAL", arial) > 0 || app.GetFontEntry(0, expected))
        << "the test machine has TrueType fonts";
    if (!arial.empty())
        expected = arial.front();
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, expected.fullName);
    EXPECT_STREQ(CurrentTextSettings().CurrentTextFont.record.faceName, expected.logFont.faceName);

    // The index is in capitals while the font is "Helve.vex", so finding the pair also depends on
    // a lookup without regard to case.
    AppTestFolder::Write(folder_.Path() / "HELVEIND.VEX", "index");
    app.ChooseDefaultTextFont();
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.kind, 0);
    // For the stroke font the name is the path of its file, while the record still carries Arial
    // as its face name.
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, (folder_.Path() / "Helve.vex").string());
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.record.height, 10000);
    EXPECT_STREQ(CurrentTextSettings().CurrentTextFont.record.faceName, "Arial");
}

TEST_F(StartupChoices, TheTipOfTheDayShowsWhileItsSettingSaysSo)
{
    // The stored value works in reverse of its key: 0 lets the tip show and 1 hides it.
    for (int hidden : {0, 1}) {
        plat::Profile::Application().WriteInt("Tip", "StartUp", hidden);
        int shown = 0;
        // The runner takes the place of the modal loop. It counts the dialog and closes it at
        // once, so the test does not wait for a user.
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CTipDlg>([&](CTipDlg&) {
            ++shown;
            return plat::ui::Dialog::IDOK;
        }));
        plat::ui::ScriptedResponder responder;
        TheApp().ShowStartupTip();
        EXPECT_EQ(shown, hidden ? 0 : 1) << hidden;
    }
}

} // namespace
