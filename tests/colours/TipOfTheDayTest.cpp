// The tip of the day: which line is a tip, where the next showing starts, and the files that
// hold no tip at all.

#include "colours/window/CTipDlg.h"

#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own for the tip file and an empty profile section, so that the
// stored position, time stamp and start-up choice begin as absent.
class TipOfTheDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("calquerix-tips-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        plat::Profile::Application().DeleteSection("Tip");
    }
    void TearDown() override
    {
        plat::Profile::Application().DeleteSection("Tip");
        fs::remove_all(folder_);
    }
    // Binary mode writes the line ends exactly as given. The temporary stream is closed at the end
    // of the statement, so the file is complete before a dialog reads it.
    void WriteTips(const std::string& text) { std::ofstream(folder_ / "tips.txt", std::ios::binary) << text; }
    std::string Folder() const { return folder_.string(); }

    fs::path folder_;
};

// Lines that begin with a semicolon, a space or a tab are no tips, nor are empty ones. After the
// last tip the search goes on from the top of the file.
TEST_F(TipOfTheDay, SkipsCommentsAndBlankLinesAndGoesRound)
{
    WriteTips("; commentaire\n\n  retrait\n\tonglet\nPremier conseil\nSecond conseil\n");
    {
        // The inner block destroys this dialog before the next one is built, so the position has
        // to pass between them through the profile.
        CTipDlg dialog(Folder());
        EXPECT_EQ(dialog.tip, "Premier conseil");
        dialog.OnNextTip();
        EXPECT_EQ(dialog.tip, "Second conseil");
        dialog.OnNextTip();
        EXPECT_EQ(dialog.tip, "Premier conseil");
    }
    // The next showing starts after the tip on show.
    CTipDlg again(Folder());
    EXPECT_EQ(again.tip, "Second conseil");
}

// The search goes round at the end of the file, so without a stop after one full pass it would
// never return here.
TEST_F(TipOfTheDay, AFileWithoutTipsStopsAfterOnePass)
{
    WriteTips("; seulement des commentaires\n\n   \n");
    CTipDlg dialog(Folder());
    EXPECT_EQ(dialog.tip, "Le fichier de conseil ne contient aucun conseil.");
    dialog.OnNextTip();
    EXPECT_EQ(dialog.tip, "Le fichier de conseil ne contient aucun conseil.");
}

// The rest of a long line is not dropped: 1200 characters give a tip of 999 and then one of 201.
TEST_F(TipOfTheDay, LongLinesAreCutAt999Characters)
{
    WriteTips(std::string(1200, 'a') + "\n");
    CTipDlg dialog(Folder());
    EXPECT_EQ(dialog.tip.size(), 999u);
    dialog.OnNextTip();
    EXPECT_EQ(dialog.tip, std::string(201, 'a'));
}

TEST_F(TipOfTheDay, AnotherFileStartsAgainAtItsFirstTip)
{
    WriteTips("Un\nDeux\n");
    // Position 3 is the byte after "Un" and its line end, where "Deux" begins. Getting "Un"
    // instead shows that the differing time stamp made the stored position void.
    plat::Profile::Application().WriteInt("Tip", "FilePos", 3);
    plat::Profile::Application().WriteString("Tip", "TimeStamp", "Wed Jan 02 02:03:55 1980");
    CTipDlg dialog(Folder());
    EXPECT_EQ(dialog.tip, "Un");
    const std::string stamp = plat::Profile::Application().GetString("Tip", "TimeStamp", "");
    EXPECT_NE(stamp, "Wed Jan 02 02:03:55 1980");
    EXPECT_EQ(stamp.size(), 24u);
}

TEST_F(TipOfTheDay, ANegativePositionStartsAtTheFirstTipWithoutAMessage)
{
    WriteTips("Un\nDeux\n");
    {
        // Stores the current stamp first; otherwise the stamp mismatch alone would send the search
        // to the start, and the negative position would not be tested.
        CTipDlg first(Folder()); // takes the file's time stamp
    }
    // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int
    // before the minus sign is applied.
    for (const int32_t position : {-1, -2147483647 - 1}) {
        plat::Profile::Application().WriteInt("Tip", "FilePos", position);
        // Created before the dialog, so that any message shown during its construction is
        // recorded.
        plat::ui::ScriptedResponder responder;
        CTipDlg dialog(Folder());
        EXPECT_EQ(dialog.tip, "Un") << position;
        EXPECT_TRUE(responder.Texts().empty()) << position;
    }
}

TEST_F(TipOfTheDay, TimeStampsHaveTheZeroPaddedForm)
{
    // The stamp is formatted in local time, so the zone is fixed to make the expected text the
    // same on every machine.
    setenv("TZ", "UTC", 1);
    tzset();
    // 315619200 is midnight on 2 January 1980; the remaining 8635 seconds are 2 h 23 min 55 s. The
    // day is written "02", where the C library's ctime pads it with a space.
    EXPECT_EQ(CTipDlg::FormatTimeStamp(315627835), "Wed Jan 02 02:23:55 1980");
    EXPECT_EQ(CTipDlg::FormatTimeStamp(0), "Thu Jan 01 00:00:00 1970");
}

TEST_F(TipOfTheDay, MissingFileSaysSoAndDisablesNext)
{
    CTipDlg dialog(Folder());
    EXPECT_EQ(dialog.tip, plat::ui::LoadString(2022));
    // The button's state is set while the dialog is initialised, so this call has to come before
    // the check.
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_FALSE(dialog.IsItemEnabled(CTipDlg::IDC_NEXT));
}

// A pipe or a device under the tip file's name would hold the start-up: it is no tip file.
TEST_F(TipOfTheDay, APipeOrADeviceAsTheTipFileIsNoTipFile)
{
    // Opening a pipe for reading waits until something writes to it, and /dev/zero neither ends
    // nor contains a line end. Both have to be treated like a missing file, with the same message.
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "device");
        // Clears the pipe of the first round before the link is made. For a link, remove deletes
        // the link itself and not its target.
        fs::remove(folder_ / "tips.txt");
        if (pipe)
            ASSERT_EQ(mkfifo((folder_ / "tips.txt").c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/zero", folder_ / "tips.txt");
        CTipDlg dialog(Folder());
        EXPECT_EQ(dialog.tip, plat::ui::LoadString(2022));
    }
}

TEST_F(TipOfTheDay, ClosingWithTheBoxClearedStopsTheStartUpShowing)
{
    WriteTips("Un\n");
    CTipDlg dialog(Folder());
    EXPECT_EQ(dialog.startUp, 1);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.CheckDlgButton(CTipDlg::IDC_STARTUP, false);
    EXPECT_TRUE(dialog.OnOK());
    // The profile holds the opposite of the box: 1 means that the tip is not shown at start-up.
    // With no entry the dialog begins with startUp at 1, and after this it reads back 0.
    EXPECT_EQ(plat::Profile::Application().GetInt("Tip", "StartUp", -1), 1);
    CTipDlg next(Folder());
    EXPECT_EQ(next.startUp, 0);
}

} // namespace
