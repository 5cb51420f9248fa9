/*
 * Checks how exported table text becomes rows, and how an Access import behaves when it has to
 * fail. The parsing tests feed literal text to ParseExportedTable and compare columns and cells,
 * where a null and an empty string are different values. The import test looks at the return
 * value, the message and the disk.
 */
#include "logos/LogoKeywordDatabase.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using Row = std::vector<std::optional<std::string>>;

TEST(ExportedTable, ReadsQuotedTextNullsAndNumbers)
{
    ExportedTable table;
    // Inside quotes a doubled quote stands for one, and commas and line breaks are plain text. An
    // unquoted empty cell is null, while "" is an empty string. Both \n and \r\n end a row.
    ASSERT_TRUE(ParseExportedTable("NoLogo,Key,Options,IndKey\n"
                                   "1,\"ROUGE\",,1\n"
                                   "2,\"L'\"\"AUTO\"\", 2\nlignes\",7,2\r\n"
                                   "3,\"\",,\n",
                                   table));
    EXPECT_EQ(table.columns, (std::vector<std::string>{"NoLogo", "Key", "Options", "IndKey"}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (Row{"1", "ROUGE", std::nullopt, "1"}));
    EXPECT_EQ(table.rows[1], (Row{"2", "L'\"AUTO\", 2\nlignes", "7", "2"}));
    EXPECT_EQ(table.rows[2], (Row{"3", "", std::nullopt, std::nullopt}));
}

TEST(ExportedTable, RefusesWhatMdbExportDoesNotWrite)
{
    // In turn: no header, a row too short, a row too long, a quote left open, and text after a
    // closing quote.
    for (const char* text : {"", "A,B\n1\n", "A,B\n1,2,3\n", "A\n\"open\n", "A\n\"x\"y\n"}) {
        ExportedTable table;
        EXPECT_FALSE(ParseExportedTable(text, table)) << text;
    }
}

TEST(AccessImport, FailsCleanlyAndLeavesNothing)
{
    TestFolder scratch("logokeys-import");
    const std::string target = (scratch / "LogoDBS.mdb").string();
    std::string message;
    EXPECT_FALSE(ImportAccessLogoDatabase((scratch / "missing.mdb").string(), target, message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target + ".import"));

    // An existing database is never replaced.
    const std::string existing = scratch.Write("kept.mdb", "kept");
    const std::string access =
        scratch.Write("old.mdb", std::string("Standard Jet DB") + std::string(100, '\0'));
    EXPECT_FALSE(ImportAccessLogoDatabase(access, existing, message));
    EXPECT_FALSE(message.empty());
    std::ifstream kept(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

} // namespace
