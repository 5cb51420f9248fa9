#include "app/ProgramFolders.h"

#include "AppTestFolder.h"
#include "platform/settings/Profile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ProgramFolders : public ::testing::Test {
protected:
    AppTestFolder folder;
    plat::Profile profile{folder.Path() / "Calquerix.ini"};
    std::string start = folder / "start";
};

} // namespace

TEST_F(ProgramFolders, EmptyProfileTakesTheStartFolderAndWritesItBack)
{
    ReadProgramFolders(profile, start + "/");

    EXPECT_EQ(ProgramFolder, start);
    EXPECT_EQ(profile.GetString("Settings", "DirEXE"), start);
    EXPECT_EQ(DocumentFolder, start + "/Calquerix");
    EXPECT_FALSE(profile.Find("Settings", "DSave")); // only Save writes it
    const struct {
        const std::string& folder;
        std::string expected;
    } cases[] = {
        {DefaultDocumentFolder, start + "/Calquerix"},
        {StrokeFontFolder, start + "/VEX"},
        {FontShopFolder, start + "/VEX/AVFONTSALE"},
        {LogoFolder, start + "/PIC"},
        {DxfFolder, start + "/Dxf"},
        {PltFolder, start + "/Plt"},
        {PrnFolder, start + "/Prz"},
        {ImageFolder, start + "/Images"},
        {EpsFolder, start + "/Eps"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.folder, c.expected);
    EXPECT_FALSE(fs::exists(start)); // nothing is created
}

TEST_F(ProgramFolders, StoredFoldersAreRepairedOnlyWhenTheyEndWithASeparator)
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
        profile.WriteString("Settings", "DirEXE", c.stored);
        ReadProgramFolders(profile, start);
        EXPECT_EQ(ProgramFolder, c.folder) << c.stored;
        EXPECT_EQ(profile.GetString("Settings", "DirEXE"), c.rewritten ? c.folder : c.stored) << c.stored;
    }
}

TEST_F(ProgramFolders, StoredDocumentAndEpsFoldersWin)
{
    profile.WriteString("Settings", "DirEXE", start);
    profile.WriteString("Settings", "DSave", "/home/user/Signs");
    profile.WriteString("Preference", "ImportEps", "D:\\Imports\\Eps");

    ReadProgramFolders(profile, "/unused");

    EXPECT_EQ(DocumentFolder, "/home/user/Signs");
    EXPECT_EQ(DefaultDocumentFolder, start + "/Calquerix");
    EXPECT_EQ(EpsFolder, "D:/Imports/Eps");
}

TEST_F(ProgramFolders, SubFoldersKeepTheSpellingFoundOnDisk)
{
    fs::create_directories(fs::path(start) / "Vex" / "AvFontSale");
    fs::create_directories(fs::path(start) / "pic");

    ReadProgramFolders(profile, start);

    EXPECT_EQ(StrokeFontFolder, start + "/Vex");
    EXPECT_EQ(FontShopFolder, start + "/Vex/AvFontSale");
    EXPECT_EQ(LogoFolder, start + "/pic");
    EXPECT_EQ(DxfFolder, start + "/Dxf");
}
