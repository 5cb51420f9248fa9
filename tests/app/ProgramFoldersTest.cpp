/*
 * Checks how ReadProgramFolders turns a profile and a start folder into the folders the program
 * works with. A stored "DirEXE" wins over the start folder, and the sub-folders are then derived
 * from the result. The outcome is read back through CurrentProgramFolders, state shared by the
 * whole program, and the profile is examined for what was written back. Folders are worked out
 * without being created.
 */
#include "app/ProgramFolders.h"

#include "AppTestFolder.h"
#include "platform/settings/Profile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ProgramFoldersTest : public ::testing::Test {
protected:
    // Declared first because the profile and the start path below are built from it, and members
    // are initialised in the order of declaration.
    AppTestFolder folder;
    plat::Profile profile{folder.Path() / "Calquerix.ini"};
    // This is just a path. The folder does not exist unless a test creates it.
    std::string start = folder / "start";
    ScopedProgramFolders folders_;
};

} // namespace

TEST_F(ProgramFoldersTest, EmptyProfileTakesTheStartFolderAndWritesItBack)
{
    // The extra separator must be dropped, both in the folder in use and in the value written to
    // the profile.
    ReadProgramFolders(profile, start + "/");

    EXPECT_EQ(CurrentProgramFolders().ProgramFolder, start);
    EXPECT_EQ(profile.GetString("Settings", "DirEXE"), start);
    EXPECT_EQ(CurrentProgramFolders().DocumentFolder, start + "/Calquerix");
    EXPECT_FALSE(profile.Find("Settings", "DSave")); // only Save writes it
    const struct {
        const std::string& folder;
        std::string expected;
    } cases[] = {
        {CurrentProgramFolders().DefaultDocumentFolder, start + "/Calquerix"},
        {CurrentProgramFolders().StrokeFontFolder, start + "/VEX"},
        {CurrentProgramFolders().FontShopFolder, start + "/VEX/AVFONTSALE"},
        {CurrentProgramFolders().LogoFolder, start + "/PIC"},
        {CurrentProgramFolders().DxfFolder, start + "/Dxf"},
        {CurrentProgramFolders().PltFolder, start + "/Plt"},
        {CurrentProgramFolders().PrnFolder, start + "/Prz"},
        {CurrentProgramFolders().ImageFolder, start + "/Images"},
        {CurrentProgramFolders().EpsFolder, start + "/Eps"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.folder, c.expected);
    EXPECT_FALSE(fs::exists(start)); // nothing is created
}

TEST_F(ProgramFoldersTest, StoredFoldersAreRepairedOnlyWhenTheyEndWithASeparator)
{
    const struct {
        const char* stored;
        const char* folder;
        bool rewritten;
    } cases[] = {
        {"/opt/calquerix/", "/opt/calquerix", true},
        {"/opt/calquerix", "/opt/calquerix", false},
        {"C:\\Calquerix\\", "C:/Calquerix", true}, // backslashes read as separators
        {"/", "/", false},                         // the root keeps its separator
    };
    for (const auto& c : cases) {
        // The same profile serves all rounds, so this replaces what the previous round stored or
        // repaired.
        profile.WriteString("Settings", "DirEXE", c.stored);
        ReadProgramFolders(profile, start);
        EXPECT_EQ(CurrentProgramFolders().ProgramFolder, c.folder) << c.stored;
        // A stored value without a trailing separator must stay exactly as written, while
        // "C:\\Calquerix\\" is saved again as "C:/Calquerix".
        EXPECT_EQ(profile.GetString("Settings", "DirEXE"), c.rewritten ? c.folder : c.stored) << c.stored;
    }
}

TEST_F(ProgramFoldersTest, StoredDocumentAndEpsFoldersWin)
{
    profile.WriteString("Settings", "DirEXE", start);
    profile.WriteString("Settings", "DSave", "/home/user/Signs");
    profile.WriteString("Preference", "ImportEps", "D:\\Imports\\Eps");

    // "DirEXE" is already stored, so the start folder passed here must have no effect.
    ReadProgramFolders(profile, "/unused");

    EXPECT_EQ(CurrentProgramFolders().DocumentFolder, "/home/user/Signs");
    // The default document folder still follows the program folder, even though another document
    // folder is stored.
    EXPECT_EQ(CurrentProgramFolders().DefaultDocumentFolder, start + "/Calquerix");
    EXPECT_EQ(CurrentProgramFolders().EpsFolder, "D:/Imports/Eps");
}

TEST_F(ProgramFoldersTest, SubFoldersKeepTheSpellingFoundOnDisk)
{
    // The names looked for are "VEX/AVFONTSALE" and "PIC", so these spellings differ at both
    // levels. "Dxf" is left out on purpose and must keep its built-in spelling.
    fs::create_directories(fs::path(start) / "Vex" / "AvFontSale");
    fs::create_directories(fs::path(start) / "pic");

    ReadProgramFolders(profile, start);

    EXPECT_EQ(CurrentProgramFolders().StrokeFontFolder, start + "/Vex");
    EXPECT_EQ(CurrentProgramFolders().FontShopFolder, start + "/Vex/AvFontSale");
    EXPECT_EQ(CurrentProgramFolders().LogoFolder, start + "/pic");
    EXPECT_EQ(CurrentProgramFolders().DxfFolder, start + "/Dxf");
}
