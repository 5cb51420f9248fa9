// The missing-font dialog: the font copied from a mounted font disc, found with the file dialog
// through itself or its index, or replaced by Helve; copies that fail keep the dialog open.

#include "StrokeFontFixture.h"

#include "fonts/window/CFontMissing.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFiles.h"
#include "support/ScriptedFileDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the dialog without a user: each test lays out font files in temporary folders, sets the
// missing name and the target path, clicks a button and then reads the result, the resolved flag,
// the path and the messages shown. Folders standing in for discs are handed to the shared font
// reader, while the file dialog gets its answer from a script. The last test goes through the
// reader itself, which brings up the dialog when a font cannot be loaded.
const char* const NotOnDisc =
    "Impossible de trouver la police sur votre ordinateur , Inserez votre cd-room de "
    "police et reprendre la sélection.";
const char* const CopyFailed = "La police n'a pas pu être copiée dans le dossier des polices.";

class MissingFont : public SyntheticStrokeFont {
protected:
    void SetUp() override
    {
        // A sibling of the font folder, not a folder inside it, so nothing placed here can pass
        // for an installed font. The name is built from that of the font folder.
        elsewhere =
            fs::path(folder.path).parent_path() / (fs::path(folder.path).filename().string() + "-elsewhere");
        fs::create_directories(elsewhere);
        dialog.missingFileName = "FOO.VEX";
        dialog.fontPath = folder.path + "/FOO.VEX";
        dialog.strokeFontFolder = folder.path;
        ASSERT_TRUE(dialog.OnInitDialog());
    }
    void TearDown() override
    {
        // The reader is one shared instance; without this the next test would still see disc
        // folders that are deleted here.
        strokefont::LoadedFont::Instance().discFolders.clear();
        fs::remove_all(elsewhere);
    }
    // A disc folder under `elsewhere`, with a "Vex" folder holding the files given.
    std::string Disc(const std::string& name,
                     const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files)
    {
        const fs::path disc = elsewhere / name;
        // The Vex folder is made even for an empty file list, which gives a disc that holds no
        // fonts. The path returned is the folder above it.
        fs::create_directories(disc / "Vex");
        for (const auto& [file, bytes] : files)
            std::ofstream(disc / "Vex" / file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        return disc.string();
    }
    // Ignores case, since a copied file need not be spelled like the name asked for.
    bool InFolder(const std::string& name) const { return !FindFileNoCase(folder.path, name).empty(); }

    fs::path elsewhere;
    // Declared before the dialog, so it exists before the dialog is built and outlives it.
    plat::ui::ScriptedResponder messages;
    CFontMissing dialog;
};

TEST_F(MissingFont, TheDiscButtonCopiesFromTheDiscThatHoldsAStrokeFontOfThatName)
{
    const auto [font, index] = MakeFont(33, 255);
    struct Case {
        const char* name;
        // One inner list for each disc, holding its file names and their bytes.
        std::vector<std::vector<std::pair<std::string, std::vector<uint8_t>>>> discs;
        const char* missing;
        const char* message; // null: copied and closed
    };
    // The two messages mark different stages: NotOnDisc when no disc offers a real stroke font of
    // that name, CopyFailed when the font was found but its index was not. The name with a folder
    // in it gives NotOnDisc even though the disc holds FOO.VEX, so it is not cut down to its last
    // part.
    const Case cases[] = {
        {"only the second disc", {{}, {{"foo.vex", font}, {"FOOIND.VEX", index}}}, "FOO.VEX", nullptr},
        {"no disc holds it", {{{"BAR.VEX", font}}}, "FOO.VEX", NotOnDisc},
        {"a file of that name that is no font",
         {{{"FOO.VEX", {1, 0, 2, 0}}, {"FOOIND.VEX", index}}},
         "FOO.VEX",
         NotOnDisc},
        {"the index missing: the copy fails", {{{"FOO.VEX", font}}}, "FOO.VEX", CopyFailed},
        {"a document name leading out of the folder",
         {{{"FOO.VEX", font}, {"FOOIND.VEX", index}}},
         "../FOO.VEX",
         NotOnDisc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder.path + "/foo.vex");
        fs::remove(folder.path + "/FOOind.vex");
        std::vector<std::string> discs;
        // Case name and disc number together name the folder, so no case finds the files of
        // another.
        for (std::size_t i = 0; i < c.discs.size(); ++i)
            discs.push_back(Disc(std::string(c.name) + std::to_string(i), c.discs[i]));
        strokefont::LoadedFont::Instance().discFolders = discs;
        messages.Clear();
        // A new dialog for each case, because the result and the resolved flag stay set after a
        // click.
        CFontMissing run;
        run.missingFileName = c.missing;
        run.fontPath = folder.path + "/FOO.VEX";
        run.strokeFontFolder = folder.path;
        ASSERT_TRUE(run.OnInitDialog());
        run.ClickButton(CFontMissing::IDC_CHECK_DISC);
        if (!c.message) {
            EXPECT_TRUE(messages.Texts().empty());
            EXPECT_EQ(run.GetResult(), CFontMissing::IDOK);
            EXPECT_EQ(run.resolved, 1);
            // Checks the content as well as the name, so an empty or broken copy would not pass.
            EXPECT_TRUE(strokefont::IsStrokeFontFile(FindFileNoCase(folder.path, "FOO.VEX")));
            EXPECT_TRUE(InFolder("FOOIND.VEX"));
        } else {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(run.GetResult(), 0) << "the dialog stays open";
            EXPECT_EQ(run.resolved, 0);
        }
        // Holds for success and failure alike: the path keeps the spelling asked for, even when
        // the disc's file is foo.vex.
        EXPECT_EQ(run.fontPath, folder.path + "/FOO.VEX");
    }
}

TEST_F(MissingFont, SearchTakesTheChosenFontOrIndexWithItsPartner)
{
    const auto [font, index] = MakeFont(33, 255);
    Disc("chosen", {{"FOO.VEX", font}, {"FOOIND.VEX", index}});
    const std::string chosenFolder = (elsewhere / "chosen" / "Vex").string();
    struct Case {
        const char* name;
        std::optional<std::string> chosen;
        std::string path;
    };
    // Choosing the index leads back to its font: the IND ending is dropped and .vex added, hence
    // the small letters in the first path. Choosing nothing still closes with OK, but on Helve.
    const Case cases[] = {
        {"the index chosen", chosenFolder + "/FOOIND.VEX", folder.path + "/FOO.vex"},
        {"the font chosen", chosenFolder + "/FOO.VEX", folder.path + "/FOO.VEX"},
        {"nothing chosen", std::nullopt, folder.path + "/Helve.vex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the font folder, so a copy from the round before cannot satisfy the check at the
        // end.
        fs::remove_all(folder.path);
        fs::create_directories(folder.path);
        ScriptedFileDialog answer(c.chosen);
        CFontMissing run;
        run.missingFileName = "FOO.VEX";
        run.fontPath = folder.path + "/FOO.VEX";
        run.strokeFontFolder = folder.path;
        ASSERT_TRUE(run.OnInitDialog());
        run.ClickButton(CFontMissing::IDOK);
        // Must hold before requests[0] is read, so a failure stops the test here.
        ASSERT_EQ(answer.requests.size(), 1u);
        EXPECT_EQ(answer.requests[0].filter, "FOO.VEX (FOO.VEX)") << "only files of the missing name";
        EXPECT_EQ(run.GetResult(), CFontMissing::IDOK);
        EXPECT_EQ(run.resolved, 1);
        EXPECT_EQ(run.fontPath, c.path);
        // Font and index must both have arrived when something was chosen; otherwise the pair must
        // not be there.
        EXPECT_EQ(InFolder("FOO.VEX") && InFolder("FOOIND.VEX"), c.chosen.has_value());
    }
}

TEST_F(MissingFont, AFailedCopyKeepsTheDialogOpenAndCancelChangesNothing)
{
    const auto [font, index] = MakeFont(33, 255);
    Disc("lonely", {{"FOO.VEX", font}});
    {
        // The block limits the scripted answer to this one click.
        ScriptedFileDialog answer((elsewhere / "lonely" / "Vex" / "FOO.VEX").string());
        dialog.ClickButton(CFontMissing::IDOK);
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{CopyFailed});
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(dialog.resolved, 0);
    EXPECT_EQ(dialog.fontPath, folder.path + "/FOO.VEX");
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), CFontMissing::IDCANCEL);
    EXPECT_EQ(dialog.resolved, 0);
    EXPECT_EQ(dialog.fontPath, folder.path + "/FOO.VEX");

    // Only the folder is set: replacing needs neither the missing name nor the old path.
    CFontMissing replace;
    replace.strokeFontFolder = folder.path;
    ASSERT_TRUE(replace.OnInitDialog());
    replace.ClickButton(CFontMissing::IDC_REPLACE);
    EXPECT_EQ(replace.GetResult(), CFontMissing::IDOK);
    EXPECT_EQ(replace.fontPath, folder.path + "/Helve.vex");
}

TEST_F(MissingFont, TheReaderCopiesFromADiscOnlyWhenTheUserAsks)
{
    const auto [font, index] = MakeFont(33, 255);
    strokefont::LoadedFont& loaded = strokefont::LoadedFont::Instance();
    loaded.discFolders = {Disc("asked", {{"FOO.VEX", font}, {"FOOIND.VEX", index}})};
    std::string path = folder.path + "/FOO.VEX";
    // Tried before Install, with the disc already in place, so the refusal cannot come from a
    // missing file.
    EXPECT_FALSE(loaded.Load(path));
    EXPECT_FALSE(InFolder("FOO.VEX")) << "nobody asked: nothing is copied";

    CFontMissing::Install();
    std::vector<std::string> shown;
    // Takes the place of the modal loop: it receives the dialog the reader opened, presses the
    // disc button and returns the result as the loop would.
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CFontMissing>([&](CFontMissing& d) {
        shown.push_back(d.GetDlgItemText(CFontMissing::IDC_FILE_NAME));
        d.ClickButton(CFontMissing::IDC_CHECK_DISC);
        return d.GetResult();
    }));
    EXPECT_TRUE(loaded.Load(path));
    // The runner holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    plat::ui::Dialog::SetModalRunner(nullptr);
    // One entry shows that the dialog came up once, with the bare file name instead of the full
    // path.
    EXPECT_EQ(shown, std::vector<std::string>{"FOO.VEX"});
    EXPECT_EQ(path, folder.path + "/FOO.VEX");
}

} // namespace
