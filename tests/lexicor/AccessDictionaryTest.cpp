// A user's Access spelling dictionary read into the program's own store when the library
// first opens it: its words are known and suggested, a letter table it lacks reads as empty.

#include "lexicor/CGestDict.h"

#include "io/libraries/AccessImport.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/AccessFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

AccessTableData Letters(const char* table, std::vector<const char*> words)
{
    AccessTableData data{table, {{"Mot", "text"}}, {}};
    for (const char* word : words)
        data.rows.push_back({std::string(word)});
    return data;
}

TEST(AccessDictionary, WordsOfTheUsersFileAreKnownAndSuggested)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    MdbToolsScope tools;
    // E_Fra holds a word with an accented initial; no Spanish table is there at all.
    WriteAccessFile(folder + "/" + CGestDict::kFileName,
                    {Letters("A_Fra", {"avion", "Avions"}), Letters("e_Fra", {"été", "étés"}),
                     Letters("S_Ang", {"shops", "shop"})});
    plat::ui::ScriptedResponder responder;
    CGestDict store(folder);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(responder.Texts().empty());
    const struct {
        int language;
        const char* word;
        bool known;
    } cases[] = {{CGestDict::French, "AVIONS", true},
                 {CGestDict::French, "Été", true},
                 {CGestDict::French, "shops", false},
                 {CGestDict::English, "shops", true},
                 {CGestDict::Spanish, "avion", false}};
    for (const auto& c : cases) {
        store.SetLanguage(c.language);
        EXPECT_EQ(store.IsKnownWord(c.word), c.known) << c.word;
    }
    store.SetLanguage(CGestDict::French);
    std::vector<std::string> suggestions;
    EXPECT_TRUE(store.GetSuggestions("avian", suggestions));
    EXPECT_EQ(suggestions, (std::vector<std::string>{"avion", "avions"}));
    // Words added later go into the program's own store.
    store.SetLanguage(CGestDict::Spanish);
    EXPECT_TRUE(store.AddToDictionary("oferta"));
    EXPECT_TRUE(store.IsKnownWord("oferta"));
    EXPECT_FALSE(IsAccessFile(folder + "/" + CGestDict::kFileName));
    EXPECT_TRUE(
        std::filesystem::is_regular_file(folder + "/" + std::string(CGestDict::kFileName) + ".access"));
}

TEST(AccessDictionary, AFileWithoutLetterTablesIsLeftAloneWithTheReason)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    MdbToolsScope tools;
    WriteAccessFile(folder + "/" + CGestDict::kFileName, {Letters("Mots", {"avion"})});
    plat::ui::ScriptedResponder responder;
    CGestDict store(folder);
    EXPECT_FALSE(store.IsOpen());
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_NE(responder.Texts()[0].find("holds none of the tables"), std::string::npos)
        << responder.Texts()[0];
    EXPECT_TRUE(IsAccessFile(folder + "/" + CGestDict::kFileName));
}

} // namespace
