/*
 * Runs the database wrapper against real files in a temporary directory. Before each test the
 * fixture creates a database there with one table, whose text column carries the Latin
 * case-insensitive collation. Tests mostly add words through Insert and look for them through
 * Count, so both go through bound parameters. The others write LIKE queries, open further files or
 * attach one, and expect a DbException where the wrapper has to refuse.
 */
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using plat::db::Database;
using plat::db::DbException;
using plat::db::Statement;

namespace {

class DatabaseFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Open(Path("words.db"), true);
        // The collation belongs to the column, so the plain "=" in Count folds case without naming
        // it.
        db.Execute(std::string("CREATE TABLE T (Mot TEXT COLLATE ") + plat::db::kLatinNoCase + ")");
    }
    std::string Path(const char* name) const { return dir.path().toStdString() + "/" + name; }
    void Insert(const std::string& word)
    {
        Statement insert(db, "INSERT INTO T (Mot) VALUES (?1)");
        insert.Bind(1, word);
        insert.Run();
    }
    int Count(const std::string& word)
    {
        Statement count(db, "SELECT count(*) FROM T WHERE Mot = ?1");
        count.Bind(1, word);
        // count(*) without grouping gives exactly one row, even for no match, so the result of
        // Step needs no check here.
        count.Step();
        return static_cast<int>(count.ColumnInt(0));
    }
    // Declared before db, so it is destroyed after it: the database is closed before its directory
    // is removed.
    QTemporaryDir dir;
    Database db;
};

} // namespace

TEST_F(DatabaseFile, BoundTextNeverBecomesPartOfTheStatement)
{
    // Spliced into the SQL, this text would close the literal and begin a second statement. Bound,
    // it is stored and found as plain text.
    const std::string hostile = "x'); DROP TABLE T; --";
    Insert(hostile);
    EXPECT_EQ(Count(hostile), 1);
    EXPECT_TRUE(db.TableExists("t"));
}

TEST_F(DatabaseFile, ComparesLatinLettersWithoutRegardToCase)
{
    Insert("été");
    struct Case {
        const char* word;
        int count;
    };
    // Case is folded but accents count: "ÉTÉ" finds "été", "ete" does not. The whole word must
    // match, so neither "étés" nor "ét" does.
    const Case cases[] = {{"été", 1}, {"ÉTÉ", 1}, {"Été", 1}, {"ete", 0}, {"étés", 0}, {"ét", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.word), c.count) << c.word;
}

TEST_F(DatabaseFile, TransactionsCommitOrRollBack)
{
    {
        // Leaves its scope without Commit, which undoes the insert.
        plat::db::Transaction dropped(db);
        Insert("perdu");
    }
    {
        plat::db::Transaction kept(db);
        Insert("gardé");
        kept.Commit();
    }
    EXPECT_EQ(Count("perdu"), 0);
    EXPECT_EQ(Count("gardé"), 1);
}

TEST_F(DatabaseFile, RefusesMissingAndDamagedFiles)
{
    Database other;
    EXPECT_THROW(other.Open(Path("absent.db")), DbException);
    EXPECT_FALSE(other.IsOpen());
    std::ofstream(Path("text.db")) << "this is not a database file, only some text of a sufficient length";
    // The file exists but holds no database. The refusal has to come from Open itself, not from
    // the first statement, and leave the object closed.
    EXPECT_THROW(other.Open(Path("text.db")), DbException);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_THROW(Statement(other, "SELECT 1"), DbException);
    EXPECT_THROW(Statement(db, "SELECT * FROM Missing"), DbException);
}

TEST_F(DatabaseFile, FoldsWindows1252LettersOutsideLatin1)
{
    Insert("Œuvre");
    Insert("Ÿvon");
    EXPECT_EQ(Count("œUVRE"), 1);
    EXPECT_EQ(Count("ÿVON"), 1);
    EXPECT_EQ(Count("ouvre"), 0);
}

TEST_F(DatabaseFile, LikeFoldsCaseAndHonoursItsEscape)
{
    for (const char* word : {"Éléphant rose", "100% coton", "a_b", "aXb", "back\\slash"})
        Insert(word);
    struct Case {
        const char* pattern;
        bool escaped;
        int count;
    };
    // An underscore stands for one character, not one byte: "_LÉPHANT%" matches, while
    // "__léphant%" uses up "Él" and finds "éphant" where "léphant" is needed. Unescaped, "a_b"
    // matches both "a_b" and "aXb"; escaped, just the first.
    const Case cases[] = {
        {"éLÉ%", false, 1},         {"%ROSE", false, 1}, {"__léphant%", false, 0}, {"_LÉPHANT%", false, 1},
        {"%0\\%%", true, 1},        {"%0%%", false, 1},  {"a\\_b", true, 1},       {"a_b", false, 2},
        {"back\\\\slash", true, 1}, {"%Œ%", false, 0},
    };
    for (const Case& c : cases) {
        Statement count(db, std::string("SELECT count(*) FROM T WHERE Mot LIKE ?1") +
                                (c.escaped ? " ESCAPE '\\'" : ""));
        count.Bind(1, std::string(c.pattern));
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.ColumnInt(0), c.count) << c.pattern;
    }
}

TEST_F(DatabaseFile, EscapedUserTextMatchesOnlyItself)
{
    for (const char* word : {"50%_off", "50 % off", "50%Xoff", "pre\\50%_off-post"})
        Insert(word);
    Statement count(db, "SELECT Mot FROM T WHERE Mot LIKE ?1 ESCAPE '\\' ORDER BY Mot");
    // The outer percent signs stay wildcards while those in the user's text become literal. So
    // "pre\50%_off-post" is found around the text, but "50%Xoff" is not, its X standing where an
    // underscore is required.
    count.Bind(1, "%" + plat::db::LikeEscape("50%_OFF") + "%");
    std::vector<std::string> found;
    while (count.Step())
        found.push_back(count.ColumnText(0));
    EXPECT_EQ(found, (std::vector<std::string>{"50%_off", "pre\\50%_off-post"}));
}

TEST_F(DatabaseFile, AttachesByBoundPathAndRefusesOddNames)
{
    const std::string odd = Path("it's; DETACH x.db");
    {
        // The inner scope closes this second connection before its file is attached below.
        Database other;
        other.Open(odd, true);
        other.Execute("CREATE TABLE D (Mot TEXT)");
        other.Execute("INSERT INTO D VALUES ('copié')");
    }
    db.Attach(odd, "dico");
    db.Execute("INSERT INTO T SELECT Mot FROM dico.D");
    db.Detach("dico");
    // The copied word takes on the collation of T's column, so the capitals find "copié" although
    // table D declares no collation.
    EXPECT_EQ(Count("COPIÉ"), 1);
    EXPECT_THROW(db.Attach(odd, "x; DROP TABLE T"), DbException);
    EXPECT_THROW(db.Attach(Path("missing/dir/x.db"), "lost"), DbException);
    EXPECT_TRUE(db.TableExists("T"));
}

TEST_F(DatabaseFile, ErrorsCarryTheDatabaseText)
{
    try {
        Statement statement(db, "SELECT * FROM Missing");
        // Reached only if the constructor did not throw.
        FAIL();
    } catch (const DbException& e) {
        EXPECT_NE(std::string(e.what()).find("no such table: Missing"), std::string::npos);
    }
}
