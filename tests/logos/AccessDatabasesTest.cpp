// A user's Access databases (keyword index, pattern index and its update copy, translation
// dictionary) read into the program's own store when the program first opens them, and found
// again through the program's own searches.

#include "logos/CRSDict.h"
#include "logos/CRSKeyWord.h"
#include "logos/CRSLogoDef.h"
#include "logos/GlazoroDataBase.h"
#include "logos/LogoKeywordDatabase.h"
#include "logos/LogoRecordset.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/AccessFiles.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const AccessTableData::Column Long(const char* name)
{
    return {name, "long"};
}
const AccessTableData::Column Text(const char* name)
{
    return {name, "text"};
}

AccessTableData LogoTable()
{
    return {"LogoDef",
            {Long("NoLogo"), Text("FileName"), Long("Pos"), Long("NoCateg")},
            {{1LL, std::string("C:\\PIC\\autos.pic"), 1LL, 0LL},
             {2LL, std::string("C:\\PIC\\autos.pic"), 2LL, 0LL},
             {7LL, std::string("C:\\PIC\\l'été.pic"), 1LL, std::monostate{}}}};
}

AccessTableData KeywordTable()
{
    // Column names as the maker's files spell them, in another case than the program's.
    return {"KeyWord",
            {Long("NOLOGO"), Text("key"), Long("Options"), Long("IndKey")},
            {{1LL, std::string("ROUGE"), std::monostate{}, 1LL},
             {1LL, std::string("AUTO"), std::monostate{}, 2LL},
             {2LL, std::string("ROUGE"), 3LL, 1LL},
             {7LL, std::string("L'\"ÉTÉ\""), std::monostate{}, 1LL}}};
}

TEST(AccessDatabases, KeywordDatabaseIsReadAndSearched)
{
    TestFolder scratch("access-keys");
    MdbToolsScope tools;
    const fs::path file = scratch / "LogoDBS.mdb";
    WriteAccessFile(file.string(), {LogoTable(), KeywordTable()});
    const std::string original = Contents(file);

    CRSKeyWord keys(scratch.Path().string());
    CRSLogoDef logos(scratch.Path().string());
    ASSERT_NO_THROW(keys.Open());
    ASSERT_NO_THROW(logos.Open());
    std::vector<uint32_t> numbers;
    EXPECT_EQ(keys.SearchLogoNumbers({"rouge"}, numbers, false, {}, false), 2);
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(keys.SearchLogoNumbers({"L'\"ÉTÉ\""}, numbers, false, {}, false), 1);
    EXPECT_EQ(numbers, (std::vector<uint32_t>{7}));
    std::vector<uint32_t> positions;
    std::vector<std::string> files;
    EXPECT_EQ(logos.FindLogosByNumber({7}, positions, files), 1);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].ends_with("PIC/l'été.pic")) << files[0];
    // The next logo number follows the imported ones.
    EXPECT_EQ(logos.AddOrUpdateLogo("new.pic", 1, 0, CRSLogoDef::Add), 8);

    // The user's file is kept as it was beside the program's own store.
    EXPECT_FALSE(IsAccessFile(file.string()));
    EXPECT_EQ(Contents(scratch / "LogoDBS.mdb.access"), original);
}

// A pipe planted at the collection's database name is looked at without waiting for a writer.
TEST(AccessDatabases, APipeIsNoAccessFileAndIsNotWaitedFor)
{
    TestFolder scratch("access-pipe");
    const fs::path file = scratch / "LogoDBS.mdb";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(IsAccessFile(file.string()));
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
    EXPECT_FALSE(IsAccessFile(file.string()));
}

TEST(AccessDatabases, AFileThatCannotBeReadIsLeftAloneWithTheReason)
{
    TestFolder scratch("access-refused");
    const fs::path file = scratch / "LogoDBS.mdb";
    struct Case {
        bool installed;
        std::vector<AccessTableData> tables;
        const char* reason;
    };
    AccessTableData noKey = KeywordTable();
    noKey.columns[1].name = "Mot";
    const Case cases[] = {
        {true, {LogoTable()}, "has no table KeyWord"},
        {true, {LogoTable(), noKey}, "has no column Key"},
        {false, {LogoTable(), KeywordTable()}, "mdbtools (mdb-export) is not installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        MdbToolsScope tools(c.installed);
        WriteAccessFile(file.string(), c.tables);
        const std::string original = Contents(file);
        CRSKeyWord keys(scratch.Path().string());
        try {
            keys.Open();
            ADD_FAILURE() << "opened";
        } catch (const plat::db::DbException& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_EQ(Contents(file), original);
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
    }
}

AccessTableData PatternTable(const std::vector<std::vector<AccessTableData::Value>>& rows)
{
    return {"LogoDef",
            {Text("Year"),
             Text("Make"),
             Text("Model"),
             Text("Fichier"),
             Long("Pos"),
             Long("Type"),
             {"DateLogo", "date"},
             Text("Remarque")},
            rows};
}

TEST(AccessDatabases, PatternIndexAndItsUpdateCopyAreRead)
{
    TestFolder scratch("access-patterns");
    MdbToolsScope tools;
    SetPatternDiscMountTable((scratch / "mounts").string());
    const std::string folder = scratch.Path().string() + "/";
    WriteAccessFile(
        folder + GlazoroDataBase::DatabaseName,
        {PatternTable({{std::string("2004"), std::string("Peugeot"), std::string("206"),
                        std::string("C:\\PIC\\Glazoro\\p206.pic"), 0LL, 2003LL,
                        std::string("2006-03-01 10:20:30"), std::string("3 portes")},
                       {std::string("2004"), std::string("Renault"), std::string("Clio"),
                        std::string("clio.pic"), 0LL, 2003LL, std::monostate{}, std::monostate{}}})});
    {
        GlazoroDataBase base(folder);
        std::vector<std::string> makes;
        EXPECT_EQ(base.ListMakesOfYear(makes, "2004"), 2);
        base.Open();
        int32_t position = -1, type = 0;
        std::string file, date, remark;
        EXPECT_EQ(base.SelectPatterns("2004", "Peugeot", "206", position, file, date, remark, type), 1);
        EXPECT_EQ(file, "C:\\PIC\\Glazoro\\p206.pic");
        EXPECT_EQ(date, "2006-03-01 10:20:30");
        EXPECT_EQ(remark, "3 portes");
        EXPECT_EQ(type, GlazoroDataBase::TypePartner);
    }

    // A refresh starts again from the update copy, and keeps it for the next one.
    WriteAccessFile(
        folder + GlazoroDataBase::UpdateName,
        {PatternTable({{std::string("2010"), std::string("Fiat"), std::string("500"), std::string("f500.pic"),
                        0LL, 2003LL, std::monostate{}, std::string("")}})});
    for (int pass = 0; pass < 2; ++pass) {
        GlazoroDataBase base(folder);
        EXPECT_EQ(base.UpdateFromDisc({"2012"}, {"Mini"}, {"One"}, {"mini.pic"}, {0},
                                      {GlazoroDataBase::TypeUser}, {0}, {""}),
                  1);
        std::vector<std::string> years;
        EXPECT_EQ(base.ListYears(years), 2);
        std::sort(years.begin(), years.end());
        EXPECT_EQ(years, (std::vector<std::string>{"2010", "2012"}));
        EXPECT_TRUE(IsAccessFile(folder + GlazoroDataBase::UpdateName));
    }
    SetPatternDiscMountTable("/proc/mounts");
}

TEST(AccessDatabases, TranslationDictionaryIsReadAndTranslates)
{
    TestFolder scratch("access-translation");
    MdbToolsScope tools;
    const std::string path = (scratch / "Dictionnaire.mdb").string();
    WriteAccessFile(path, {{"Dictionnaire",
                            {Text("Francais"), Text("Anglais"), Text("Espagnol")},
                            {{std::string("rouge"), std::string("red"), std::string("rojo")},
                             {std::string("camion"), std::string("truck"), std::monostate{}}}}});
    CRSDict dictionary(path);
    ASSERT_NO_THROW(dictionary.Open());
    std::string translation;
    EXPECT_EQ(dictionary.Translate("ROUGE", translation, CRSDict::French, CRSDict::English), 1);
    EXPECT_EQ(translation, "red");
    EXPECT_EQ(dictionary.Translate("truck", translation, CRSDict::English, CRSDict::French), 1);
    EXPECT_EQ(translation, "camion");
}

} // namespace
