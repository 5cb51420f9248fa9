/*
 * Checks, on real temporary folders, how names are looked up inside a program folder without
 * regard to case, how folders are created, and how installed data is copied in without replacing
 * what the user has. The lookups answer with a full path, or with an empty string when a name is
 * missing or refused. The functions that create or fill folders return false on failure and
 * explain it in an optional error text. The tests place names that differ only by case side by
 * side, so they need a file system that tells them apart.
 */
#include "settings/ProgramFiles.h"

#include "AppTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

TEST(ProgramFiles, FindsDataFilesWithoutRegardToCase)
{
    AppTestFolder folder;
    // The files on disk are spelled differently from most of the names requested, so a lookup that
    // merely joined the folder and the name would fail: "VEX/HELVE.VEX" must come back as
    // "Vex/Helve.vex".
    AppTestFolder::Write(folder.Path() / "Vex" / "Helve.vex", "font");
    AppTestFolder::Write(folder.Path() / "Vex" / "HELVEind.VEX", "index");
    const std::string font = (folder.Path() / "Vex" / "Helve.vex").string();
    const std::string index = (folder.Path() / "Vex" / "HELVEind.VEX").string();

    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"VEX/HELVE.VEX", font},
        {"vex\\helve.vex", font}, // a name written by the Windows edition
        {"\\VEX\\Helve.vex", ""}, // absolute: not a name inside the folder
        {"./VEX//HELVEIND.vex", index},
        {"VEX/HELVEIND.VEX", index},
        {"VEX/MISSING.VEX", ""},
        {"VEX/HELVE.VEX/extra", ""},
        {"VEX/../VEX/HELVE.VEX", ""}, // ".." never resolves, even when it would stay inside
        {"../secret", ""},
        {"/etc/passwd", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFileNoCase(folder.Path().string(), c.name), c.expected) << c.name;
}

TEST(ProgramFiles, PrefersTheExactSpellingOverOthers)
{
    AppTestFolder folder;
    AppTestFolder::Write(folder.Path() / "palette.pal", "lower");
    AppTestFolder::Write(folder.Path() / "Palette.pal", "mixed");
    // Capitals sort before small letters in byte order, so of the three spellings PALETTE.PAL
    // comes first, and the request "palette.PAL", which matches none exactly, gets it.
    AppTestFolder::Write(folder.Path() / "PALETTE.PAL", "upper");

    EXPECT_EQ(FindFileNoCase(folder.Path().string(), "Palette.pal"), folder / "Palette.pal");
    // No exact match: the first spelling in byte order, whatever the directory order.
    EXPECT_EQ(FindFileNoCase(folder.Path().string(), "palette.PAL"), folder / "PALETTE.PAL");
}

TEST(ProgramFiles, LinksLeadingOutsideTheFolderAreRefused)
{
    AppTestFolder outside;
    AppTestFolder::Write(outside.Path() / "secret.txt", "secret");
    AppTestFolder folder;
    AppTestFolder::Write(folder.Path() / "inside.txt", "inside");
    // Both links below lead to another folder, one through a directory and one directly to a file,
    // so the lookup has to judge where a path really ends and not just how it is written.
    fs::create_directory_symlink(outside.Path(), folder.Path() / "Escape");
    fs::create_symlink(outside.Path() / "secret.txt", folder.Path() / "secret.txt");
    fs::create_symlink(folder.Path() / "inside.txt", folder.Path() / "alias.txt");

    EXPECT_EQ(FindFileNoCase(folder.Path().string(), "escape/secret.txt"), "");
    EXPECT_EQ(FindFileNoCase(folder.Path().string(), "SECRET.TXT"), "");
    // The file new.txt does not exist, yet the path is refused because its existing part, the
    // link, already leaves the folder. Otherwise a caller could create a file outside.
    EXPECT_EQ(PathInFolder(folder.Path().string(), "Escape/new.txt"), "");
    // A link whose target stays inside is accepted, and the answer names the link itself, not
    // inside.txt.
    EXPECT_EQ(FindFileNoCase(folder.Path().string(), "ALIAS.TXT"), folder / "alias.txt");
}

TEST(ProgramFiles, PathInFolderKeepsExistingSpellingsAndAppendsTheRest)
{
    AppTestFolder folder;
    fs::create_directories(folder.Path() / "Vex");

    // "VEX" takes the spelling "Vex" found on disk. Nothing below it exists, so "AVFONTSALE" and
    // "List.txt" are appended as they were requested.
    EXPECT_EQ(PathInFolder(folder.Path().string(), "VEX\\AVFONTSALE\\List.txt"),
              (folder.Path() / "Vex" / "AVFONTSALE" / "List.txt").string());
    EXPECT_EQ(PathInFolder(folder.Path().string(), "Images"), folder / "Images");
    EXPECT_EQ(PathInFolder(folder.Path().string(), "..\\Images"), "");
    // Without a base folder the answer is empty. Returning "Images" would point into the current
    // working directory.
    EXPECT_EQ(PathInFolder("", "Images"), "");
}

TEST(ProgramFiles, EnsureFolderCreatesMissingParentsAndReportsFailure)
{
    AppTestFolder folder;
    const std::string nested = folder / "a/b/c";
    EXPECT_TRUE(EnsureFolder(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(EnsureFolder(nested)); // already there

    AppTestFolder::Write(folder.Path() / "plain", "a file in the way");
    // The first path is the file itself and the second would need that file as its parent, so
    // neither can become a folder. The error must quote the path that was asked for.
    for (const std::string& blocked : {folder / "plain", folder / "plain/sub"}) {
        std::string error;
        EXPECT_FALSE(EnsureFolder(blocked, &error)) << blocked;
        EXPECT_NE(error.find(blocked), std::string::npos) << error;
    }
    std::string error;
    // An empty path counts as a failure, not as a folder that is already there.
    EXPECT_FALSE(EnsureFolder("", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ProgramFiles, FillCopiesWhatIsMissingAndKeepsTheUsersFiles)
{
    AppTestFolder data;
    AppTestFolder::Write(data.Path() / "VEX" / "HELVE.VEX", "installed font");
    AppTestFolder::Write(data.Path() / "VEX" / "HELVEIND.VEX", "installed index");
    AppTestFolder::Write(data.Path() / "Palette" / "Default.pal", "installed palette");
    AppTestFolder::Write(data.Path() / "Tips.txt", "installed tips");
    AppTestFolder home;
    const fs::path program = home.Path() / "share" / "calquerix"; // parents missing too
    // What the user already has: a changed file and a folder in another spelling.
    AppTestFolder::Write(program / "Tips.txt", "my tips");
    // The folder "vex" stands for the installed "VEX" and "helve.vex" for "HELVE.VEX", so the fill
    // has to match both without regard to case.
    AppTestFolder::Write(program / "vex" / "helve.vex", "my font");

    std::string error;
    ASSERT_TRUE(FillProgramFolder(program.string(), data.Path().string(), &error)) << error;

    EXPECT_EQ(AppTestFolder::Read(program / "Tips.txt"), "my tips");
    EXPECT_EQ(AppTestFolder::Read(program / "vex" / "helve.vex"), "my font");
    // The missing index goes into the user's own "vex" and keeps its installed spelling. Creating
    // "VEX" beside it would leave two folders that differ only by case.
    EXPECT_EQ(AppTestFolder::Read(program / "vex" / "HELVEIND.VEX"), "installed index");
    EXPECT_EQ(AppTestFolder::Read(program / "Palette" / "Default.pal"), "installed palette");
    EXPECT_FALSE(fs::exists(program / "VEX"));
    EXPECT_FALSE(fs::exists(program / "vex" / "HELVE.VEX"));

    // A second run changes nothing, even after the user edited a copied file.
    AppTestFolder::Write(program / "Palette" / "Default.pal", "my palette");
    ASSERT_TRUE(FillProgramFolder(program.string(), data.Path().string(), &error)) << error;
    EXPECT_EQ(AppTestFolder::Read(program / "Palette" / "Default.pal"), "my palette");
    // Counting files and folders together also catches an extra copy under another spelling, which
    // the checks by name could miss.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(program))
        ++count;
    EXPECT_EQ(count, 6u); // Tips.txt, vex, two fonts, Palette, Default.pal
}

TEST(ProgramFiles, FillReportsAFolderThatCannotBeCreatedOrIsNotAbsolute)
{
    AppTestFolder data;
    AppTestFolder::Write(data.Path() / "VEX" / "HELVE.VEX", "font");
    AppTestFolder home;
    AppTestFolder::Write(home.Path() / "blocked", "a file where the program folder should be");
    // Here the program folder itself is usable, but the installed data has a folder "VEX" where a
    // plain file stands, so the failure comes from a sub-folder.
    AppTestFolder::Write(home.Path() / "program" / "VEX", "a file where a sub-folder should be");

    std::string error;
    EXPECT_FALSE(FillProgramFolder(home / "blocked", data.Path().string(), &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;

    // Emptied so that text left by the previous call cannot satisfy the next search.
    error.clear();
    EXPECT_FALSE(FillProgramFolder(home / "program", data.Path().string(), &error));
    EXPECT_NE(error.find("VEX"), std::string::npos) << error;

    error.clear();
    // Here a drive letter does not make a path absolute. If it were accepted, a folder named "C:"
    // would appear in the working directory, which the last check rules out.
    EXPECT_FALSE(FillProgramFolder("C:/Calquerix", data.Path().string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists("C:"));
}

TEST(ProgramFiles, FillWithoutInstalledDataOnlyCreatesTheFolder)
{
    AppTestFolder home;
    // An empty data path and a data folder that does not exist both mean there is nothing to copy,
    // which is a success. The second round also finds the program folder already there.
    for (const std::string& data : {std::string(), home / "no-such-data"}) {
        const std::string program = home / "program";
        EXPECT_TRUE(FillProgramFolder(program, data));
        EXPECT_TRUE(fs::is_directory(program));
        EXPECT_TRUE(fs::is_empty(program));
    }
}

TEST(ProgramFiles, DefaultProgramFolderFollowsTheDataHome)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved ? saved : "";

    setenv("XDG_DATA_HOME", "/some/data", 1);
    EXPECT_EQ(DefaultProgramFolder(), "/some/data/calquerix");
    setenv("XDG_DATA_HOME", "relative/data", 1); // ignored, as the XDG rules say
    // The fallback is built from HOME, so it can be checked only where HOME is set and not empty.
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(DefaultProgramFolder(), std::string(home) + "/.local/share/calquerix");
    }

    // The environment belongs to the whole process. A variable that was unset is removed again,
    // since leaving it empty would not be the same state.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(ProgramFiles, ToForwardSlashesTurnsEveryBackslash)
{
    // Separators are replaced one for one, so the trailing one stays.
    EXPECT_EQ(ToForwardSlashes("C:\\Calquerix\\VEX\\"), "C:/Calquerix/VEX/");
    EXPECT_EQ(ToForwardSlashes("/home/user/doc"), "/home/user/doc");
}

TEST(ProgramFiles, RunningFromTheBuildFillsTheProgramFolderWithTheSourceAndGeneratedData)
{
    AppTestFolder home;
    const std::string program = home / "program";
    // The folders are filled in the order given, and a fill keeps what is already there, so a file
    // from an earlier folder wins over one with the same name in a later folder.
    for (const std::string& data : ProgramDataFolders())
        EXPECT_TRUE(FillProgramFolder(program, data)) << data;
    EXPECT_TRUE(fs::is_regular_file(fs::path(program) / "VEX" / "HELVE.VEX"));
#ifdef CALQUERIX_STARTER_DICTIONARY
    EXPECT_GT(fs::file_size(fs::path(program) / "Dictionnaire.dic"), 0u);
#endif
}
