/*
 * Takes the keyword library from group files to search results. Group files are written below a
 * scratch root, the library dialog indexes them into the LogoDef and KeyWord tables, and the
 * search dialog then looks words up there and hands back two parallel lists, file paths and logo
 * positions, through which the library dialog steps. The first tests cover rebuilding and editing,
 * the next ones the search started from the library dialog, and the last ones the search dialog
 * alone on a collection indexed beforehand. Program folders, application profile and cart are
 * shared state that the tests set before each step.
 */
#include "LogoTestSupport.h"
#include "document/SDoc.h"
#include "logos/window/CDlgKeyWord.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/window/CDlgSetKeyWord.h"
#include "logos/LogoKeywordDatabase.h"
#include "logos/LogoRecordset.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/db/Database.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/TestFolder.h"
#include "view/SView.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <tuple>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Items(const plat::ui::ListBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetText(i));
    return items;
}

using LogoRow = std::tuple<int64_t, std::string, int64_t, int64_t>; // NoLogo, FileName, Pos, NoCateg
using KeywordRow = std::tuple<int64_t, std::string, bool, int64_t>; // NoLogo, Key, Options null, IndKey

// A collection root named PIC and a library dialog on it, never shown.
class KeywordLibrary : public ::testing::Test {
protected:
    // m_root and m_dialog are built from members declared before them, so that order must be kept.
    // folders_ is declared later still but exists when this body runs, so the change of LogoFolder
    // falls within its lifetime.
    KeywordLibrary() : m_root(m_scratch.Path() / "PIC"), m_dialog(nullptr, nullptr, m_root.string())
    {
        fs::create_directories(m_root);
        m_dialog.collectionRoot = Root();
        EditProgramFolders().LogoFolder = Root();
    }

    std::string Root() const { return m_root.string(); }
    std::string Database() const { return LogoDatabasePath(Root()); }

    // A group file of logos "L1"... with the keyword data given, written by the group writer.
    void WriteGroup(const std::string& relative, int logos, std::vector<int32_t> counts,
                    std::vector<std::string> keywords)
    {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        CLogo group(&m_doc);
        // The words are one flat list that the counts cut up logo by logo, so the counts should
        // add up to the number of words: {1, 0, 0, 0, 0, 1} goes with two words, for logos 1 and
        // 6.
        FillGroup(group, logos, std::move(counts), std::move(keywords));
        plat::DiskFile file(path.string(), plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &m_doc);
        group.WriteGroup(archive, false);
        // The file must stay open until the archive on it has been closed.
        archive.Close();
        file.Close();
    }

    // Used both to create a database and to add rows to one the dialog has already made, so
    // creating the tables has to accept tables that exist. Without statements it makes an empty
    // index.
    static void Execute(const std::string& path, const std::vector<std::string>& statements)
    {
        plat::db::Database database;
        database.Open(path, true);
        CreateLogoKeywordTables(database);
        for (const std::string& sql : statements)
            database.Execute(sql);
    }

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

    // The column name is quoted in the SQL because KEY is a keyword of the language. Sorting by
    // logo and rank gives the lists in the tests a fixed order.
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
    ScopedProgramFolders folders_;
    plat::ui::ScriptedResponder m_responder;
};

// The expected rows show which files count and how they are numbered: logos without words take no
// number, so positions 2 and 4 of a.pic become numbers 1 and 2, and b.pic and the zero-byte file
// add none. The seeded logo 40 must be gone afterwards.
TEST_F(KeywordLibrary, RebuildIndexesTheGroupFilesOfTheCollection)
{
    // Logos without keywords keep their place; blank keywords leave a gap in the ranks.
    WriteGroup("a.pic", 4, {0, 2, 0, 3}, {"Rouge", " Auto ", "Bleu", "   ", "Mer"});
    WriteGroup("b.pic", 2, {0, 0}, {});
    std::ofstream(m_root / "empty.pic").close();
    WriteGroup("Animaux/A12.pic", 1, {1}, {"Chat"});
    WriteGroup("Animaux/B1.pic", 1, {1}, {"Chien"});      // sub-folders: only names beginning with A
    WriteGroup("Brandvault C/X.pic", 1, {1}, {"Disque"}); // disc folders: every group
    WriteGroup("Glazoro/A1.pic", 1, {1}, {"Vitre"});      // the partner's patterns: never
    Execute(Database(), {"INSERT INTO LogoDef VALUES (40, 'old.pic', 1, 3)",
                         "INSERT INTO KeyWord VALUES (40, 'VIEUX', 2, 1)"});
    plat::Profile::Application().WriteInt("Database", "MakeUpdate", 0);

    EXPECT_TRUE(m_dialog.OnUpdateDatabase());

    EXPECT_EQ(Logos(Database()), (std::vector<LogoRow>{{1, "a.pic", 2, 0},
                                                       {2, "a.pic", 4, 0},
                                                       {3, "Animaux/A12.pic", 1, 0},
                                                       {4, "Brandvault C/X.pic", 1, 0}}));
    // Ranks come from the place in the group's own list: in {"Bleu", "   ", "Mer"} the blank is
    // not stored but still counted, hence ranks 1 and 3.
    EXPECT_EQ(Keywords(Database()), (std::vector<KeywordRow>{{1, "Rouge", true, 1},
                                                             {1, "Auto", true, 2},
                                                             {2, "Bleu", true, 1},
                                                             {2, "Mer", true, 3},
                                                             {3, "Chat", true, 1},
                                                             {4, "Disque", true, 1}}));
    EXPECT_EQ(plat::Profile::Application().GetInt("Database", "MakeUpdate", 0), 1);
    EXPECT_TRUE(m_responder.Texts().empty());
}

// A missing database is announced once and then built, which counts as success even with no group
// to index. The same call on a filled database of a collection without groups empties both tables.
TEST_F(KeywordLibrary, RebuildCreatesAMissingDatabaseAndEmptiesItWithoutGroups)
{
    fs::create_directories(m_root / "Vide");
    EXPECT_TRUE(m_dialog.OnUpdateDatabase());
    EXPECT_EQ(m_responder.Texts(),
              std::vector<std::string>{"La collection n'a pas encore de base de mots clés : elle est faite "
                                       "maintenant à partir de ses groupes de logos."});
    EXPECT_TRUE(Logos(Database()).empty());

    Execute(Database(),
            {"INSERT INTO LogoDef VALUES (1, 'old.pic', 1, 0)", "INSERT INTO KeyWord VALUES (1, 'A', 0, 1)"});
    EXPECT_TRUE(m_dialog.OnUpdateDatabase());
    EXPECT_TRUE(Logos(Database()).empty());
    EXPECT_TRUE(Keywords(Database()).empty());

    m_dialog.useDatabase = 0;
    EXPECT_FALSE(m_dialog.OnUpdateDatabase());
}

// The second word is refused by a trigger, so the rebuild fails partway through the group. The
// result must be the state before the call: old rows in both tables, the update flag still 0 and
// one message carrying the database's own text.
TEST_F(KeywordLibrary, FailedRebuildLeavesTheOldRows)
{
    WriteGroup("a.pic", 2, {1, 1}, {"Rouge", "REFUSÉ"});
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
    EXPECT_EQ(plat::Profile::Application().GetInt("Database", "MakeUpdate", 1), 0);
}

// A cancel counts as failure to the caller: the call returns false, the old row stays and the
// update flag remains 0, so the rebuild is still asked for.
TEST_F(KeywordLibrary, CancelledRebuildLeavesTheDatabase)
{
    WriteGroup("a.pic", 1, {1}, {"Rouge"});
    WriteGroup("b.pic", 1, {1}, {"Bleu"});
    Execute(Database(), {"INSERT INTO LogoDef VALUES (7, 'old.pic', 3, 0)"});
    plat::Profile::Application().WriteInt("Database", "MakeUpdate", 0);
    // "Annuler" pressed as soon as the progress window is up, looked for at each pass of the
    // rebuild's event pumping.
    struct Presser {
        // Looks for the button and, if the window is not there yet, queues itself again for the
        // next pass of the event loop. It is a static member because it has to name itself in the
        // lambda. The counter bounds the retries: starting at 100 it looks at most 101 times, so a
        // window that never comes cannot keep the queue busy for ever.
        static void Try(int passesLeft)
        {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->windowTitle() == "En travail......")
                    for (QPushButton* button : window->findChildren<QPushButton*>())
                        if (button->text() == "Annuler") {
                            button->click();
                            // Leaves at once after the click, which can change the windows being
                            // walked through, and queues no further look.
                            return;
                        }
            if (passesLeft > 0)
                QTimer::singleShot(0, [passesLeft] { Try(passesLeft - 1); });
        }
    };
    // Queued before the call below, which blocks until the rebuild ends; the timer fires when the
    // rebuild lets events through.
    QTimer::singleShot(0, [] { Presser::Try(100); });

    EXPECT_FALSE(m_dialog.OnUpdateDatabase());

    EXPECT_EQ(m_responder.Texts(),
              std::vector<std::string>{"La mise à jour de la base de données est annulée."});
    EXPECT_EQ(Logos(Database()), (std::vector<LogoRow>{{7, "old.pic", 3, 0}}));
    EXPECT_EQ(plat::Profile::Application().GetInt("Database", "MakeUpdate", 1), 0);
}

// The second database is read by logo number and numbered on from the rebuilt logos: 5 becomes 3
// and 9 becomes 4. Its stored "w:" names are copied unchanged, the ranks are closed up from 1 in
// their old order, and a keyword without a logo row is left out.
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
        std::ofstream garbage(second, std::ios::trunc);
        garbage << "not a database";
    }
    EXPECT_TRUE(m_dialog.OnUpdateDatabase());
    // Back to the two logos of a.pic: the rebuild starts afresh, so an unreadable second database
    // also ends what an earlier merge had added.
    EXPECT_EQ(Logos(Database()).size(), 2u);
    EXPECT_TRUE(m_responder.Texts().empty());
}

// The keyword dialog answered by a script: the keywords it accepts, or a cancel.
struct KeywordAnswer {
    bool accept;
    std::vector<std::string> keywords;
    std::vector<std::string> shown; // out: what the dialog opened with
};

// Records what the dialog was opened with before replacing it, then returns the scripted result in
// place of a modal loop. answer is held by reference and must live as long as the runner is
// installed.
plat::ui::Dialog::ModalRunner RunnerAnswering(KeywordAnswer& answer)
{
    return plat::ui::Dialog::RunnerFor<CDlgSetKeyWord>([&answer](CDlgSetKeyWord& dialog) {
        answer.shown = dialog.m_keywords;
        dialog.m_keywords = answer.keywords;
        return answer.accept ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
    });
}

TEST_F(KeywordLibrary, EditingStoresTheAcceptedKeywordsOfOneLogo)
{
    Execute(Database(), {"INSERT INTO LogoDef VALUES (1, 'Animaux/A12.pic', 2, 5)",
                         "INSERT INTO KeyWord VALUES (1, 'CHAT', NULL, 1)",
                         "INSERT INTO KeyWord VALUES (1, 'Animal', NULL, 2)"});
    // Each case starts from the rows left by the one before, so they cannot be reordered. The
    // result is 1 for an accepted edit, even one that leaves no keyword, and 0 for a cancel.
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
        auto previous = plat::ui::Dialog::SetModalRunner(RunnerAnswering(answer));
        // Filled beforehand to show that the list is overwritten in both outcomes: by the accepted
        // words, or by nothing after a cancel.
        std::vector<std::string> keywords{"stale"};
        EXPECT_EQ(m_dialog.EditLogoKeywords(Root(), "Animaux/A12.pic", c.position, keywords), c.result)
            << c.name;
        // Restored inside the loop because the runner refers to this turn's answer.
        plat::ui::Dialog::SetModalRunner(previous);
        EXPECT_EQ(answer.shown, c.shown) << c.name;
        EXPECT_EQ(keywords, c.accept ? c.keywords : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(Logos(Database()), c.logos) << c.name;
        EXPECT_EQ(Keywords(Database()), c.rows) << c.name;
    }
}

// The same accepted words end up differently in the two stores: "lévrier " unchanged in the
// database, "Lévrier" in the group file. The file is read back through a separate CLogo, so the
// check does not depend on the group held open by the dialog.
TEST_F(KeywordLibrary, EditingTheZoomedLogoChangesGroupFileAndDatabaseTogether)
{
    WriteGroup("Animaux/A12.pic", 3, {1, 1, 0}, {"Chat", "Chien"});
    Execute(Database(), {});
    ASSERT_TRUE(m_dialog.OnUpdateDatabase());
    const std::string path = (m_root / "Animaux/A12.pic").string();
    // LogoFolder and currentGroupFile together tell the dialog which file the zoomed logo belongs
    // to.
    EditProgramFolders().LogoFolder = (m_root / "Animaux").string();
    m_dialog.currentGroupFile = "A12.pic";
    int32_t ok = 0;
    int32_t pages = 0;
    m_dialog.openGroup = std::make_unique<CLogo>(path, ok, pages, -1);
    ASSERT_EQ(ok, 1);
    m_dialog.zoomMode = 1;
    m_dialog.zoomLogo = 2;

    KeywordAnswer answer{true, {"lévrier ", "Animal"}, {}};
    auto previous = plat::ui::Dialog::SetModalRunner(RunnerAnswering(answer));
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
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(keywords, (std::vector<std::string>{"Chat", "Lévrier", "Animal"}));

    // Outside zoom mode only the database changes; a locked disc group opens nothing.
    m_dialog.zoomMode = 0;
    answer = {true, {"Loup"}, {}};
    previous = plat::ui::Dialog::SetModalRunner(RunnerAnswering(answer));
    m_dialog.OnEditKeywords();
    // The rows are sorted by logo, so the last one belongs to logo 2, whose two words have been
    // replaced by one.
    EXPECT_EQ(std::get<1>(Keywords(Database()).back()), "Loup");
    ASSERT_TRUE(reread.ReadGroupHeader(path, counts, keywords, kind, false));
    EXPECT_EQ(keywords, (std::vector<std::string>{"Chat", "Lévrier", "Animal"}));

    m_dialog.dvdFolderRemembered = 1;
    m_dialog.dvdCollectionFolder = Root();
    answer = {true, {"Ours"}, {}};
    // The collection root now counts as the disc, so the edit is refused before a dialog opens:
    // the runner is still installed, yet shown stays empty and the last keyword is unchanged.
    m_dialog.OnEditKeywords();
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_TRUE(answer.shown.empty());
    EXPECT_EQ(std::get<1>(Keywords(Database()).back()), "Loup");
    EXPECT_EQ(m_responder.Texts().size(), 1u);
}

// Each call returns the full path and also moves LogoFolder and currentGroupFile to it. The five
// names cover a file in the root, a sub-folder with either slash, the "w:" disc marker and an
// absolute path, which is not put below the root again.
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
        EXPECT_EQ(CurrentProgramFolders().LogoFolder, c.folder) << c.stored;
        EXPECT_EQ(m_dialog.currentGroupFile, c.file) << c.stored;
    }
}

// ---- Keyword search ------------------------------------------------------------------------------

// The keyword dialog answered by a script: types a word, searches, edits the cart and takes the
// result (or closes).
struct SearchAnswer {
    std::string word;
    // When false the dialog is closed with OnCancel after the search instead of OnViewResult.
    bool takeResult = true;
    std::vector<SAchatLogo> addToCart{};
    // out
    bool opened = false;
    uint8_t byOptions = 0;
    std::vector<SAchatLogo> cartShown{};
};

// Plays a whole visit to the search dialog in order: notes how it was opened, types the word,
// searches, adds to the cart, leaves. The cart is noted before the additions, so cartShown holds
// what the caller passed in. OnOK runs the search here and does not end the visit; OnViewResult or
// OnCancel sets the result that is returned.
plat::ui::Dialog::ModalRunner RunnerAnswering(SearchAnswer& answer)
{
    return plat::ui::Dialog::RunnerFor<CDlgKeyWord>([&answer](CDlgKeyWord& dialog) {
        answer.opened = true;
        answer.byOptions = dialog.m_byOptions;
        answer.cartShown = dialog.m_cart;
        dialog.Item<QLineEdit>(CDlgKeyWord::IDC_KEYWORD)->setText(QString::fromStdString(answer.word));
        dialog.OnOK();
        dialog.m_cart.insert(dialog.m_cart.end(), answer.addToCart.begin(), answer.addToCart.end());
        if (answer.takeResult)
            dialog.OnViewResult();
        else
            dialog.OnCancel();
        return dialog.GetResult();
    });
}

// Builds an entry with the same amount as logo price and group price, so a total does not depend
// on which of the two is used.
SAchatLogo CartEntry(int32_t number, const std::string& file, double price, uint8_t wholeGroup = 0)
{
    SAchatLogo entry;
    entry.logoNumber = number;
    entry.groupFilePath = file;
    entry.logoPrice = price;
    entry.groupPrice = price;
    entry.wholeGroup = wholeGroup;
    return entry;
}

// "ROUGE" finds "Rouge" in logos 1 and 6 of a.pic and "rouge" in logo 2 of A1.pic: case is ignored
// and the hits come in index order. The library dialog then shows the first hit zoomed, with
// logoCount set to the three hits and not to the six logos of the open group.
TEST_F(KeywordLibrary, SearchShowsTheFirstLogoFoundAndStepsAcrossGroupFiles)
{
    WriteGroup("a.pic", 6, {1, 0, 0, 0, 0, 1}, {"Rouge", "Rouge"});
    WriteGroup("b.pic", 1, {1}, {"Bleu"});
    WriteGroup("Animaux/A1.pic", 2, {0, 1}, {"rouge"});
    Execute(Database(), {});
    ASSERT_TRUE(m_dialog.OnUpdateDatabase());
    CDlgNewLogo::SInfoLogo entry;
    entry.displayName = "Animaux un";
    // Spelt in another case than the file on disk, to show that a group's display name is found
    // regardless of case.
    entry.fileName = "a1.PIC";
    m_dialog.groups.push_back(std::move(entry));
    SView view(&m_doc);
    // Points to a local object, so it is cleared again at the end of the test, before view is
    // destroyed.
    m_dialog.ownerView = &view;
    m_dialog.cart = {CartEntry(3, Root() + "/a.pic", 4.0), CartEntry(1, Root() + "/other.pic", 2.0)};

    SearchAnswer answer{
        "ROUGE", true, {CartEntry(1, Root() + "/b.pic", 0.0), CartEntry(2, Root() + "/a.pic", 5.0)}};
    auto previous = plat::ui::Dialog::SetModalRunner(RunnerAnswering(answer));
    m_dialog.OnSearch();
    plat::ui::Dialog::SetModalRunner(previous);

    ASSERT_TRUE(answer.opened);
    EXPECT_EQ(answer.byOptions, 0);
    EXPECT_EQ(answer.cartShown.size(), 2u);
    EXPECT_EQ(m_dialog.searchResults,
              (std::vector<std::string>{Root() + "/a.pic", Root() + "/a.pic", Root() + "/Animaux/A1.pic"}));
    EXPECT_EQ(m_dialog.searchResultPositions, (std::vector<uint32_t>{1, 6, 2}));
    EXPECT_EQ(m_dialog.currentGroupFile, "a.pic");
    EXPECT_EQ(CurrentProgramFolders().LogoFolder, Root());
    EXPECT_EQ(m_dialog.logoCount, 3);
    EXPECT_EQ(m_dialog.zoomMode, 1);
    EXPECT_EQ(m_dialog.zoomLogo, 1);
    EXPECT_EQ(m_dialog.currentPage, 1);
    EXPECT_EQ(m_dialog.searchResultsMode, 1);
    // Priced entries replace those of their group, two logos of one group both staying; the
    // free logo went into the drawing, its lower-left corner on the corner of the (empty) drawing.
    ASSERT_EQ(m_dialog.cart.size(), 3u);
    EXPECT_EQ(m_dialog.cart[0].groupFilePath, Root() + "/a.pic");
    EXPECT_EQ(m_dialog.cart[0].logoNumber, 3);
    EXPECT_EQ(m_dialog.cart[1].groupFilePath, Root() + "/other.pic");
    EXPECT_EQ(m_dialog.cart[2].groupFilePath, Root() + "/a.pic");
    EXPECT_EQ(m_dialog.cart[2].logoNumber, 2);
    // 4.0 and 2.0 from before plus 5.0 for the new logo of a.pic. The entry at price 0.0 is not in
    // the cart and adds nothing.
    EXPECT_DOUBLE_EQ(m_dialog.cartTotal, 11.0);
    ASSERT_EQ(m_doc.elements.size(), 1u);
    const IRect placed = m_doc.elements.front()->GetBoundRect(false);
    // The smaller of the two edges is taken on each axis, so the check holds whichever way round
    // the rectangle is stored.
    EXPECT_EQ(std::min(placed.left, placed.right), 0);
    EXPECT_EQ(std::min(placed.top, placed.bottom), 0);

    // The steps run on from each other, starting at the first hit. A step past either end returns
    // 0 and leaves file, logo and page as they are. A group that has no entry in groups leaves the
    // name unchanged, so "Animaux un" is still there after going back to a.pic.
    struct Step {
        int32_t delta;
        int32_t moved;
        std::string folder;
        std::string file;
        int32_t zoomLogo;
        int32_t page;
        std::string name;
    } steps[] = {
        {+1, 1, Root(), "a.pic", 6, 2, ""},
        {+1, 1, Root() + "/Animaux", "A1.pic", 2, 1, "Animaux un"},
        {+1, 0, Root() + "/Animaux", "A1.pic", 2, 1, "Animaux un"},
        {-1, 1, Root(), "a.pic", 6, 2, "Animaux un"},
        {-1, 1, Root(), "a.pic", 1, 1, "Animaux un"},
        {-1, 0, Root(), "a.pic", 1, 1, "Animaux un"},
    };
    // Cleared so that the empty name after the first step is certain to come from the stepping and
    // not from the search before it.
    m_dialog.currentGroupName.clear();
    for (const Step& step : steps) {
        EXPECT_EQ(m_dialog.StepSearchResult(step.delta), step.moved);
        EXPECT_EQ(CurrentProgramFolders().LogoFolder, step.folder);
        EXPECT_EQ(m_dialog.currentGroupFile, step.file);
        EXPECT_EQ(m_dialog.zoomLogo, step.zoomLogo);
        EXPECT_EQ(m_dialog.currentPage, step.page);
        EXPECT_EQ(m_dialog.currentGroupName, step.name);
    }
    m_dialog.ownerView = nullptr;
}

// The search rebuilds first if the database is missing, or if MakeUpdate is 0 while NewPic is 1.
// With MakeUpdate at 0 and NewPic at 0 nothing is rebuilt, yet byOptions is still 1. In all four
// cases MakeUpdate ends at 1.
TEST_F(KeywordLibrary, SearchRebuildsAMissingOrRequestedDatabaseFirst)
{
    WriteGroup("a.pic", 1, {1}, {"Rouge"});
    struct Case {
        const char* name;
        bool database; // a database that lacks the group's logo (else none at all)
        int32_t makeUpdate;
        int32_t newPic;
        std::size_t found;
        uint8_t byOptions;
        std::size_t messages;
    } cases[] = {
        {"missing database", false, 1, 0, 1, 0, 1},
        {"rebuild requested", true, 0, 1, 1, 1, 0},
        {"request without new groups", true, 0, 0, 0, 1, 0},
        {"current database", true, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Removing a file that does not exist is no error for fs::remove, so the step works
        // whatever the case before left behind.
        fs::remove(Database());
        if (c.database)
            Execute(Database(), {});
        plat::Profile::Application().WriteInt("Database", "MakeUpdate", c.makeUpdate);
        plat::Profile::Application().WriteInt("Settings", "NewPic", c.newPic);
        m_responder.Clear();
        SearchAnswer answer{"rouge"};
        auto previous = plat::ui::Dialog::SetModalRunner(RunnerAnswering(answer));
        m_dialog.OnSearch();
        plat::ui::Dialog::SetModalRunner(previous);
        // The third case expects 0 right after a case that found 1, so results of an earlier
        // search must be cleared when nothing is found.
        EXPECT_EQ(m_dialog.searchResults.size(), c.found) << c.name;
        EXPECT_EQ(answer.byOptions, c.byOptions) << c.name;
        EXPECT_EQ(m_responder.Texts().size(), c.messages) << c.name;
        EXPECT_EQ(plat::Profile::Application().GetInt("Database", "MakeUpdate", 0), 1) << c.name;
    }
}

// The index names a group file that is not on disk. The word is found, but the group cannot be
// opened, so the dialog stays out of zoom mode with no hits and rebuilds the index, which then
// holds a.pic alone.
TEST_F(KeywordLibrary, SearchNamingAMissingGroupRebuildsInsteadOfShowingIt)
{
    WriteGroup("a.pic", 1, {1}, {"Bleu"});
    Execute(Database(), {"INSERT INTO LogoDef VALUES (1, 'parti.pic', 1, 0)",
                         "INSERT INTO KeyWord VALUES (1, 'ROUGE', NULL, 1)"});
    SearchAnswer answer{"rouge"};
    auto previous = plat::ui::Dialog::SetModalRunner(RunnerAnswering(answer));
    m_dialog.OnSearch();
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_EQ(m_dialog.zoomMode, 0);
    EXPECT_EQ(m_dialog.logoCount, 0);
    EXPECT_EQ(Logos(Database()), (std::vector<LogoRow>{{1, "a.pic", 1, 0}}));
}

// The first search, taken with a result, leaves the dialog open with result 0. When the second one
// is cancelled the library dialog itself ends, with IDOK.
TEST_F(KeywordLibrary, StartingWithSearchClosesOnTheSecondSearchOnly)
{
    WriteGroup("a.pic", 1, {1}, {"Rouge"});
    Execute(Database(), {});
    ASSERT_TRUE(m_dialog.OnUpdateDatabase());
    m_dialog.startWithSearch = 1;
    SearchAnswer answer{"rouge"};
    auto previous = plat::ui::Dialog::SetModalRunner(RunnerAnswering(answer));
    m_dialog.OnSearch();
    EXPECT_EQ(m_dialog.GetResult(), 0);
    // Replaces the script in place; the installed runner reads it through its reference.
    answer = {"rouge", false};
    m_dialog.OnSearch();
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_EQ(m_dialog.GetResult(), plat::ui::Dialog::IDOK);
}

// ---- Keyword search dialog -------------------------------------------------------------------------

class KeywordSearchDialog : public KeywordLibrary {
protected:
    // Logos 1 and 2 of a.pic have "Rouge" and "Auto", logo 3 has "Camion" as well, and A1.pic has
    // "Chat". The index must be built before OnInitDialog, which fills the keyword list from it.
    void SetUp() override
    {
        WriteGroup("a.pic", 3, {2, 2, 3}, {"Rouge", "Auto", "Rouge", "Auto", "Rouge", "Auto", "Camion"});
        WriteGroup("Animaux/A1.pic", 1, {1}, {"Chat"});
        Execute(Database(), {});
        ASSERT_TRUE(m_dialog.OnUpdateDatabase());
        m_search.m_collectionFolder = Root();
        m_search.OnInitDialog();
    }

    plat::ui::ListBox& List(int id) { return *m_search.Item<plat::ui::ListBox>(id); }
    void Search(const std::string& word)
    {
        // Set before the text so that a key left over from earlier input cannot influence how the
        // change of text is handled.
        m_search.m_keywordEdit.lastKey = 0;
        m_search.Item<QLineEdit>(CDlgKeyWord::IDC_KEYWORD)->setText(QString::fromStdString(word));
        m_search.OnOK();
    }
    std::string Text(int id) { return m_search.GetDlgItemText(id); }

    CDlgKeyWord m_search;
};

// Follows one search as it narrows. "rouge" finds three logos, and the refine list offers their
// other words without "rouge" itself. "AUTO" comes first and is previewed; all three logos have
// it, hence positions 1, 2 and 3.
TEST_F(KeywordSearchDialog, SearchRefinesAndPreviewsLogoByLogo)
{
    EXPECT_EQ(Items(List(CDlgKeyWord::IDC_ALL_KEYWORDS)),
              (std::vector<std::string>{"AUTO", "CAMION", "CHAT", "ROUGE"}));
    // Eight stored keywords come down to four entries, since repeated words are listed once and in
    // upper case.
    EXPECT_EQ(Text(CDlgKeyWord::IDC_WORD_COUNT), "4 mots clé");
    // Searching with an empty field must not add an empty criterion.
    Search("");
    EXPECT_TRUE(m_search.m_criteria.empty());

    Search("rouge");
    EXPECT_EQ(Items(List(CDlgKeyWord::IDC_REFINE)), (std::vector<std::string>{"AUTO", "CAMION"}));
    EXPECT_EQ(Text(CDlgKeyWord::IDC_SUMMARY), "Recherche pour --->rouge.   Résultat(s)  ----> 3");
    // The first other keyword is previewed: its logos, one at a time.
    EXPECT_EQ(m_search.m_resultPositions, (std::vector<uint32_t>{1, 2, 3}));
    struct Page {
        std::string counter;
        bool previous;
        bool next;
    } pages[] = {
        {"1 - 3", false, true}, {"2 - 3", true, true}, {"3 - 3", true, false}, {"3 - 3", true, false}};
    // The first page is checked before any step. The fourth repeats the third: a step beyond the
    // last logo stays on "3 - 3".
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        if (i)
            m_search.OnNextLogo();
        EXPECT_EQ(Text(CDlgKeyWord::IDC_COUNTER), pages[i].counter);
        EXPECT_EQ(m_search.IsItemEnabled(CDlgKeyWord::IDC_PREVIOUS), pages[i].previous) << i;
        EXPECT_EQ(m_search.IsItemEnabled(CDlgKeyWord::IDC_NEXT), pages[i].next) << i;
    }

    // A double click adds the keyword: one logo left, no paging.
    List(CDlgKeyWord::IDC_REFINE).SetCurSel(1);
    m_search.OnDblclkKeywordList();
    EXPECT_EQ(m_search.m_criteria, (std::vector<std::string>{"rouge", "CAMION"}));
    EXPECT_EQ(m_search.m_resultPositions, std::vector<uint32_t>{3});
    EXPECT_TRUE(m_search.GetDlgItem(CDlgKeyWord::IDC_NEXT)->isHidden());
    EXPECT_EQ(Text(CDlgKeyWord::IDC_COUNTER), "");

    m_search.OnViewResult();
    EXPECT_EQ(m_search.GetResult(), plat::ui::Dialog::IDOK);
    std::vector<std::string> files;
    std::vector<uint32_t> positions;
    m_search.GetResults(files, positions);
    // The index holds the name relative to the collection, while GetResults gives the full path.
    // Both lists have one entry for each hit, at the same index.
    EXPECT_EQ(files, std::vector<std::string>{Root() + "/a.pic"});
    EXPECT_EQ(positions, std::vector<uint32_t>{3});
    EXPECT_EQ(m_search.m_firstResultPosition, 3u);
}

TEST_F(KeywordSearchDialog, CategoriesAreTheWordsLogosAreFiledUnder)
{
    // "Tous les mots" and every filing category but the catch-all, spelt alike: a category
    // chosen for the search finds the logos filed under it.
    std::vector<std::string> expected{"Tous les mots"};
    const std::vector<std::string>& filed = CDlgSetKeyWord::CategoryWords();
    // Starts at the second word to leave out the catch-all, which stands first. Both lists are
    // sorted afterwards, so the test checks the words and their spelling but not their order.
    expected.insert(expected.end(), filed.begin() + 1, filed.end());
    std::vector<std::string> shown = Items(List(CDlgKeyWord::IDC_CATEGORY));
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

// What happens after an empty result depends on the number of words. A single word is dropped
// without a question. With "rouge" and "chat", which no logo has together, the user decides. The
// summary lists the words that were tried, each followed by a dash, even if they have been dropped
// since.
TEST_F(KeywordSearchDialog, NothingFoundDropsTheTypedWord)
{
    const std::string notFound = "Il n'y a aucun logo possèdant ce/ces mot clé(s). ----->";
    Search("zèbre");
    EXPECT_TRUE(m_search.m_criteria.empty());
    EXPECT_EQ(Text(CDlgKeyWord::IDC_SUMMARY), notFound + " zèbre  -  ");
    EXPECT_EQ(Text(CDlgKeyWord::IDC_WORD_COUNT), "0 mots clé");
    EXPECT_EQ(List(CDlgKeyWord::IDC_REFINE).GetCount(), 0);
    EXPECT_TRUE(m_responder.Texts().empty());

    // With two words the user is asked: Cancel keeps the other word, OK starts over.
    Search("rouge");
    // Two answers for the two searches for "chat" below. After Cancel "rouge" is still a
    // criterion, so the second search again has two words and asks again.
    m_responder.Script({plat::ui::Answer::Cancel, plat::ui::Answer::Ok});
    Search("chat");
    EXPECT_EQ(m_search.m_criteria, std::vector<std::string>{"rouge"});
    EXPECT_EQ(Text(CDlgKeyWord::IDC_SUMMARY), notFound + " rouge  -  chat  -  ");
    Search("chat");
    EXPECT_TRUE(m_search.m_criteria.empty());
    // Starting over also brings back the list of all keywords.
    EXPECT_FALSE(m_search.GetDlgItem(CDlgKeyWord::IDC_ALL_KEYWORDS)->isHidden());
    EXPECT_EQ(m_responder.Texts().size(), 2u);
}

// Drawing the preview is what loads the logo, so the record, file name, price and keywords are
// checked after a paint and not right after the search.
TEST_F(KeywordSearchDialog, PreviewDrawsTheLogoOrReportsAStaleDatabase)
{
    Search("rouge");
    ASSERT_EQ(m_search.m_resultFiles.size(), 3u);
    m_search.OnNextLogo();
    // grab() renders the window into a pixmap and so forces a paint without showing it.
    m_search.Window()->grab();
    EXPECT_EQ(m_search.m_currentCartRecord.logoNumber, 2);
    EXPECT_EQ(m_search.m_currentCartRecord.groupFilePath, Root() + "/a.pic");
    EXPECT_EQ(Text(CDlgKeyWord::IDC_FILE_NAME), "a.pic");
    EXPECT_EQ(Text(CDlgKeyWord::IDC_PRICE), "$0.00");
    EXPECT_EQ(Text(CDlgKeyWord::IDC_LOGO_KEYWORDS), "Rouge       Auto       ");

    // Ticking "Ajouter" puts the previewed logo into the cart; unticking takes it out.
    m_search.CheckDlgButton(CDlgKeyWord::IDC_ADD_TO_CART, true);
    // The handler reads the state of the box, so the box is set before each call: ticked adds the
    // previewed logo, unticked removes it.
    m_search.OnAddToCart();
    EXPECT_EQ(m_search.IsInCart(Root() + "/a.pic", 2), 1);
    m_search.CheckDlgButton(CDlgKeyWord::IDC_ADD_TO_CART, false);
    m_search.OnAddToCart();
    EXPECT_TRUE(m_search.m_cart.empty());

    // The index still names the file when it is gone. The next paint cannot load it, marks the
    // database as stale and ends the dialog with IDCANCEL, so that the caller can tell this from a
    // plain cancel by the flag.
    fs::remove(m_root / "a.pic");
    m_search.Window()->grab();
    EXPECT_EQ(m_search.m_databaseStale, 1);
    EXPECT_EQ(m_search.GetResult(), plat::ui::Dialog::IDCANCEL);
}

// Group names of the keyword database that would lead off the disc or out of the collection
// folder open nothing, even where a readable group lies at their end; the disc marker counts
// only at the start of a name.
TEST_F(KeywordSearchDialog, GroupNamesOfTheDatabaseStayOnTheDiscOrInTheCollection)
{
    const fs::path disc = m_scratch.Path() / "disc";
    const fs::path outside = m_scratch.Path() / "outside";
    fs::create_directories(disc / "Brandvault B");
    fs::create_directories(outside);
    // A real group is copied to both places, so a name that opens nothing is turned down for where
    // it leads and not because the file is missing or unreadable.
    fs::copy_file(m_root / "a.pic", outside / "a.pic");
    fs::copy_file(m_root / "a.pic", disc / "Brandvault B" / "a.pic");
    // Below the disc folder by its name, but leading outside once the link is followed. Comparing
    // the text of the path would not be enough to notice this.
    fs::create_symlink(outside, disc / "lien");
    const ScopedProgramFolders folderScope;
    // The folder that stands in for "w:" in a stored name: "w:\Brandvault B\a.pic" is looked up as
    // "Brandvault B/a.pic" below it.
    EditProgramFolders().LogoDiscDrive = disc.string();
    // The two names to be drawn differ in the case of the marker and in the kind of slash. The
    // others leave the folder by "..", by the link, by a marker in the middle of the name, or by
    // an absolute path.
    const struct Case {
        std::string stored;
        bool drawn;
    } cases[] = {
        {"w:\\Brandvault B\\a.pic", true},
        {"W:/Brandvault B/a.pic", true},
        {"w:\\..\\outside\\a.pic", false},
        {"w:\\Brandvault B\\..\\..\\outside\\a.pic", false},
        {"w:\\lien\\a.pic", false},
        {"Animaux\\w:\\..\\outside\\a.pic", false},
        {"../outside/a.pic", false},
        {(outside / "a.pic").string(), false},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Numbers from 101 up keep clear of those the rebuild gave out. The number is part of the
        // word too, so a search finds the row of its own case although the rows of earlier cases
        // remain in the database.
        const std::string number = std::to_string(++id);
        // Two words are needed: the first is searched for, and the second is the other keyword
        // whose logo is previewed.
        Execute(Database(), {"INSERT INTO LogoDef VALUES (" + number + ", '" + c.stored + "', 2, 0)",
                             "INSERT INTO KeyWord VALUES (" + number + ", 'PIEGE" + number + "', NULL, 1)",
                             "INSERT INTO KeyWord VALUES (" + number + ", 'LEURRE" + number + "', NULL, 2)"});
        CDlgKeyWord search;
        search.m_collectionFolder = Root();
        search.OnInitDialog();
        search.m_keywordEdit.lastKey = 0;
        search.Item<QLineEdit>(CDlgKeyWord::IDC_KEYWORD)->setText(QString::fromStdString("piege" + number));
        search.OnOK();
        // A name the search itself leaves out gives no result at all.
        if (c.drawn || !search.m_resultFiles.empty()) {
            ASSERT_EQ(search.m_resultFiles, std::vector<std::string>{c.stored});
        }
        search.Window()->grab();
        // Position 2 was stored, so a drawn preview has logo number 2; -1 means that no logo was
        // loaded.
        EXPECT_EQ(search.m_currentCartRecord.logoNumber, c.drawn ? 2 : -1);
        // The condition groups as (drawn or no result) ? 0 : 1. The stale mark is therefore
        // expected when a name was given as a result but could not be shown.
        EXPECT_EQ(search.m_databaseStale, c.drawn || search.m_resultFiles.empty() ? 0 : 1);
    }
}

// A file in the cart may be stored with its full path or relative to the collection, and letter
// case does not matter. A single entry matches its own position alone. An entry for a whole group
// matches any position, as with 7 in A1.pic, which has just one logo.
TEST_F(KeywordSearchDialog, CartMarksMatchTheLogoOrItsWholeGroup)
{
    m_search.m_cart = {CartEntry(1, Root() + "/a.pic", 3.0), CartEntry(0, "Animaux/A1.pic", 9.0, 1)};
    struct Case {
        std::string file;
        uint32_t position;
        int32_t inCart;
    } cases[] = {
        {Root() + "/a.pic", 1, 1},          {"a.pic", 1, 1},
        {Root() + "/A.PIC", 1, 1},          {Root() + "/a.pic", 2, 0},
        {Root() + "/Animaux/A1.pic", 7, 1}, {Root() + "/Animaux/A2.pic", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_search.IsInCart(c.file, c.position), c.inCart) << c.file << " " << c.position;

    // Ticking without a keyword selected is refused.
    List(CDlgKeyWord::IDC_ALL_KEYWORDS).SetCurSel(-1);
    // The box is ticked first and must be unticked again by the handler when it refuses, or it
    // would show a logo as being in the cart that was never added.
    m_search.CheckDlgButton(CDlgKeyWord::IDC_ADD_TO_CART, true);
    m_search.OnAddToCart();
    EXPECT_FALSE(m_search.IsDlgButtonChecked(CDlgKeyWord::IDC_ADD_TO_CART));
    EXPECT_EQ(m_responder.Texts(), std::vector<std::string>{"Aucun élément en sélection!"});
}

} // namespace
