// "Classification de plusieurs logos en PIC": the walk over the import folder, the values the
// command keeps in the profile, and the groups a run fills.

#include "support/ViewDocumentFixtures.h"
#include "elements/EPicture.h"
#include "logos/CLogo.h"
#include "logos/window/ClassifyLogosCommand.h"
#include "logos/window/LogoProduction.h"
#include "logos/LogoRecord.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "view/ClassifyParams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using plat::ui::Dialog;

// Runs the logo classification over a throwaway folder tree and reads the result back from the
// group files on disk. What to import comes from the LastImport section of the application profile
// (Dir, Filtre and the walk's own Name), and groups land in PIC under the program folder. The
// profile outlives a single test, so its two sections are deleted both before and after each one.
// Some tests run the whole command with a scripted dialog answer; others call the walk or the
// grouping directly.
class ClassifyLogos : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        root = temp.path().toStdString();
        // The closing slash matters: file names are appended to this string as they are, and the
        // stored Dir is later compared with it exactly.
        source = root + "/source/";
        fs::create_directories(source);
        // Only named here, not created, so a PIC folder found later was made by a run.
        EditProgramFolders().ProgramFolder = root + "/program";
        profile().DeleteSection("LastImport");
        profile().DeleteSection("NomGroupePic");
    }
    void TearDown() override
    {
        // A runner may hold references to locals of the finished test, so it must not stay
        // installed.
        Dialog::SetModalRunner(nullptr);
        profile().DeleteSection("LastImport");
        profile().DeleteSection("NomGroupePic");
        ViewDocumentTest::TearDown();
    }
    static plat::Profile& profile() { return plat::Profile::Application(); }

    void Touch(const std::string& name) { std::ofstream(source + name) << "x"; }
    void CopyFixture(const std::string& fixture, const std::string& name)
    {
        // Throws if the target already exists, so a name can be used once per test.
        fs::copy_file(fs::path(CALQUERIX_FIXTURES_DIR) / "eps" / fixture, source + name);
    }
    void UseFolder(const std::string& kind)
    {
        profile().WriteString("LastImport", "Dir", source);
        profile().WriteString("LastImport", "Filtre", kind);
    }
    // The name of the group a run makes in the n-th place (from 0): the start name, then the
    // start name numbered from 2.
    static std::string GroupName(const std::string& start, std::size_t n)
    {
        // For "Sport", 0 gives Sport.pic and 1 gives Sport2.pic; there is no Sport1.pic.
        return start + (n == 0 ? std::string() : std::to_string(n + 1)) + ".pic";
    }
    // The logos of a group file of the collection folder.
    std::size_t LogosIn(const std::string& name)
    {
        CLogo group(CurrentProgramFolders().ProgramFolder + "/PIC/" + name, &doc);
        return group.m_logos.size();
    }

    plat::ui::ScriptedResponder messages;
    QTemporaryDir temp;
    std::string root;
    std::string source;
    ScopedProgramFolders folders_;
};

TEST_F(ClassifyLogos, WalksTheFilesOfTheKindInNameOrder)
{
    // Only three of these match: the extension is compared without regard to case, and "eps"
    // without a dot does not count.
    for (const char* name : {"b.EPS", "a.eps", "c.eps", "x.ai", "notes.txt", "eps"})
        Touch(name);
    UseFolder("EPS");
    struct Case {
        std::string from;
        bool first;
        bool found;
        std::string next;
    };
    const Case cases[] = {
        {"", true, true, "a.eps"},
        {"a.eps", false, true, "b.EPS"},
        // Only the name after the last separator counts.
        {"/elsewhere/b.EPS", false, true, "c.eps"},
        {"C:\\old\\b.EPS", false, true, "c.eps"},
        {"c.eps", false, false, "c.eps"},
        {"missing.eps", false, false, "missing.eps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The name is both input and output: the file to continue after goes in, the next one
        // comes out, and a failed call leaves it unchanged.
        std::string name = c.from;
        EXPECT_EQ(NextImportFile(name, c.first), c.found);
        EXPECT_EQ(name, c.next);
    }
    // The last successful step found c.eps; the failed lookup of missing.eps afterwards must not
    // overwrite it.
    EXPECT_EQ(profile().GetString("LastImport", "Name", ""), "c.eps");

    UseFolder("PLT");
    std::string name;
    EXPECT_FALSE(NextImportFile(name, true));
}

TEST_F(ClassifyLogos, CommandKeepsTheChosenFolderAndKindAndFilesThem)
{
    CopyFixture("rect.ai", "one.ai");
    CopyFixture("rect.ai", "two.ai");
    // Starts from another kind than the dialog answers, so the stored change to AI can be seen.
    UseFolder("EPS");
    std::string shownPath, shownKind;
    Dialog::SetModalRunner(Dialog::RunnerFor<LogoProduction>([&](LogoProduction& d) {
        shownPath = d.sourcePath;
        shownKind = d.fileType;
        // Picking one file selects its folder: Dir is stored without the file name, and two.ai is
        // filed as well.
        d.sourcePath = source + "one.ai";
        d.fileType = "ai";
        d.maxGroupSize = 3000;
        return Dialog::IDOK;
    }));
    ASSERT_TRUE(view.RunCommand(33400));
    EXPECT_EQ(shownPath, source);
    EXPECT_EQ(shownKind, "EPS");
    EXPECT_EQ(profile().GetString("LastImport", "Filtre", ""), "AI");
    EXPECT_EQ(profile().GetString("LastImport", "Dir", ""), source);
    EXPECT_EQ(profile().GetString("NomGroupePic", "Dir", ""), "Logo.pic");
    EXPECT_EQ(LogosIn("Logo.pic"), 2u);
    // The document is left empty.
    for (const auto& element : doc.elements)
        EXPECT_NE(element->m_deleted, 0);
}

TEST_F(ClassifyLogos, CancelledDialogChangesNothing)
{
    UseFolder("EPS");
    Dialog::SetModalRunner(
        Dialog::RunnerFor<LogoProduction>([](LogoProduction&) { return Dialog::IDCANCEL; }));
    ASSERT_TRUE(view.RunCommand(33400));
    // UseFolder never writes Name, so getting the default back shows that the walk did not start.
    EXPECT_EQ(profile().GetString("LastImport", "Name", "none"), "none");
    EXPECT_FALSE(fs::exists(CurrentProgramFolders().ProgramFolder + "/PIC"));
}

TEST_F(ClassifyLogos, AGroupPastTheLimitMakesTheNextLogoStartANewGroup)
{
    for (const char* name : {"a.ai", "b.ai", "c.ai"})
        CopyFixture("rect.ai", name);
    UseFolder("AI");
    struct Case {
        int32_t limit;
        std::vector<std::size_t> logos; // per group file: Sport.pic, Sport2.pic, ...
    };
    // The limit takes effect after a logo is filed, not before: with a limit of 1 each group still
    // receives one logo, giving Sport.pic, Sport2.pic and Sport3.pic.
    const Case cases[] = {{2000000, {3}}, {1, {1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Both cases use the same group names, so groups of the previous case must go first.
        fs::remove_all(CurrentProgramFolders().ProgramFolder + "/PIC");
        ClassifyParams params;
        params.startGroupName = "Sport";
        params.groupSizeLimit = c.limit;
        ClassifyLogosIntoGroups(view, params);
        for (std::size_t g = 0; g < c.logos.size(); ++g)
            EXPECT_EQ(LogosIn(GroupName("Sport", g)), c.logos[g]) << g + 1;
        // The name just past the expected groups, Sport2.pic for the first case and Sport4.pic for
        // the second, must not exist.
        EXPECT_FALSE(
            fs::exists(CurrentProgramFolders().ProgramFolder + "/PIC/" + GroupName("Sport", c.logos.size())));
    }
}

TEST_F(ClassifyLogos, EachLogoCarriesItsTitleRightsAndKeywords)
{
    CopyFixture("rect.ai", "star.ai");
    UseFolder("AI");
    struct Case {
        bool namesAsTitles;
        std::vector<std::string> keywords;
    };
    // The file name becomes a keyword, in capitals and ahead of the given ones, only when
    // namesAsTitles is set; the logo's own name is "star" either way.
    const Case cases[] = {{true, {"STAR", "ROUGE", "AUTO"}}, {false, {"ROUGE", "AUTO"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.namesAsTitles);
        fs::remove_all(CurrentProgramFolders().ProgramFolder + "/PIC");
        ClassifyParams params;
        params.startGroupName = "Logo";
        params.groupSizeLimit = 2000000;
        params.namesAsTitles = c.namesAsTitles;
        params.keyword1 = "ROUGE";
        params.keyword2 = "AUTO";
        params.copyright = "(c) Atelier";
        ClassifyLogosIntoGroups(view, params);
        CLogo group(CurrentProgramFolders().ProgramFolder + "/PIC/Logo.pic", &doc);
        // Stops here on a wrong count, because the next line indexes the first logo.
        ASSERT_EQ(group.m_logos.size(), 1u);
        SElem& logo = *group.m_logos[0];
        EXPECT_EQ(logo::Name(logo), "star");
        EXPECT_EQ(logo::LastLine(logo), "(c) Atelier");
        // The reference cast throws for any other element type, so this checks the type as well as
        // the content.
        EXPECT_GT(dynamic_cast<EPicture&>(logo).GetChildCount(), 0);
        std::vector<std::string> keywords;
        group.GetLogoKeywords(0, keywords);
        EXPECT_EQ(keywords, c.keywords);
    }
}

TEST_F(ClassifyLogos, AnEmptyFolderLeavesOneEmptyGroup)
{
    UseFolder("EPS");
    ClassifyParams params;
    params.startGroupName = "Vide";
    ClassifyLogosIntoGroups(view, params);
    // The first group file is created even when there is nothing to put in it.
    EXPECT_TRUE(fs::exists(CurrentProgramFolders().ProgramFolder + "/PIC/Vide.pic"));
    EXPECT_EQ(LogosIn("Vide.pic"), 0u);
    EXPECT_FALSE(fs::exists(CurrentProgramFolders().ProgramFolder + "/PIC/Vide2.pic"));
}

} // namespace
