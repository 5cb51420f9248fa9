#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using plat::db::Database;
using plat::db::DbException;
using plat::db::Statement;

namespace {

class DatabaseFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Open(Path("words.db"), true);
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
        count.Step();
        return static_cast<int>(count.ColumnInt(0));
    }
    QTemporaryDir dir;
    Database db;
};

} // namespace

TEST_F(DatabaseFile, BoundTextNeverBecomesPartOfTheStatement)
{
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
    const Case cases[] = {{"été", 1}, {"ÉTÉ", 1}, {"Été", 1}, {"ete", 0}, {"étés", 0}, {"ét", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.word), c.count) << c.word;
}

TEST_F(DatabaseFile, TransactionsCommitOrRollBack)
{
    {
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
    EXPECT_THROW(other.Open(Path("text.db")), DbException);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_THROW(Statement(other, "SELECT 1"), DbException);
    EXPECT_THROW(Statement(db, "SELECT * FROM Missing"), DbException);
}
