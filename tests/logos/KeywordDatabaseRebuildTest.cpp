/*
 * Checks how a CDlgNewLogo rebuilds a collection's keyword database from its group files and
 * stores an edit of one logo's keywords. The fixture writes real group files below a scratch root,
 * seeds LogoDef and KeyWord with SQL, calls the dialog, then reads both tables back through
 * connections of its own, so the tests see what was stored and not what the dialog holds in
 * memory. The dialog also works on shared state: the global LogoFolder and the application
 * profile. A scripted responder collects messages and a runner answers the modal keyword dialog,
 * so no test waits for a user.
 */
#include "LogoTestSupport.h"
#include "app/ProgramFolders.h"
#include "document/SDoc.h"
#include "logos/CDlgNewLogo.h"
#include "logos/CDlgSetKeyWord.h"
#include "logos/LogoKeywordDatabase.h"
#include "logos/LogoRecordset.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/db/Database.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <tuple>

namespace fs = std::filesystem;

namespace {

using LogoRow = std::tuple<int64_t, std::string, int64_t, int64_t>; // NoLogo, FileName, Pos, NoCateg
using KeywordRow = std::tuple<int64_t, std::string, bool, int64_t>; // NoLogo, Key, Options null, IndKey

// A collection root named PIC and a library dialog on it, never shown.
class KeywordLibrary : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so m_scratch must stay declared before
    // m_root and m_root before m_dialog: each initializer here reads the member before it.
    KeywordLibrary() : m_root(m_scratch.Path() / "PIC"), m_dialog(nullptr, nullptr, m_root.string())
    {
        fs::create_directories(m_root);
        m_dialog.collectionRoot = Root();
        // LogoFolder is a global that outlives the fixture. Its value is kept before it is
        // overwritten and put back by the destructor, or the next test in the process would start
        // in this test's folder.
        m_savedFolder = LogoFolder;
        LogoFolder = Root();
    }
    ~KeywordLibrary() override { LogoFolder = m_savedFolder; }

    std::string Root() const { return m_root.string(); }
    std::string Database() const { return LogoDatabasePath(Root()); }

    // A group file of logos "L1"... with the keyword data given, written by the group writer.
    void WriteGroup(const std::string& relative, int logos, std::vector<int32_t> counts,
                    std::vector<std::string> keywords)
    {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        CLogo group(&m_doc);
        // counts holds one number for each logo and keywords is one flat list in logo order.
        // Counts {0, 2, 0, 3} with five words give the first two words to logo 2 and the last
        // three to logo 4.
        FillGroup(group, logos, std::move(counts), std::move(keywords));
        plat::DiskFile file(path.string(), plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &m_doc);
        group.WriteGroup(archive, false);
        // The archive is closed before the file it writes to, so that whatever it still holds can
        // reach the file.
        archive.Close();
        file.Close();
    }

    // Opens the database at path, makes the keyword tables and runs the statements in order. It is
    // also called on a database that already has the tables, so making them must tolerate that. An
    // empty list leaves just the tables, which keeps a later rebuild from reporting a missing
    // database.
    static void Execute(const std::string& path, const std::vector<std::string>& statements)
    {
        plat::db::Database database;
        database.Open(path, true);
        CreateLogoKeywordTables(database);
        for (const std::string& sql : statements)
            database.Execute(sql);
    }

    // Opens its own connection on each call and drops it on return, so it reads the stored rows.
    // The ORDER BY makes the result comparable with a literal list.
    static std::vector<LogoRow> Logos(const std::string& path)
    {
        plat::db::Database database;
        database.Open(path);
        plat::db::Statement select(database,
                                   "SELECT NoLogo, FileName, Pos, NoCateg FROM LogoDef ORDER BY NoLogo");
        std::vector<LogoRow> rows;
        while (select.Step())
            rows.emplace_back(select.ColumnInt(0), select.ColumnText(1), select.ColumnInt(2),
                              select.ColumnInt(3));
        return rows;
    }

    // Options is reduced to "is it NULL" inside the query, because ColumnInt alone could not be
    // relied on to tell NULL from a stored 0. Rows come by logo, then by rank, so back() is the
    // last keyword of the highest logo number.
    static std::vector<KeywordRow> Keywords(const std::string& path)
    {
        plat::db::Database database;
        database.Open(path);
        plat::db::Statement select(
            database, "SELECT NoLogo, \"Key\", Options IS NULL, IndKey FROM KeyWord ORDER BY NoLogo, IndKey");
        std::vector<KeywordRow> rows;
        while (select.Step())
            rows.emplace_back(select.ColumnInt(0), select.ColumnText(1), select.ColumnInt(2) != 0,
                              select.ColumnInt(3));
        return rows;
    }

    TestFolder m_scratch{"logo-rebuild"};
    fs::path m_root;
    SDoc m_doc;
    CDlgNewLogo m_dialog;
    std::string m_savedFolder;
    plat::ui::ScriptedResponder m_responder;
};

// Numbers are given from 1 to the logos that have keywords, the files of the root before those of
// the sub-folders. Of the four logos of a.pic, 2 and 4 have words and become numbers 1 and 2,
// while Pos keeps their place in the group, counted from 1.
TEST_F(KeywordLibrary, RebuildIndexesTheGroupFilesOfTheCollection)
{
    // Logos without keywords keep their place; blank keywords leave a gap in the ranks.
    WriteGroup("a.pic", 4, {0, 2, 0, 3}, {"Rouge", " Auto ", "Bleu", "   ", "Mer"});
    WriteGroup("b.pic", 2, {0, 0}, {});
    // A group file of zero bytes must be passed over: it adds no row, raises no message and does
    // not fail the rebuild.
    std::ofstream(m_root / "empty.pic").close();
    WriteGroup("Animaux/A12.pic", 1, {1}, {"Chat"});
    WriteGroup("Animaux/B1.pic", 1, {1}, {"Chien"});      // sub-folders: only names beginning with A
    WriteGroup("Brandvault C/X.pic", 1, {1}, {"Disque"}); // disc folders: every group
    WriteGroup("Glazoro/A1.pic", 1, {1}, {"Vitre"});      // the partner's patterns: never
    // The old row has a high number, a category and a non-null Options. None of them may survive,
    // and numbering must restart at 1 instead of going on from 41.
    Execute(Database(), {"INSERT INTO LogoDef VALUES (40, 'old.pic', 1, 3)",
                         "INSERT INTO KeyWord VALUES (40, 'VIEUX', 2, 1)"});
    // Starts at 0 so that the 1 read at the end can come only from the successful rebuild.
    plat::Profile::Application().WriteInt("Database", "MakeUpdate", 0);

    EXPECT_TRUE(m_dialog.OnUpdateDatabase());

    EXPECT_EQ(Logos(Database()), (std::vector<LogoRow>{{1, "a.pic", 2, 0},
                                                       {2, "a.pic", 4, 0},
                                                       {3, "Animaux/A12.pic", 1, 0},
                                                       {4, "Brandvault C/X.pic", 1, 0}}));
    // " Auto " is stored trimmed. Logo 4 of a.pic has "Bleu", a blank and "Mer": the blank gets no
    // row but uses up rank 2, so "Mer" keeps rank 3.
    EXPECT_EQ(Keywords(Database()), (std::vector<KeywordRow>{{1, "Rouge", true, 1},
                                                             {1, "Auto", true, 2},
                                                             {2, "Bleu", true, 1},
                                                             {2, "Mer", true, 3},
                                                             {3, "Chat", true, 1},
                                                             {4, "Disque", true, 1}}));
    EXPECT_EQ(plat::Profile::Application().GetInt("Database", "MakeUpdate", 0), 1);
    EXPECT_TRUE(m_responder.Texts().empty());
}

// Goes through three states of one dialog: no database, where it is reported, created and the call
// still succeeds; a database with rows but no groups, which is emptied; and useDatabase at 0,
// where the call returns false.
TEST_F(KeywordLibrary, RebuildCreatesAMissingDatabaseAndEmptiesItWithoutGroups)
{
    fs::create_directories(m_root / "Vide");
    EXPECT_TRUE(m_dialog.OnUpdateDatabase());
    EXPECT_EQ(m_responder.Texts(),
              std::vector<std::string>{"Can't find Database please Reinstall the program"});
    // The query needs the LogoDef table, so an empty answer also shows that the rebuild created
    // the tables and not just a file.
    EXPECT_TRUE(Logos(Database()).empty());

    Execute(Database(),
            {"INSERT INTO LogoDef VALUES (1, 'old.pic', 1, 0)", "INSERT INTO KeyWord VALUES (1, 'A', 0, 1)"});
    EXPECT_TRUE(m_dialog.OnUpdateDatabase());
    EXPECT_TRUE(Logos(Database()).empty());
    EXPECT_TRUE(Keywords(Database()).empty());

    m_dialog.useDatabase = 0;
    EXPECT_FALSE(m_dialog.OnUpdateDatabase());
}

// A rebuild must be all or nothing: when one insert fails, the rows it was to replace are still
// there, the error text reaches the user and the request flag stays as it was.
TEST_F(KeywordLibrary, FailedRebuildLeavesTheOldRows)
{
    WriteGroup("a.pic", 2, {1, 1}, {"Rouge", "REFUSÉ"});
    // The trigger refuses one word, which belongs to the second logo, so "Rouge" of the first logo
    // is acceptable and the failure comes from a later row. RAISE(ABORT) turns 'disk full' into
    // the error message that is looked for below.
    Execute(Database(), {"INSERT INTO LogoDef VALUES (7, 'old.pic', 3, 0)",
                         "INSERT INTO KeyWord VALUES (7, 'VIEUX', NULL, 1)",
                         "CREATE TRIGGER refuse BEFORE INSERT ON KeyWord WHEN NEW.\"Key\" = 'REFUSÉ' "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END"});
    plat::Profile::Application().WriteInt("Database", "MakeUpdate", 0);

    EXPECT_FALSE(m_dialog.OnUpdateDatabase());

    EXPECT_EQ(Logos(Database()), (std::vector<LogoRow>{{7, "old.pic", 3, 0}}));
    EXPECT_EQ(Keywords(Database()), (std::vector<KeywordRow>{{7, "VIEUX", true, 1}}));
    ASSERT_EQ(m_responder.Texts().size(), 1u);
    EXPECT_NE(m_responder.Texts()[0].find("disk full"), std::string::npos);
    // The default given here is 1, so reading 0 proves that the stored value is still the one
    // written above and not a missing entry.
    EXPECT_EQ(plat::Profile::Application().GetInt("Database", "MakeUpdate", 1), 0);
}

// Logos of the second database are appended with new numbers: 5 and 9 become 3 and 4 after the two
// of a.pic, in that order although 9 was inserted first. File name, position and category are
// carried over. Keywords are ranked afresh, so rank 3 of 'Zèbre' becomes 1, and its Options value
// 4 becomes NULL. The keyword of logo 6 has no LogoDef row and is dropped.
TEST_F(KeywordLibrary, DiscDatabaseMergesAfterTheRebuiltLogos)
{
    WriteGroup("a.pic", 2, {1, 1}, {"Rouge", "Bleu"});
    Execute(Database(), {});
    const std::string second = (m_root / "Brandvault.mdb").string();
    Execute(second, {"INSERT INTO LogoDef VALUES (9, 'w:\\Brandvault B\\S1.pic', 2, 0)",
                     "INSERT INTO LogoDef VALUES (5, 'w:\\Brandvault B\\S1.pic', 1, 7)",
                     "INSERT INTO KeyWord VALUES (9, 'Zèbre', 4, 3)",
                     "INSERT INTO KeyWord VALUES (5, 'Soleil', NULL, 2)",
                     "INSERT INTO KeyWord VALUES (5, 'Lune', NULL, 1)",
                     "INSERT INTO KeyWord VALUES (6, 'Orphelin', NULL, 1)"});
    m_dialog.dvdFolderRemembered = 1;

    EXPECT_TRUE(m_dialog.OnUpdateDatabase());

    EXPECT_EQ(Logos(Database()), (std::vector<LogoRow>{{1, "a.pic", 1, 0},
                                                       {2, "a.pic", 2, 0},
                                                       {3, "w:\\Brandvault B\\S1.pic", 1, 7},
                                                       {4, "w:\\Brandvault B\\S1.pic", 2, 0}}));
    EXPECT_EQ(Keywords(Database()), (std::vector<KeywordRow>{{1, "Rouge", true, 1},
                                                             {2, "Bleu", true, 1},
                                                             {3, "Lune", true, 1},
                                                             {3, "Soleil", true, 2},
                                                             {4, "Zèbre", true, 1}}));

    // A second database that cannot be read merges nothing, silently.
    {
        // The inner scope closes the stream, so the text is on disk before the rebuild opens the
        // file.
        std::ofstream garbage(second, std::ios::trunc);
        garbage << "not a database";
    }
    EXPECT_TRUE(m_dialog.OnUpdateDatabase());
    // Two rows are those of a.pic. The four rows of the run before are replaced, so the logos
    // merged then do not linger.
    EXPECT_EQ(Logos(Database()).size(), 2u);
    EXPECT_TRUE(m_responder.Texts().empty());
}

// The keyword dialog answered by a script: the keywords it accepts, or a cancel.
struct KeywordAnswer {
    bool accept;
    std::vector<std::string> keywords;
    std::vector<std::string> shown; // out: what the dialog opened with
};

// The runner keeps a reference to answer, which must outlive the time the runner is installed. In
// return a test can assign a new script to the same object between two calls without installing
// another runner.
plat::ui::Dialog::ModalRunner Answer(KeywordAnswer& answer)
{
    return plat::ui::Dialog::RunnerFor<CDlgSetKeyWord>([&answer](CDlgSetKeyWord& dialog) {
        answer.shown = dialog.m_keywords;
        // The words are written into the dialog even for a cancel, so a caller that took them
        // without looking at the result would be caught.
        dialog.m_keywords = answer.keywords;
        return answer.accept ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
    });
}

TEST_F(KeywordLibrary, EditingStoresTheAcceptedKeywordsOfOneLogo)
{
    Execute(Database(), {"INSERT INTO LogoDef VALUES (1, 'Animaux/A12.pic', 2, 5)",
                         "INSERT INTO KeyWord VALUES (1, 'CHAT', NULL, 1)",
                         "INSERT INTO KeyWord VALUES (1, 'Animal', NULL, 2)"});
    // The cases share one database and build on each other, so their order matters: the third
    // expects logo 2 that the second added. Category 5 of logo 1 becomes 0 at the first accepted
    // edit, and a cancel leaves it alone.
    struct Case {
        const char* name;
        int32_t position;
        bool accept;
        std::vector<std::string> keywords;
        std::vector<std::string> shown;
        int32_t result;
        std::vector<LogoRow> logos;
        std::vector<KeywordRow> rows;
    } cases[] = {
        {"cancel on a new logo adds nothing",
         3,
         false,
         {"ROUGE"},
         {},
         0,
         {{1, "Animaux/A12.pic", 2, 5}},
         {{1, "CHAT", true, 1}, {1, "Animal", true, 2}}},
        {"a new logo gets the next number",
         3,
         true,
         {"ROUGE", "Animal"},
         {},
         1,
         {{1, "Animaux/A12.pic", 2, 5}, {2, "Animaux/A12.pic", 3, 0}},
         {{1, "CHAT", true, 1}, {1, "Animal", true, 2}, {2, "ROUGE", true, 1}, {2, "Animal", true, 2}}},
        {"new keywords replace the old ones",
         2,
         true,
         {"CHIEN"},
         {"CHAT", "Animal"},
         1,
         {{1, "Animaux/A12.pic", 2, 0}, {2, "Animaux/A12.pic", 3, 0}},
         {{1, "CHIEN", true, 1}, {2, "ROUGE", true, 1}, {2, "Animal", true, 2}}},
        {"no keyword left keeps the logo row",
         2,
         true,
         {},
         {"CHIEN"},
         1,
         {{1, "Animaux/A12.pic", 2, 0}, {2, "Animaux/A12.pic", 3, 0}},
         {{2, "ROUGE", true, 1}, {2, "Animal", true, 2}}},
    };
    for (Case& c : cases) {
        KeywordAnswer answer{c.accept, c.keywords, {}};
        auto previous = plat::ui::Dialog::SetModalRunner(Answer(answer));
        // The old content shows that a cancel clears the list handed in and that an accepted edit
        // replaces it instead of adding to it.
        std::vector<std::string> keywords{"stale"};
        EXPECT_EQ(m_dialog.EditLogoKeywords(Root(), "Animaux/A12.pic", c.position, keywords), c.result)
            << c.name;
        // Put back before answer leaves scope, since the installed runner refers to it.
        plat::ui::Dialog::SetModalRunner(previous);
        EXPECT_EQ(answer.shown, c.shown) << c.name;
        EXPECT_EQ(keywords, c.accept ? c.keywords : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(Logos(Database()), c.logos) << c.name;
        EXPECT_EQ(Keywords(Database()), c.rows) << c.name;
    }
}

// With a zoomed logo one edit writes two places, and they may differ in spelling: the database
// takes the words as accepted ("lévrier "), while the group file gets them trimmed and with a
// capital first letter ("Lévrier").
TEST_F(KeywordLibrary, EditingTheZoomedLogoChangesGroupFileAndDatabaseTogether)
{
    WriteGroup("Animaux/A12.pic", 3, {1, 1, 0}, {"Chat", "Chien"});
    Execute(Database(), {});
    ASSERT_TRUE(m_dialog.OnUpdateDatabase());
    const std::string path = (m_root / "Animaux/A12.pic").string();
    // The dialog finds the group of the logo through LogoFolder and currentGroupFile together, so
    // both must name the opened file.
    LogoFolder = (m_root / "Animaux").string();
    m_dialog.currentGroupFile = "A12.pic";
    int32_t ok = 0;
    int32_t pages = 0;
    m_dialog.openGroup = std::make_unique<CLogo>(path, ok, pages, -1);
    ASSERT_EQ(ok, 1);
    m_dialog.zoomMode = 1;
    m_dialog.zoomLogo = 2;

    KeywordAnswer answer{true, {"lévrier ", "Animal"}, {}};
    auto previous = plat::ui::Dialog::SetModalRunner(Answer(answer));
    m_dialog.OnEditKeywords();
    plat::ui::Dialog::SetModalRunner(previous);

    EXPECT_EQ(answer.shown, std::vector<std::string>{"Chien"});
    EXPECT_EQ(
        Keywords(Database()),
        (std::vector<KeywordRow>{{1, "Chat", true, 1}, {2, "lévrier ", true, 1}, {2, "Animal", true, 2}}));
    CLogo reread;
    std::vector<int32_t> counts;
    std::vector<std::string> keywords;
    int32_t kind = 0;
    ASSERT_TRUE(reread.ReadGroupHeader(path, counts, keywords, kind, false));
    // Logo 2 goes from one word to two, so its count changes from 1 to 2 and its words take the
    // place of "Chien" in the flat list, after "Chat" of logo 1.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(keywords, (std::vector<std::string>{"Chat", "Lévrier", "Animal"}));

    // Outside zoom mode only the database changes; a locked disc group opens nothing.
    m_dialog.zoomMode = 0;
    answer = {true, {"Loup"}, {}};
    previous = plat::ui::Dialog::SetModalRunner(Answer(answer));
    m_dialog.OnEditKeywords();
    EXPECT_EQ(std::get<1>(Keywords(Database()).back()), "Loup");
    ASSERT_TRUE(reread.ReadGroupHeader(path, counts, keywords, kind, false));
    EXPECT_EQ(keywords, (std::vector<std::string>{"Chat", "Lévrier", "Animal"}));

    m_dialog.dvdFolderRemembered = 1;
    m_dialog.dvdCollectionFolder = Root();
    answer = {true, {"Ours"}, {}};
    // The runner installed for the edit before is still in place. Had the dialog opened, shown
    // would hold "Loup"; it stays empty, which proves the refusal came first.
    m_dialog.OnEditKeywords();
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_TRUE(answer.shown.empty());
    EXPECT_EQ(std::get<1>(Keywords(Database()).back()), "Loup");
    EXPECT_EQ(m_responder.Texts().size(), 1u);
}

// Resolving a name has side effects: besides returning the path it sets LogoFolder and
// currentGroupFile. A plain or relative name goes below the root, backslashes become slashes, a
// leading "w:" is replaced by dvdCollectionFolder and an absolute path is kept. No group file is
// written here, so a name resolves whether or not the file exists.
TEST_F(KeywordLibrary, StoredGroupNamesResolveBelowTheRootOrOnTheDisc)
{
    m_dialog.dvdCollectionFolder = "/media/disc";
    struct Case {
        std::string stored;
        std::string path;
        std::string folder;
        std::string file;
    } cases[] = {
        {"Spic4.pic", Root() + "/Spic4.pic", Root(), "Spic4.pic"},
        {"Ardoval/Spic4.pic", Root() + "/Ardoval/Spic4.pic", Root() + "/Ardoval", "Spic4.pic"},
        {"Ardoval\\Spic4.pic", Root() + "/Ardoval/Spic4.pic", Root() + "/Ardoval", "Spic4.pic"},
        {"w:\\Brandvault B\\Spic1.pic", "/media/disc/Brandvault B/Spic1.pic", "/media/disc/Brandvault B",
         "Spic1.pic"},
        {Root() + "/Animaux/A12.pic", Root() + "/Animaux/A12.pic", Root() + "/Animaux", "A12.pic"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_dialog.ResolveGroupPath(c.stored), c.path) << c.stored;
        EXPECT_EQ(LogoFolder, c.folder) << c.stored;
        EXPECT_EQ(m_dialog.currentGroupFile, c.file) << c.stored;
    }
}

} // namespace
