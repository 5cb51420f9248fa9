#include "platform/settings/Profile.h"

#include "InterruptedWrite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using plat::Profile;

namespace {

class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ =
            fs::temp_directory_path() / ("calquerix-profile-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        path_ = folder_ / "Calquerix" / "Calquerix.ini";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string FileText() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    fs::path path_;
};

} // namespace

TEST_F(ProfileFile, MissingKeysGiveDefaults)
{
    Profile profile(path_);
    EXPECT_EQ(profile.GetInt("Preference", "LineMag", 1), 1);
    EXPECT_EQ(profile.GetUInt("PlotterInfo", "Resolution", 1016u), 1016u);
    EXPECT_EQ(profile.GetString("Setting", "Compagny", "none"), "none");
    EXPECT_FALSE(profile.Find("Setting", "Compagny"));
    EXPECT_FALSE(fs::exists(path_)); // reading creates nothing
}

TEST_F(ProfileFile, SectionsAndKeysIgnoreCase)
{
    Profile profile(path_);
    ASSERT_TRUE(profile.WriteInt("Preference", "ShowRules", 0));
    ASSERT_TRUE(profile.WriteInt("PREFERENCE", "SHOWRULES", 1));
    ASSERT_TRUE(profile.WriteString("preference", "Unit", "cm"));
    EXPECT_EQ(profile.GetInt("PrEfErEnCe", "showrules", 5), 1);
    EXPECT_EQ(profile.GetString("PREFERENCE", "UNIT"), "cm");
    EXPECT_EQ(profile.GetSections(), std::vector<std::string>{"Preference"});
    EXPECT_EQ(profile.GetKeys("preference"), (std::vector<std::string>{"ShowRules", "Unit"}));
    EXPECT_EQ(FileText(), "[Preference]\nShowRules=1\nUnit=cm\n");
}

TEST_F(ProfileFile, ValuesSurviveAReload)
{
    const std::string tricky = "line one\nC:\\Vex\\HELVE.VEX\r end  ";
    {
        Profile profile(path_);
        ASSERT_TRUE(profile.WriteString("Settings", "DirEXE", tricky));
        ASSERT_TRUE(profile.WriteString("Settings", "Name", "Défaut €"));
        ASSERT_TRUE(profile.WriteInt("Cut", "Pression", -120));
        ASSERT_TRUE(profile.WriteString("Cut", "Empty", ""));
    }
    Profile again(path_);
    EXPECT_EQ(again.GetString("settings", "direxe"), tricky);
    EXPECT_EQ(again.GetString("SETTINGS", "NAME"), "Défaut €");
    EXPECT_EQ(again.GetInt("cut", "pression", 0), -120);
    EXPECT_EQ(again.Find("Cut", "Empty"), std::optional<std::string>(""));
}

TEST_F(ProfileFile, IntegersReadSignedOrUnsigned)
{
    struct Case {
        const char* stored;
        int32_t asInt;
        uint32_t asUInt;
    };
    const Case cases[] = {
        {"42", 42, 42u},
        {"-1", -1, 0xFFFFFFFFu},
        {"4294967295", -1, 0xFFFFFFFFu},
        {"-2147483648", INT32_MIN, 0x80000000u},
        {" 7 ", 7, 7u},
        {"4294967296", 99, 99u}, // out of range: default
        {"12abc", 99, 99u},      // not a number: default
        {"", 99, 99u},
    };
    Profile profile(path_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(profile.WriteString("Resolution", "Value", c.stored));
        EXPECT_EQ(profile.GetInt("Resolution", "Value", 99), c.asInt);
        EXPECT_EQ(profile.GetUInt("Resolution", "Value", 99u), c.asUInt);
    }
    ASSERT_TRUE(profile.WriteUInt("Resolution", "Value", 0xFFFFFF00u));
    EXPECT_EQ(profile.GetInt("Resolution", "Value", 0), -256);
}

TEST_F(ProfileFile, DeletesKeysSectionsAndEverything)
{
    Profile profile(path_);
    ASSERT_TRUE(profile.WriteInt("Preference", "A", 1));
    ASSERT_TRUE(profile.WriteInt("Preference", "B", 2));
    ASSERT_TRUE(profile.WriteInt("LineCote", "C", 3));
    ASSERT_TRUE(profile.WriteInt("Engraving", "D", 4));

    EXPECT_TRUE(profile.DeleteKey("PREFERENCE", "a"));
    EXPECT_TRUE(profile.DeleteKey("Preference", "missing"));
    EXPECT_EQ(profile.GetKeys("Preference"), std::vector<std::string>{"B"});
    EXPECT_TRUE(profile.DeleteSection("linecote"));
    EXPECT_EQ(profile.GetSections(), (std::vector<std::string>{"Preference", "Engraving"}));
    EXPECT_EQ(Profile(path_).GetInt("LineCote", "C", -1), -1);

    EXPECT_TRUE(profile.DeleteAll());
    EXPECT_TRUE(profile.GetSections().empty());
    EXPECT_TRUE(Profile(path_).GetSections().empty());
}

TEST_F(ProfileFile, ReadsHandEditedFiles)
{
    fs::create_directories(path_.parent_path());
    std::ofstream(path_, std::ios::binary) << "; comment\r\n[ Preference ]\r\n  Grid = 25\r\nnoequals\r\n"
                                              "[Preference]\r\nGrid=99\r\n";
    Profile profile(path_);
    // The first section and key of a name count.
    EXPECT_EQ(profile.GetInt("preference", "grid", 0), 25);
    ASSERT_TRUE(profile.WriteInt("Preference", "Snap", 1));
    EXPECT_EQ(FileText(), "; comment\r\n[ Preference ]\r\n  Grid = 25\r\nSnap=1\r\nnoequals\r\n"
                          "[Preference]\r\nGrid=99\r\n");
}

TEST_F(ProfileFile, ASectionNameKeepsItsTrailingBlank)
{
    Profile profile(path_);
    ASSERT_TRUE(profile.WriteInt("Number Production ", "Start", 7));
    ASSERT_TRUE(profile.WriteInt("Preference", "Start", 3));
    ASSERT_TRUE(profile.WriteString("NUMBER PRODUCTION ", "Start Word", "A-"));
    EXPECT_EQ(FileText(), "[Number Production ]\nStart=7\nStart Word=A-\n[Preference]\nStart=3\n");
    Profile reread(path_);
    EXPECT_EQ(reread.GetInt("number production ", "Start", 0), 7);
    EXPECT_EQ(reread.GetString("Number Production ", "Start Word"), "A-");
    EXPECT_EQ(reread.GetInt("Preference", "Start", 0), 3);
    EXPECT_EQ(reread.GetSections(), (std::vector<std::string>{"Number Production ", "Preference"}));
    // Two blanks are another name.
    EXPECT_EQ(reread.GetInt("Number Production  ", "Start", 0), 0);
    // A name that is only blanks, or starts with one, could not be told apart when read back.
    EXPECT_FALSE(profile.WriteInt(" ", "Start", 1));
    EXPECT_FALSE(profile.WriteInt(" Number Production", "Start", 1));
    EXPECT_FALSE(profile.WriteInt("Number Production ", "Start ", 1));
}

TEST_F(ProfileFile, CachesUntilReload)
{
    Profile profile(path_);
    ASSERT_TRUE(profile.WriteInt("Spooler", "Port", 1));
    Profile other(path_);
    ASSERT_TRUE(other.WriteInt("Spooler", "Port", 2));
    EXPECT_EQ(profile.GetInt("Spooler", "Port", 0), 1);
    profile.Reload();
    EXPECT_EQ(profile.GetInt("Spooler", "Port", 0), 2);
}

TEST_F(ProfileFile, RefusesNamesItCouldNotReadBack)
{
    Profile profile(path_);
    EXPECT_FALSE(profile.WriteInt("Bad]Section", "Key", 1));
    EXPECT_FALSE(profile.WriteInt("Section", "Key=1", 1));
    EXPECT_FALSE(profile.WriteInt("Section", "", 1));
    EXPECT_FALSE(profile.WriteInt("Sec\ntion", "Key", 1));
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(ProfileFile, AFailedWriteChangesNothing)
{
    // A file where a folder should be: the profile cannot be written.
    fs::create_directories(folder_);
    std::ofstream(folder_ / "blocker") << "x";
    Profile profile(folder_ / "blocker" / "Calquerix.ini");
    EXPECT_FALSE(profile.WriteInt("Preference", "Grid", 5));
    EXPECT_EQ(profile.GetInt("Preference", "Grid", -1), -1);
}

TEST_F(ProfileFile, AnUnreadableFileIsNotOverwritten)
{
    // A folder in place of the file stands for a file that exists but cannot be read.
    fs::create_directories(path_);
    Profile profile(path_);
    EXPECT_EQ(profile.GetInt("Preference", "Grid", 3), 3);
    EXPECT_FALSE(profile.WriteInt("Preference", "Grid", 5));
    EXPECT_TRUE(fs::is_directory(path_));
}

TEST_F(ProfileFile, CrashDuringWriteLeavesTheOldFile)
{
    {
        Profile profile(path_);
        ASSERT_TRUE(profile.WriteInt("Preference", "Grid", 25));
    }
    const std::string before = FileText();
    // The write of a new profile is cut short: the process dies before the rename.
    DieWhileReplacing(path_, "[Preference]\nGri");
    EXPECT_EQ(FileText(), before);
    Profile after(path_);
    EXPECT_EQ(after.GetInt("Preference", "Grid", 0), 25);
    EXPECT_TRUE(after.WriteInt("Preference", "Grid", 30));
    EXPECT_EQ(Profile(path_).GetInt("Preference", "Grid", 0), 30);
}

TEST(ProfileLocation, FollowsXdgConfigHome)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(Profile::DefaultPath(), fs::path(config) / "Calquerix" / "Calquerix.ini");
    EXPECT_EQ(Profile::Application().GetPath(), Profile::DefaultPath());
}

namespace {

mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Sets or clears an environment variable for the life of the object.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentValue() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

// The profile holds the FTP password: whatever the creation mask, it is written 0600 in a
// folder of 0700; one an earlier version left open is closed when it is read and written.
TEST_F(ProfileFile, TheFileAndItsFolderAreTheUsersAlone)
{
    const mode_t mask = ::umask(0);
    {
        Profile profile(path_);
        ASSERT_TRUE(profile.WriteString("Internet", "FtpPassword", "s123456"));
    }
    ::umask(mask);
    EXPECT_EQ(ModeOf(path_), 0600);
    EXPECT_EQ(ModeOf(path_.parent_path()), 0700);

    fs::permissions(path_.parent_path(), static_cast<fs::perms>(0755));
    fs::permissions(path_, static_cast<fs::perms>(0644));
    Profile reopened(path_);
    EXPECT_EQ(reopened.GetString("Internet", "FtpPassword"), "s123456");
    EXPECT_EQ(ModeOf(path_), 0600);
    ASSERT_TRUE(reopened.WriteInt("Internet", "FtpRequireTls", 1));
    EXPECT_EQ(ModeOf(path_), 0600);
    EXPECT_EQ(ModeOf(path_.parent_path()), 0700);
}

// Without HOME the profile lies under the home folder of the password database, never in a
// shared folder.
TEST(ProfileLocation, WithoutHomeTheUsersEntryGivesTheFolder)
{
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::string home = entry->pw_dir;
    EnvironmentValue noConfig("XDG_CONFIG_HOME", nullptr);
    {
        EnvironmentValue noHome("HOME", nullptr);
        EXPECT_EQ(Profile::HomeFolder(), fs::path(home));
        EXPECT_EQ(Profile::DefaultPath(), fs::path(home) / ".config" / "Calquerix" / "Calquerix.ini");
    }
    {
        // A relative HOME names no folder of the user's.
        EnvironmentValue relativeHome("HOME", "tmp");
        EXPECT_EQ(Profile::HomeFolder(), fs::path(home));
    }
    // A profile without a place keeps its defaults and writes nothing.
    Profile nowhere{fs::path()};
    EXPECT_EQ(nowhere.GetInt("Preference", "Grid", 7), 7);
    EXPECT_FALSE(nowhere.WriteInt("Preference", "Grid", 5));
}

// A profile folder of another account (a configuration folder in a shared place) is not
// written into, and a link planted in the profile's place is not written through: the password
// would land in the file it names.
TEST_F(ProfileFile, AFolderOfAnotherAccountOrALinkInThePlaceIsRefused)
{
    const passwd* nobody = getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs root to give a folder away";
    fs::create_directories(path_.parent_path());
    ASSERT_EQ(::chown(path_.parent_path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    {
        Profile profile(path_);
        EXPECT_FALSE(profile.WriteString("Internet", "FtpPassword", "s123456"));
    }
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_EQ(::chown(path_.parent_path().c_str(), ::geteuid(), ::getegid()), 0);

    const fs::path victim = folder_ / "victime.txt";
    std::ofstream(victim) << "intact";
    fs::create_symlink(victim, path_);
    {
        Profile profile(path_);
        EXPECT_FALSE(profile.WriteString("Internet", "FtpPassword", "s123456"));
    }
    std::ifstream in(victim);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "intact");
    EXPECT_TRUE(fs::is_symlink(path_));
    for (const auto& entry : fs::directory_iterator(path_.parent_path()))
        EXPECT_EQ(entry.path(), path_) << "a temporary file was left";
}
