/*
 * Runs the keyword and logo recordsets against real database files in a scratch folder. The
 * fixture creates the tables, AddLogo writes a logo row and then its keywords under the number
 * that came back, and the tests search, shift, delete or list through recordsets opened on the
 * same folder. Logo numbers start at 1 in a new database, so the expected results depend on the
 * order of the AddLogo calls. The searches fill two outputs, a list box of related keywords and a
 * vector of logo numbers. The last tests cover files that must not open and views standing in for
 * the tables.
 */
#include "logos/CRSDKeyWord.h"
#include "logos/CRSKeyWord.h"
#include "logos/CRSLogoDef.h"
#include "logos/CRSRecherche.h"
#include "logos/LogoKeywordDatabase.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace {

std::vector<std::string> Items(const plat::ui::ListBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetText(i));
    return items;
}

// A collection folder "pic" with a database; logos are added with their group file and keywords.
class KeywordDatabase : public ::testing::Test {
protected:
    KeywordDatabase() : m_root(m_scratch.Path() / "pic")
    {
        std::filesystem::create_directories(m_root);
        plat::db::Database database;
        database.Open(LogoDatabasePath(Folder()), true);
        CreateLogoKeywordTables(database);
    }

    std::string Folder() const { return m_root.string(); }
    std::string File(const std::string& relative) const { return (m_root / relative).string(); }

    // Opens both recordsets anew on each call, so a test can change the database between calls.
    // The keywords come by value because SyncLogoKeywords takes a list it can also fill; false
    // makes it write the list, true makes it read.
    int32_t AddLogo(const std::string& relativeFile, int32_t pos, std::vector<std::string> keywords)
    {
        CRSLogoDef logos(Folder());
        CRSKeyWord keys(Folder());
        logos.Open();
        keys.Open();
        const int32_t number = logos.AddOrUpdateLogo(File(relativeFile), pos, 0, CRSLogoDef::Add);
        keys.SyncLogoKeywords(keywords, number, false);
        return number;
    }

    // Must stay declared before m_root: members are built in declaration order, and the
    // constructor derives m_root from m_scratch.Path().
    TestFolder m_scratch{"logokeys"};
    std::filesystem::path m_root;
};

TEST_F(KeywordDatabase, WordSearchFindsLogosAndTheirOtherKeywords)
{
    AddLogo("g/a.pic", 1, {"ROUGE", "AUTO"});
    AddLogo("g/a.pic", 2, {"ROUGE", "CAMION"});
    AddLogo("g/a.pic", 3, {"BLEU", "L'ÉTÉ"});
    CRSKeyWord keys(Folder());
    keys.Open();
    plat::ui::ListBox related;
    std::vector<uint32_t> results;

    EXPECT_EQ(keys.SearchByKeywords(related, {"rouge"}, results, false, {}), 2);
    EXPECT_EQ(results, (std::vector<uint32_t>{1, 2}));
    // The searched word is left out whatever its case: "rouge" matches ROUGE, and only the words
    // that logos 1 and 2 have besides it remain.
    EXPECT_EQ(Items(related), (std::vector<std::string>{"AUTO", "CAMION"}));

    EXPECT_EQ(keys.SearchByKeywords(related, {"CAMI"}, results, true, {}), 1);
    EXPECT_EQ(results, (std::vector<uint32_t>{2}));
    // In similar mode the keyword that matched is listed too, since CAMION is not the same word as
    // the typed CAMI.
    EXPECT_EQ(Items(related), (std::vector<std::string>{"CAMION", "ROUGE"}));
    // Finding nothing is still a completed search, so it empties both outputs left by the search
    // before.
    EXPECT_EQ(keys.SearchByKeywords(related, {"CAMI"}, results, false, {}), 0);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Items(related).empty());

    // A quote is plain text, in both modes.
    for (bool similar : {false, true}) {
        EXPECT_EQ(keys.SearchByKeywords(related, {"l'été"}, results, similar, {}), 1) << similar;
        EXPECT_EQ(results, (std::vector<uint32_t>{3}));
        EXPECT_EQ(Items(related), (std::vector<std::string>{"BLEU"}));
    }
}

TEST_F(KeywordDatabase, WordsCombineAndFoldAsAsked)
{
    AddLogo("g/a.pic", 1, {"ROUGE", "AUTO", "ÉTÉ", "VÉLO", "MER"});
    AddLogo("g/a.pic", 2, {"ROUGE", "ETE"});
    AddLogo("g/a.pic", 3, {"AUTO", "100%", "ETAT"});
    // The three logos are built to tell the modes apart: only logo 1 has both ROUGE and AUTO, and
    // only logo 3 has a keyword with a percent sign. NOIR belongs to none, so it defeats an AND
    // search but leaves an OR search to ROUGE alone.
    struct Case {
        std::vector<std::string> words;
        bool similar;
        bool anyWord;
        std::vector<uint32_t> found;
    } cases[] = {
        {{"ROUGE", "AUTO"}, false, false, {1}},
        {{"ROUGE", "AUTO"}, false, true, {1, 2, 3}},
        {{"été"}, false, false, {1}},      // exact: the accent counts, the case does not
        {{"été"}, true, false, {1, 2, 3}}, // similar: each é stands for any one letter (ETAT)
        {{"ET"}, true, false, {2, 3}},     // part of a longer keyword; É is not E
        {{"ET"}, false, false, {}},
        {{"0%"}, true, false, {3}}, // a wildcard typed by the user is a plain letter
        {{"_"}, true, false, {}},
        {{"ROUGE", "NOIR"}, false, false, {}},
        {{"ROUGE", "NOIR"}, false, true, {1, 2}},
    };
    CRSKeyWord keys(Folder());
    keys.Open();
    plat::ui::ListBox related;
    for (const Case& c : cases) {
        keys.m_bAnyWord = c.anyWord;
        // The 99 shows that a search replaces the vector instead of adding to it, also when it
        // finds nothing.
        std::vector<uint32_t> results{99};
        EXPECT_EQ(keys.SearchByKeywords(related, c.words, results, c.similar, {}),
                  static_cast<int32_t>(c.found.size()))
            << c.words[0] << " " << c.similar << c.anyWord;
        EXPECT_EQ(results, c.found) << c.words[0] << " " << c.similar << c.anyWord;
    }
}

TEST_F(KeywordDatabase, RelatedKeywordsLeaveOutTheSearchedWordsAndRepeats)
{
    AddLogo("g/a.pic", 1, {"ROUGE", "AUTO", "Camion", "Zèbre", "Ciel"});
    AddLogo("g/a.pic", 2, {"ROUGE", "AUTO", "CIEL"});
    CRSKeyWord keys(Folder());
    keys.Open();
    keys.m_bAnyWord = false;
    plat::ui::ListBox related;
    std::vector<uint32_t> results;
    EXPECT_EQ(keys.SearchByKeywords(related, {"auto", "Rouge"}, results, false, {}), 2);
    EXPECT_EQ(results, (std::vector<uint32_t>{1, 2}));
    // Ciel and CIEL count as one keyword and come out in upper case. AUTO and ROUGE are missing
    // although they were typed in another case.
    EXPECT_EQ(Items(related), (std::vector<std::string>{"CAMION", "CIEL", "ZÈBRE"}));
}

TEST_F(KeywordDatabase, GroupsLimitTheSearchToTheirFolders)
{
    std::filesystem::create_directories(m_root / "auto" / "deep");
    std::filesystem::create_directories(m_root / "autobus");
    AddLogo("top.pic", 1, {"ROUGE"});
    AddLogo("auto/a.pic", 1, {"ROUGE"});
    AddLogo("auto/deep/d.pic", 1, {"ROUGE"});
    AddLogo("autobus/b.pic", 1, {"ROUGE"});
    AddLogo("autobus/o'neil.pic", 1, {"ROUGE"});
    // The trailing slash on the collection folder itself limits the group to files directly in it.
    // On a sub-folder the slash makes no difference, as the cases for "auto" show.
    const std::string top = Folder() + "/";
    // Same folder with "pic" in capitals: groups are compared without regard to case.
    const std::string topUpper = m_scratch.Path().string() + "/PIC/";
    // Logo numbers follow the calls above: top.pic is 1, auto/a.pic 2, auto/deep/d.pic 3,
    // autobus/b.pic 4 and autobus/o'neil.pic 5. The last two cases name no folder: "o'neil"
    // carries a quote into the query, and "autob" is merely the start of a folder name.
    struct Case {
        std::vector<std::string> groups;
        std::vector<uint32_t> found;
    } cases[] = {
        {{top}, {1}}, // the top folder: only its own files
        {{topUpper}, {1}},
        {{File("auto")}, {2, 3}}, // a sub-folder with its sub-folders, not "autobus"
        {{File("auto") + "/"}, {2, 3}},
        {{File("autobus")}, {4, 5}},
        {{File("auto"), File("autobus")}, {2, 3, 4, 5}},
        {{top, File("auto/deep")}, {1, 3}},
        {{File("o'neil")}, {}},
        {{File("autob")}, {}},
    };
    CRSKeyWord keys(Folder());
    keys.Open();
    plat::ui::ListBox related;
    // With a single word, AND and OR have to agree, so each case runs under both settings with the
    // same expected logos.
    for (bool anyWord : {false, true})
        for (const Case& c : cases) {
            keys.m_bAnyWord = anyWord;
            std::vector<uint32_t> results;
            keys.SearchByKeywords(related, {"ROUGE"}, results, false, c.groups);
            EXPECT_EQ(results, c.found) << c.groups[0];
            // Emptied between the three calls so that numbers left by one search cannot satisfy
            // the check of the next.
            results.clear();
            keys.SearchLogoNumbers({"ROUGE"}, results, false, c.groups, false);
            EXPECT_EQ(results, c.found) << c.groups[0];
            results.clear();
            // Two groups add up under AND as under OR.
            keys.SearchGroups(related, results, c.groups);
            EXPECT_EQ(results, c.found) << c.groups[0] << " " << anyWord;
        }
}

TEST_F(KeywordDatabase, GroupsMatchNamesStoredBelowTheCollection)
{
    std::filesystem::create_directories(m_root / "auto" / "deep");
    std::filesystem::create_directories(m_root / "autobus");
    // Names as the rebuild stores them: relative to the collection folder.
    AddLogo("top.pic", 1, {"ROUGE"});
    AddLogo("auto/a.pic", 1, {"ROUGE"});
    AddLogo("auto/deep/d.pic", 1, {"ROUGE"});
    AddLogo("autobus/b.pic", 1, {"ROUGE"});
    for (int32_t logo = 1; logo <= 4; ++logo) {
        plat::db::Database database;
        database.Open(LogoDatabasePath(Folder()));
        plat::db::Statement relative(database,
                                     "UPDATE LogoDef SET FileName = substr(FileName, ?) WHERE NoLogo = ?");
        // substr counts from 1, so size + 2 skips the folder and the slash after it. For a folder
        // "/t/pic" of 6 characters, position 8 of "/t/pic/top.pic" is the "t" of "top.pic".
        relative.Bind(1, static_cast<int>(Folder().size() + 2));
        relative.Bind(2, logo);
        relative.Run();
    }
    // The groups are still full paths while the stored names are now relative, so a group has to
    // be taken relative to the collection before comparing. The last case ends in "auto" but lies
    // outside the collection, and must not match the "auto" inside it.
    struct Case {
        std::vector<std::string> groups;
        std::vector<uint32_t> found;
    } cases[] = {
        {{Folder() + "/"}, {1}},
        {{File("auto")}, {2, 3}},
        {{File("autobus") + "/"}, {4}},
        {{File("auto/deep"), Folder() + "/"}, {1, 3}},
        {{m_scratch.Path().string() + "/other/auto"}, {}},
    };
    CRSKeyWord keys(Folder());
    keys.Open();
    plat::ui::ListBox related;
    for (const Case& c : cases) {
        std::vector<uint32_t> results;
        keys.SearchByKeywords(related, {"ROUGE"}, results, false, c.groups);
        EXPECT_EQ(results, c.found) << c.groups[0];
        keys.SearchGroups(related, results, c.groups);
        EXPECT_EQ(results, c.found) << c.groups[0];
    }
}

TEST_F(KeywordDatabase, GroupListingShowsEveryKeywordOnce)
{
    std::filesystem::create_directories(m_root / "auto");
    AddLogo("auto/a.pic", 1, {"ROUGE", "auto"});
    AddLogo("auto/a.pic", 2, {"Rouge", "CAMION"});
    AddLogo("autre.pic", 1, {"BLEU"});
    CRSKeyWord keys(Folder());
    keys.Open();
    plat::ui::ListBox related;
    std::vector<uint32_t> results;
    EXPECT_EQ(keys.SearchGroups(related, results, {File("auto")}), 2);
    EXPECT_EQ(results, (std::vector<uint32_t>{1, 2}));
    // A group search has no typed words to leave out, so ROUGE is listed as well, once for both
    // spellings. BLEU belongs to a logo outside the folder.
    EXPECT_EQ(Items(related), (std::vector<std::string>{"AUTO", "CAMION", "ROUGE"}));
}

TEST_F(KeywordDatabase, NumberSearchInOptionsOrderKeepsRepeats)
{
    AddLogo("g/a.pic", 1, {"ROUGE", "ROUGE VIF"});
    AddLogo("g/a.pic", 2, {"ROUGE"});
    AddLogo("g/a.pic", 3, {"BLEU"});
    {
        plat::db::Database database;
        database.Open(LogoDatabasePath(Folder()));
        // Gives logo 1 the value 9 and logo 2 the value 8, so Options order is the reverse of
        // number order and the two cannot be confused.
        database.Execute("UPDATE KeyWord SET Options = 10 - NoLogo");
    }
    CRSKeyWord keys(Folder());
    keys.Open();
    std::vector<uint32_t> results;
    keys.m_bAnyWord = false;
    EXPECT_EQ(keys.SearchLogoNumbers({"ROUGE"}, results, true, {}, true), 3);
    // Logo 2 comes first with the lower Options value. Logo 1 appears twice because both ROUGE and
    // ROUGE VIF match in similar mode, and the returned count includes the repeat. Without Options
    // order, the next call gives each logo once, by number.
    EXPECT_EQ(results, (std::vector<uint32_t>{2, 1, 1}));
    EXPECT_EQ(keys.SearchLogoNumbers({"ROUGE"}, results, true, {}, false), 2);
    EXPECT_EQ(results, (std::vector<uint32_t>{1, 2}));
    // In Options order under AND only the first word counts.
    EXPECT_EQ(keys.SearchLogoNumbers({"BLEU", "ROUGE"}, results, false, {}, true), 1);
    EXPECT_EQ(results, (std::vector<uint32_t>{3}));
    keys.m_bAnyWord = true;
    EXPECT_EQ(keys.SearchLogoNumbers({"BLEU", "ROUGE"}, results, false, {}, false), 3);
}

TEST_F(KeywordDatabase, EmptyInputsAndDatabaseErrorsLeaveTheOutputs)
{
    AddLogo("g/a.pic", 1, {"ROUGE"});
    plat::db::Database shared;
    shared.Open(LogoDatabasePath(Folder()));
    // The recordset works on the test's own connection, so the table dropped below disappears for
    // it as well.
    CRSKeyWord keys(Folder(), &shared);
    keys.Open();
    plat::ui::ListBox related;
    related.AddString("KEEP");
    std::vector<uint32_t> results{42};
    // With no words or no groups the calls return 0 before touching the outputs. That differs from
    // a search that matches nothing, which empties them.
    EXPECT_EQ(keys.SearchByKeywords(related, {}, results, false, {}), 0);
    EXPECT_EQ(keys.SearchLogoNumbers({}, results, false, {}, false), 0);
    EXPECT_EQ(keys.SearchGroups(related, results, {}), 0);
    EXPECT_EQ(results, std::vector<uint32_t>{42});

    shared.Execute("DROP TABLE LogoDef");
    // Has to exist before the failing searches, since it collects the messages they show: one from
    // each, hence two texts.
    plat::ui::ScriptedResponder responder;
    // The error result is -1, distinct from 0 for nothing found, and the list and vector keep
    // their earlier contents.
    EXPECT_EQ(keys.SearchByKeywords(related, {"ROUGE"}, results, false, {File("g")}), -1);
    EXPECT_EQ(keys.SearchGroups(related, results, {File("g")}), -1);
    EXPECT_EQ(responder.Texts().size(), 2u);
    EXPECT_EQ(results, std::vector<uint32_t>{42});
    EXPECT_EQ(Items(related), std::vector<std::string>{"KEEP"});
}

TEST_F(KeywordDatabase, OperationsGiveTheCallersFilterAndSortBack)
{
    AddLogo("g/a.pic", 1, {"ROUGE"});
    AddLogo("g/a.pic", 2, {"BLEU"});
    CRSKeyWord keys(Folder());
    keys.Open();
    // The filter selects logo 2 while the operations below work on logo 1. If either left its own
    // filter behind, the Requery would not return the single row BLEU.
    keys.SetFilter({"NoLogo = ?", {std::int64_t{2}}});
    keys.SetSort("IndKey");
    plat::ui::ListBox related;
    std::vector<uint32_t> results;
    keys.SearchByKeywords(related, {"ROUGE"}, results, false, {});
    std::vector<std::string> words;
    keys.SyncLogoKeywords(words, 1, true);
    EXPECT_EQ(keys.GetFilter().condition, "NoLogo = ?");
    EXPECT_EQ(keys.GetSort(), "IndKey");
    keys.Requery();
    ASSERT_EQ(keys.GetRecordCount(), 1);
    EXPECT_EQ(keys.m_Key, "BLEU");
    // A sort is checked when it is set: text that is more than a column name throws and does not
    // wait for the next query.
    EXPECT_THROW(keys.SetSort("Key; DROP TABLE KeyWord"), plat::InvalidArgException);
}

TEST_F(KeywordDatabase, LogoNumbersGrowFromTheHighest)
{
    CRSLogoDef logos(Folder());
    logos.Open();
    EXPECT_EQ(logos.AddOrUpdateLogo(File("a.pic"), 1, 0, CRSLogoDef::Add), 1);
    EXPECT_EQ(logos.AddOrUpdateLogo(File("a.pic"), 2, 0, CRSLogoDef::Add), 2);
    {
        plat::db::Database database;
        database.Open(LogoDatabasePath(Folder()));
        // Leaves a gap after logos 1 and 2. The next number is the highest plus one, so 7 leads to
        // 8 and the numbers 3 to 6 stay unused.
        database.Execute("INSERT INTO LogoDef (NoLogo, FileName, Pos, NoCateg) VALUES (7, 'x', 1, 0)");
    }
    EXPECT_EQ(logos.AddOrUpdateLogo(File("o'brien.pic"), 1, 0, CRSLogoDef::Add), 8);
    EXPECT_EQ(logos.AddOrUpdateLogo(File("o'brien.pic"), 1, 0, CRSLogoDef::Find), 8);
    // File names match without regard to case, so this finds the same row.
    EXPECT_EQ(logos.AddOrUpdateLogo(File("O'BRIEN.pic"), 1, 0, CRSLogoDef::Find), 8);
    EXPECT_EQ(logos.AddOrUpdateLogo(File("o'brien.pic"), 1, 5, CRSLogoDef::SetCategory), 8);
    EXPECT_EQ(logos.AddOrUpdateLogo(File("o'brien.pic"), 1, 0, CRSLogoDef::Remove), 8);
    // Once the row is removed these modes report 0 and create nothing; the Add below would
    // otherwise not get 8 again.
    for (int mode : {1, 2, 3, 4, -1})
        EXPECT_EQ(logos.AddOrUpdateLogo(File("o'brien.pic"), 1, 0, mode), 0) << mode;
    // Deleting the highest lets its number be taken again.
    EXPECT_EQ(logos.AddOrUpdateLogo(File("b.pic"), 1, 0, CRSLogoDef::Add), 8);
    logos.ClearFilter();
    logos.SetSort("NoLogo");
    logos.Requery();
    // The rows are 1, 2, 7 and the new 8. Filter and sort are reset first so that the count covers
    // the whole table and MoveLast lands on the highest number.
    EXPECT_EQ(logos.GetRecordCount(), 4);
    logos.MoveLast();
    EXPECT_EQ(logos.m_FileName, File("b.pic"));
    EXPECT_EQ(logos.m_NoCateg, 0);

    // On a recordset that was not opened, even Add returns 0 and does not throw.
    CRSLogoDef closed(Folder());
    EXPECT_EQ(closed.AddOrUpdateLogo(File("a.pic"), 1, 0, CRSLogoDef::Add), 0);
}

TEST_F(KeywordDatabase, KeywordsOfALogoAreReplacedInListOrder)
{
    const int32_t other = AddLogo("g/a.pic", 1, {"GARDE"});
    CRSKeyWord keys(Folder());
    keys.Open();
    std::vector<std::string> words{"B'C", "A", "C"};
    // Number 5 has no row in LogoDef: keywords are written under the number given, without a logo
    // having to exist.
    keys.SyncLogoKeywords(words, 5, false);
    keys.SetFilter({"NoLogo = ?", {std::int64_t{5}}});
    keys.SetSort("IndKey");
    keys.Requery();
    std::vector<std::pair<std::string, int32_t>> rows;
    for (; !keys.IsEOF(); keys.MoveNext()) {
        rows.emplace_back(keys.m_Key, keys.m_IndKey);
        EXPECT_FALSE(keys.m_Options.has_value());
    }
    // IndKey records the place in the list, starting at 1, not alphabetical order: B'C comes
    // before A.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int32_t>>{{"B'C", 1}, {"A", 2}, {"C", 3}}));

    std::vector<std::string> read{"stale"};
    keys.SyncLogoKeywords(read, 5, true);
    EXPECT_EQ(read, words);
    std::vector<std::string> none;
    // Writing an empty list deletes the keywords of that logo. The read that follows empties its
    // vector, and the other logo keeps GARDE.
    keys.SyncLogoKeywords(none, 5, false);
    keys.SyncLogoKeywords(read, 5, true);
    EXPECT_TRUE(read.empty());
    keys.SyncLogoKeywords(read, other, true);
    EXPECT_EQ(read, std::vector<std::string>{"GARDE"});
}

TEST_F(KeywordDatabase, PositionsShiftOnlyInTheirGroupFile)
{
    AddLogo("a.pic", 1, {"X"});
    AddLogo("a.pic", 2, {"X"});
    AddLogo("a.pic", 3, {"X"});
    AddLogo("b.pic", 2, {"X"});
    CRSLogoDef logos(Folder());
    logos.Open();
    // A find leaves nothing behind that narrows the shift.
    ASSERT_EQ(logos.AddOrUpdateLogo(File("a.pic"), 3, 0, CRSLogoDef::Find), 3);
    // With true the given position moves too: 1, 2, 3 in a.pic become 1, 3, 4. Logo 4 is also at
    // position 2 but in b.pic, so it stays. The name matches despite its capitals.
    logos.ShiftPositions(File("A.PIC"), 2, true);
    std::vector<uint32_t> positions;
    std::vector<std::string> files;
    EXPECT_EQ(logos.FindLogosByNumber({1, 2, 3, 4}, positions, files), 4);
    EXPECT_EQ(positions, (std::vector<uint32_t>{1, 3, 4, 2}));
    // With false only positions after the given one move: the logo at 3 stays and the one at 4
    // goes to 5.
    logos.ShiftPositions(File("a.pic"), 3, false);
    logos.FindLogosByNumber({1, 2, 3, 4}, positions, files);
    EXPECT_EQ(positions, (std::vector<uint32_t>{1, 3, 5, 2}));
}

TEST_F(KeywordDatabase, FoundLogosNameOnlyFilesInTheCollection)
{
    std::filesystem::create_directories(m_scratch.Path() / "outside");
    // A link inside the collection that leads out of it: link/x.pic looks like a file of the
    // collection until the link is resolved.
    std::filesystem::create_symlink(m_scratch.Path() / "outside", m_root / "link");
    AddLogo("g/a.pic", 4, {"X"});
    CRSLogoDef logos(Folder());
    logos.Open();
    for (const std::string& name :
         {m_scratch.Path().string() + "/outside/x.pic", Folder() + "/../outside/x.pic", File("link/x.pic"),
          std::string("/etc/passwd")})
        logos.AddOrUpdateLogo(name, 1, 0, CRSLogoDef::Add);
    std::vector<uint32_t> positions{9, 9};
    std::vector<std::string> files{"stale"};
    // Logos 2 to 5 exist in the table but their names lead outside, so they are skipped. Both
    // vectors are replaced and stay parallel, entry for entry, and the return value counts what
    // was kept.
    EXPECT_EQ(logos.FindLogosByNumber({1, 2, 3, 4, 5}, positions, files), 1);
    EXPECT_EQ(positions, std::vector<uint32_t>{4});
    EXPECT_EQ(files, std::vector<std::string>{File("g/a.pic")});

    // Relative and full names are both accepted, and the file does not have to exist. A name with
    // ".." is refused even where it would end up inside again, as "g/../a.pic" does. An empty name
    // and the folder itself are no group files.
    struct Case {
        std::string name;
        bool inside;
    } cases[] = {{"g/a.pic", true},
                 {File("g/a.pic"), true},
                 {"../pic/g/a.pic", false},
                 {"g/../a.pic", false},
                 {"link/x.pic", false},
                 {"/etc/passwd", false},
                 {"", false},
                 {".", false}};
    for (const Case& c : cases)
        EXPECT_EQ(GroupFileInCollection(Folder(), c.name).has_value(), c.inside) << c.name;
}

TEST_F(KeywordDatabase, DistinctKeywordsComeInRowsets)
{
    std::vector<std::string> words;
    for (int i = 0; i < 2500; ++i)
        words.push_back("MOT" + std::to_string(10000 + i));
    AddLogo("a.pic", 1, words);
    // Repeats two keywords, one in lower case. They must not raise the distinct total of 2500,
    // which arrives as 1000, 1000 and 500.
    AddLogo("a.pic", 2, {"mot10000", "MOT10001"});
    CRSDKeyWord bank;
    bank.SetFolder(Folder());
    bank.SetRowsetSize(1000);
    bank.SetSort("Key");
    ASSERT_TRUE(bank.OpenBulk());
    std::vector<int> sizes;
    std::set<std::string> seen;
    while (!bank.IsEOF()) {
        sizes.push_back(bank.GetRowsFetched());
        for (const std::string& key : bank.GetRowsetKeys())
            EXPECT_TRUE(seen.insert(key).second) << key;
        // A rowset that is not full is the last one, so the loop stops at 500 of 1000 without
        // fetching again.
        if (bank.GetRowsFetched() < bank.GetRowsetSize())
            break;
        bank.MoveNextRowset();
    }
    EXPECT_EQ(sizes, (std::vector<int>{1000, 1000, 500}));
    bank.Close();
    EXPECT_TRUE(bank.GetRowsetKeys().empty());
}

TEST_F(KeywordDatabase, JoinedRowsFindKeywordsAndFiles)
{
    AddLogo("g/b.pic", 2, {"ROUGE", "L'AUTO"});
    AddLogo("g/a.pic", 1, {"ROUGE"});
    AddLogo("h/a.pic", 1, {"VERT"});
    CRSRecherche joined(Folder());
    joined.Open();
    std::vector<std::string> keywords{"AVANT"};
    // The keywords are added after what the list already holds, and the result is the new length:
    // AVANT plus two makes 3. The logo is found by its relative name although its full path was
    // stored.
    EXPECT_EQ(joined.GetKeywordsOfLogo("g/b.pic", 2, keywords), 3);
    // A multiset compares the added words without relying on their order, yet would still show a
    // repeat.
    std::multiset<std::string> got(keywords.begin() + 1, keywords.end());
    EXPECT_EQ(got, (std::multiset<std::string>{"ROUGE", "L'AUTO"}));
    // No logo matches this name and position, so the list stays at three entries.
    EXPECT_EQ(joined.GetKeywordsOfLogo("b.pic", 1, keywords), 3);

    std::vector<std::string> files;
    std::vector<uint32_t> positions;
    EXPECT_EQ(joined.FindLogosWithKeyword("rouge", files, positions), 2);
    // Ordered by file name, not by logo number: g/a.pic was added second but comes first.
    EXPECT_EQ(files, (std::vector<std::string>{File("g/a.pic"), File("g/b.pic")}));
    EXPECT_EQ(positions, (std::vector<uint32_t>{1, 2}));
    // The search closes the recordset when it is done, yet the next call still works and adds its
    // one hit to the same vectors, making 3.
    EXPECT_FALSE(joined.IsOpen());
    EXPECT_EQ(joined.FindLogosWithKeyword("l'auto", files, positions), 3);
}

TEST_F(KeywordDatabase, DeletingAllRowsEmptiesOneTable)
{
    AddLogo("a.pic", 1, {"X", "Y"});
    CRSLogoDef logos(Folder());
    CRSKeyWord keys(Folder());
    // On a recordset that is not open nothing is deleted and the result is 0.
    EXPECT_EQ(keys.DeleteAllKeywords(), 0);
    logos.Open();
    keys.Open();
    // The 1 means success and is not a row count, since the logo had two keywords. The logo row
    // itself survives, as the Requery below confirms.
    EXPECT_EQ(keys.DeleteAllKeywords(), 1);
    EXPECT_EQ(keys.GetRecordCount(), 0);
    logos.Requery();
    EXPECT_EQ(logos.GetRecordCount(), 1);
    EXPECT_EQ(logos.DeleteAllLogos(), 1);
    EXPECT_EQ(logos.GetRecordCount(), 0);
}

TEST(KeywordDatabaseFile, MissingOrForeignFileFailsToOpen)
{
    TestFolder scratch("logokeys");
    CRSKeyWord missing(scratch.Path().string());
    EXPECT_THROW(missing.Open(), plat::db::DbException);
    EXPECT_FALSE(missing.IsOpen());
    // Now the file is there under the expected name but is no database this code can read. Opening
    // throws as it does for the missing file, and leaves the recordset closed.
    scratch.Write(kLogoDatabaseName, std::string("Standard Jet DB") + std::string(2000, '\0'));
    CRSLogoDef foreign(scratch.Path().string());
    EXPECT_THROW(foreign.Open(), plat::db::DbException);
    EXPECT_FALSE(foreign.IsOpen());
}

TEST(KeywordFolding, AccentedLettersOfTheTableBecomeTheWildcard)
{
    std::string word = "ÉtÉ Ça Áb ÿ ü";
    CRSKeyWord::FoldAccents(word);
    // É, Ç and ü are replaced, each by one underscore, while Á and ÿ are not in the table and stay
    // as they are. The string is folded by whole letters, not by bytes.
    EXPECT_EQ(word, "_t_ _a Áb ÿ _");
    EXPECT_EQ(CRSKeyWord::FoldAccentedChar(0xC9, '_'), U'_');
    EXPECT_EQ(CRSKeyWord::FoldAccentedChar(0xC1, '_'), 0xC1u);
}

} // namespace

namespace {

// A collection database made elsewhere whose tables are endless views (recursive common table
// expressions): it is refused at opening, before any row is read, and a query on such a view
// stops at the time limit rather than taking all memory.
TEST(HostileKeywordDatabase, EndlessViewsInPlaceOfTheTablesAreRefused)
{
    TestFolder scratch{"endless"};
    const std::filesystem::path root = scratch.Path() / "pic";
    std::filesystem::create_directories(root);
    const std::string path = LogoDatabasePath(root.string());
    {
        plat::db::Database database;
        database.Open(path, true);
        // The views carry the names and columns of the expected tables, so a check of names alone
        // would accept them.
        for (const char* view :
             {"CREATE VIEW LogoDef(NoLogo, FileName, Pos, NoCateg) AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
              "SELECT i + 1 FROM n) SELECT i, printf('%.1000c', 'x'), i, i FROM n",
              "CREATE VIEW KeyWord(NoLogo, \"Key\", Options, IndKey) AS WITH RECURSIVE n(i) AS (SELECT 1 UNION "
              "ALL SELECT i + 1 FROM n) SELECT i, printf('%.1000c', 'K'), 0, i FROM n",
              "CREATE VIEW Categorie(NoCateg, NomCateg) AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
              "i + 1 FROM n) SELECT i, 'c' FROM n"})
            database.Execute(view);
    }
    // A view is stored as its text, so the file stays small; the rows, 1000 characters each in two
    // of the views, arise only when something reads them.
    ASSERT_LT(std::filesystem::file_size(path), 16384u);

    const auto started = std::chrono::steady_clock::now();
    CRSKeyWord keys(root.string());
    EXPECT_THROW(keys.Open(), plat::db::DbException);
    CRSLogoDef logos(root.string());
    EXPECT_THROW(logos.Open(), plat::db::DbException);

    // Read through the connection as it is, a view's rows stop coming at the time limit.
    plat::db::Database database;
    database.Open(path);
    EXPECT_FALSE(database.CheckTable("KeyWord", {"NoLogo", "Key"}));
    // group_concat needs every row before it can return its first result, so this single Step
    // would run without end if nothing stopped it.
    plat::db::Statement rows(database, "SELECT group_concat(\"Key\") FROM KeyWord");
    EXPECT_THROW(rows.Step(), plat::db::DbException);
    // The clock started before the first Open, so the limit covers both refused openings and the
    // interrupted query together.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

} // namespace
