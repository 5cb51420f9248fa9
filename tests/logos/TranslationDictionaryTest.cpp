/*
 * Stores word pairs in a dictionary file inside a temporary directory and checks what comes back:
 * lookups in both directions, the result codes, and the effect of storing a word twice. Lookups
 * and edits depend on Open having been called, so the tests also probe the dictionary before Open
 * and after Close.
 */
#include "logos/CRSDict.h"
#include "platform/ui/ScriptedResponder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TranslationDictionary : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir because its path is built from it; destruction runs in reverse, so the
    // dictionary goes before its directory is removed.
    CRSDict dictionary{dir.path().toStdString() + "/Dico.mdb"};
};

TEST_F(TranslationDictionary, TranslatesWordsFoundWithoutRegardToCase)
{
    std::string out = "stale";
    // Before Open a lookup gives -1 and still clears the output.
    EXPECT_EQ(dictionary.Translate("rouge", out, CRSDict::French, CRSDict::English), -1);
    EXPECT_EQ(out, "");
    dictionary.Open();
    EXPECT_EQ(dictionary.SetTranslation(" rouge ", "  red\t", CRSDict::French, CRSDict::English), "red");
    // An empty translation falls back to the word itself, which the "ÉTÉ" case reads back.
    EXPECT_EQ(dictionary.SetTranslation("été", "", CRSDict::French, CRSDict::English), "été");
    EXPECT_EQ(dictionary.SetTranslation("truck", "camion", CRSDict::English, CRSDict::French), "camion");

    struct Case {
        const char* word;
        int source, target;
        int result;
        const char* translation;
    };
    // 1 is a match, 0 no match, -1 a language pair that is refused. Quotes inside a word are
    // matched as plain text.
    const Case cases[] = {
        {"rouge", CRSDict::French, CRSDict::English, 1, "red"},
        {"ROUGE", CRSDict::French, CRSDict::English, 1, "red"},
        {"ÉTÉ", CRSDict::French, CRSDict::English, 1, "été"},
        {"red", CRSDict::English, CRSDict::French, 1, "rouge"},
        {"Camion", CRSDict::French, CRSDict::English, 1, "truck"},
        {"bleu", CRSDict::French, CRSDict::English, 0, ""},
        {"rouge", CRSDict::French, CRSDict::French, -1, ""},
        {"rouge", CRSDict::French, CRSDict::Spanish, -1, ""},
        {"x' OR '1'='1", CRSDict::French, CRSDict::English, 0, ""},
    };
    for (const Case& c : cases) {
        std::string translation = "stale";
        EXPECT_EQ(dictionary.Translate(c.word, translation, c.source, c.target), c.result) << c.word;
        EXPECT_EQ(translation, c.translation) << c.word;
    }
}

TEST_F(TranslationDictionary, StoringAgainEditsTheWordsRow)
{
    dictionary.Open();
    dictionary.SetTranslation("voiture", "car", CRSDict::French, CRSDict::English);
    dictionary.SetTranslation("VOITURE", "automobile", CRSDict::French, CRSDict::English);
    std::string out;
    EXPECT_EQ(dictionary.Translate("voiture", out, CRSDict::French, CRSDict::English), 1);
    EXPECT_EQ(out, "automobile");
    // The French column takes the spelling stored last.
    EXPECT_EQ(dictionary.Translate("automobile", out, CRSDict::English, CRSDict::French), 1);
    EXPECT_EQ(out, "VOITURE");
    dictionary.Close();
    // A closed dictionary returns an empty string instead of the stored text; the row written
    // earlier is found again after reopening.
    EXPECT_EQ(dictionary.SetTranslation("voiture", "car", CRSDict::French, CRSDict::English), "");
    dictionary.Open();
    EXPECT_EQ(dictionary.Translate("voiture", out, CRSDict::French, CRSDict::English), 1);
}

} // namespace
