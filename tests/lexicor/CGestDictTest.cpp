#include "DictionaryFolder.h"

#include "lexicor/CGestDict.h"
#include "lexicor/WordLetters.h"

#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

using Span = CGestDict::ErrorSpan;

class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Fill(CGestDict::French, {"bonjour", "le", "maison", "mason", "mais", "été"});
        store = std::make_unique<CGestDict>(folder.Path());
        store->SetLanguage(CGestDict::French);
    }
    std::vector<Span> Check(const std::string& text)
    {
        store->workingText = text;
        store->FindErrors();
        return store->errors;
    }
    DictionaryFolder folder;
    std::unique_ptr<CGestDict> store;
};

TEST(WordLetters, FoldingAndSplitting)
{
    struct Case {
        char32_t c;
        char32_t folded;
        bool letter;
    };
    const Case cases[] = {{U'é', U'e', true},  {U'É', U'E', true},  {U'â', U'a', true},
                          {U'Â', U'A', true},  {U'á', U'a', true},  {U'Á', U'A', true},
                          {U'ú', U'u', true},  {U'Ú', U'U', true},  {U'ã', U'a', true},
                          {U'ÿ', U'y', true},  {U'Ÿ', U'Y', true},  {U'ñ', U'n', true},
                          {U'ß', U'ß', false}, {U'œ', U'œ', false}, {U'ø', U'ø', false},
                          {U'3', U'3', false}, {U'\'', U'\'', false}, {U'«', U'«', false},
                          {U'z', U'z', true},  {U'Z', U'Z', true}};
    for (const Case& c : cases) {
        EXPECT_EQ(FoldAccentedLetter(c.c), c.folded) << static_cast<int>(c.c);
        EXPECT_EQ(IsWordLetter(c.c), c.letter) << static_cast<int>(c.c);
    }
}

TEST(WordLetters, AReplacementTakesTheCaseOfTheWordItReplaces)
{
    const struct {
        const char* word;
        const char* replacement;
        const char* written;
    } cases[] = {{"boulangreie", "boulangerie", "boulangerie"}, {"Boulangreie", "boulangerie", "Boulangerie"},
                 {"BOULANGREIE", "boulangerie", "BOULANGERIE"}, {"ÉTE", "été", "ÉTÉ"},
                 {"Mas", "más", "Más"},                         {"bOUL", "boulangerie", "boulangerie"},
                 {"paris", "Paris", "Paris"},                   {"A", "à", "À"},
                 {"McDo", "mcdo", "Mcdo"}};
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(InCaseOf(ToChars(c.word), ToChars(c.replacement))), c.written) << c.word;
}

TEST_F(Store, LooksUpWithoutRegardToCase)
{
    struct Case {
        const char* word;
        bool known;
    };
    const Case cases[] = {{"bonjour", true}, {"Bonjour", true}, {"BONJOUR", true}, {"ÉTÉ", true},
                          {"Été", true},     {"maisn", false},  {"a", true},       {"3D", true},
                          {"", false},       {"bonjou", false}};
    for (const Case& c : cases)
        EXPECT_EQ(store->IsKnownWord(c.word), c.known) << c.word;
    store->SetLanguage(CGestDict::English);
    EXPECT_FALSE(store->IsKnownWord("bonjour"));
}

TEST_F(Store, AddsWordsToTheirInitialsTable)
{
    EXPECT_FALSE(store->AddToDictionary("Bonjour"));
    EXPECT_FALSE(store->AddToDictionary("a"));
    EXPECT_FALSE(store->AddToDictionary("3D"));
    EXPECT_TRUE(store->AddToDictionary("Élan"));
    EXPECT_EQ(folder.Words("E_Fra"), (std::vector<std::string>{"été", "Élan"}));
    EXPECT_TRUE(store->IsKnownWord("élan"));
}

TEST_F(Store, AddsTheWordsOfAText)
{
    plat::ui::ScriptedResponder responder;
    EXPECT_EQ(store->AddWordsFromText("l'été arrive"), 3);
    EXPECT_EQ(folder.Words("A_Fra"), std::vector<std::string>{"arrive"});
    EXPECT_EQ(folder.Words("L_Fra"), std::vector<std::string>{"le"});
    EXPECT_EQ(store->AddWordsFromText("señor está"), 2);
    EXPECT_EQ(folder.Words("S_Fra"), std::vector<std::string>{"señor"});
    // Guillemets separate words and need no answer from the user.
    EXPECT_EQ(store->AddWordsFromText("«chat» dort"), 2);
    EXPECT_TRUE(responder.Texts().empty());
    EXPECT_TRUE(store->IsKnownWord("chat"));
    EXPECT_EQ(store->AddWordsFromText(""), 0);
    store->SetCancel(1);
    EXPECT_EQ(store->AddWordsFromText("chien"), 0);
    EXPECT_FALSE(store->IsKnownWord("chien"));
}

TEST_F(Store, AddsTheWordsOfAFile)
{
    const std::string path = folder.Path() + "/words.txt";
    std::ofstream(path, std::ios::binary) << "premier mot\r\nsecond\n\xe9l\xe8ve\n";
    EXPECT_EQ(store->AddWordsFromFile(path), 4);
    EXPECT_TRUE(store->IsKnownWord("premier"));
    EXPECT_TRUE(store->IsKnownWord("second"));
    EXPECT_TRUE(store->IsKnownWord("élève"));
    EXPECT_EQ(store->AddWordsFromFile(folder.Path() + "/absent.txt"), 0);
}

TEST_F(Store, FindsTheWordsTheDictionaryLacks)
{
    EXPECT_EQ(Check("Bonjour le maisn"), (std::vector<Span>{{11, 5}}));
    EXPECT_EQ(Check("maisn, maisn!"), (std::vector<Span>{{0, 5}, {7, 5}}));
    EXPECT_EQ(Check("l'été x 3D 42"), std::vector<Span>{});
    // Positions count characters, not bytes.
    EXPECT_EQ(Check("été chatt été"), (std::vector<Span>{{4, 5}}));
    store->workingText = "le maison";
    EXPECT_FALSE(store->FindErrors());
    EXPECT_EQ(Check(""), std::vector<Span>{});
    store->SetCancel(1);
    EXPECT_EQ(Check("maisn"), std::vector<Span>{});
}

TEST_F(Store, OffersSimilarWordsOfTheSameInitial)
{
    struct Case {
        const char* word;
        const char* candidate;
        bool similar;
    };
    const Case cases[] = {{"maisn", "maison", true}, {"mason", "maison", false},
                          {"Maisn", "MAISON", true}, {"cadeaus", "cadeaux", true},
                          {"ab", "ax", false},       {"chaise", "chxxse", true}};
    for (const Case& c : cases)
        EXPECT_EQ(store->IsSimilar(c.word, c.candidate), c.similar) << c.word << " " << c.candidate;

    std::vector<std::string> suggestions;
    EXPECT_TRUE(store->GetSuggestions("Maisn", suggestions));
    EXPECT_EQ(suggestions, (std::vector<std::string>{"mais", "maison"}));
    EXPECT_TRUE(store->GetSuggestions("m", suggestions));
    EXPECT_TRUE(suggestions.empty());
    store->SetCancel(1);
    EXPECT_FALSE(store->GetSuggestions("maisn", suggestions));
}

TEST(StoreWithoutDictionary, SaysSoAndKnowsOnlyTrivialWords)
{
    plat::ui::ScriptedResponder responder;
    QTemporaryDir empty;
    CGestDict store(empty.path().toStdString() + "/");
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Le dictionnaire '" + empty.path().toStdString() +
                                                          "/Dictionnaire.dic' est introuvable."});
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.IsKnownWord("bonjour"));
    EXPECT_TRUE(store.IsKnownWord("a"));
    EXPECT_FALSE(store.AddToDictionary("bonjour"));
    std::vector<std::string> suggestions;
    EXPECT_FALSE(store.GetSuggestions("bonjour", suggestions));
}

TEST(StoreBusyFlag, AdmitsOneWorkerAtATime)
{
    plat::ui::ScriptedResponder responder;
    CGestDict store("/nonexistent");
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i)
        workers.emplace_back([&] {
            for (int k = 0; k < 200; ++k) {
                while (!store.TryBeginWork())
                    std::this_thread::yield();
                most = std::max(most.load(), ++inside);
                --inside;
                store.EndWork();
            }
        });
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(most.load(), 1);
}
