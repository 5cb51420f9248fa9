// The generator of the starter dictionary, run on word lists of the test's own.

#include "lexicor/CGestDict.h"

#include "platform/ui/ScriptedResponder.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

TEST(StarterDictionary, HoldsTheListsSplitAsTheLibrarySplitsText)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::ofstream(folder + "/fr.txt") << "aujourd'hui\nÉlan\nœuvre\nΩmega\n";
    std::ofstream(folder + "/en.txt") << "house\n";
    const int exitCode = QProcess::execute(CALQUERIX_MKDICTIONARY,
                                           {QString::fromStdString(folder + "/" + CGestDict::kFileName),
                                            QString::fromStdString("fr=" + folder + "/fr.txt"),
                                            QString::fromStdString("en=" + folder + "/en.txt")});
    ASSERT_EQ(exitCode, 0);
    plat::ui::ScriptedResponder responder;
    CGestDict store(folder);
    ASSERT_TRUE(store.IsOpen());
    struct Case {
        int language;
        const char* word;
        bool known;
    };
    const Case cases[] = {{CGestDict::French, "aujourd", true}, {CGestDict::French, "hui", true},
                          {CGestDict::French, "élan", true},    {CGestDict::French, "uvre", true},
                          {CGestDict::French, "mega", true},    {CGestDict::French, "house", false},
                          {CGestDict::English, "house", true}};
    for (const Case& c : cases) {
        store.SetLanguage(c.language);
        EXPECT_EQ(store.IsKnownWord(c.word), c.known) << c.word;
    }
}

// A hunspell dictionary in the test's own words: two-character flags, a stem that needs an
// affix, a forbidden stem, a prefix crossed with a suffix, a twofold suffix, conditions with
// classes, and an elision prefix that makes nothing the word splitter keeps.
TEST(StarterDictionary, ExpandsHunspellStemsWithTheirAffixRules)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::ofstream(folder + "/fr.aff") << "SET UTF-8\n"
                                         "FLAG long\n"
                                         "NEEDAFFIX ()\n"
                                         "FORBIDDENWORD {}\n"
                                         "PFX L' Y 1\n"
                                         "PFX L' 0 l' [aeiou]\n"
                                         "PFX Re Y 1\n"
                                         "PFX Re 0 re .\n"
                                         "SFX S. Y 2\n"
                                         "SFX S. 0 0/L' [^sxz]\n"
                                         "SFX S. 0 s/L' [^sxz] is:pl\n"
                                         "SFX Er Y 3\n"
                                         "SFX Er er ons er\n"
                                         "SFX Er er ez [^g]er\n"
                                         "SFX Er er eur/Pl er\n"
                                         "SFX Pl N 1\n"
                                         "SFX Pl 0 s .\n";
    std::ofstream(folder + "/fr.dic") << "6\n"
                                         "boulangerie/S.() po:nom\n"
                                         "manger/ErRe\n"
                                         "lire/()\n"
                                         "faux/{}\n"
                                         "gaz/S.\n"
                                         "olive/S.L'\n";
    const std::string file = folder + "/" + CGestDict::kFileName;
    ASSERT_EQ(QProcess::execute(CALQUERIX_MKDICTIONARY, {QString::fromStdString(file),
                                                         QString::fromStdString("fr=" + folder + "/fr.dic")}),
              0);
    plat::ui::ScriptedResponder responder;
    CGestDict store(folder);
    ASSERT_TRUE(store.IsOpen());
    store.SetLanguage(CGestDict::French);
    const struct {
        const char* word;
        bool known;
    } cases[] = {
        {"boulangerie", true}, {"boulangeries", true}, // the stem only with an affix, even an empty one
        {"lire", false},                               // needs an affix and has none
        {"faux", false},                               // forbidden
        {"manger", true},      {"mangons", true},      {"mangez", false}, // [^g]er does not match
        {"remanger", true},    {"remangons", true},                       // prefix crossed with a suffix
        {"mangeur", true},     {"mangeurs", true},                        // twofold suffix
        {"gaz", true},         {"gazs", false},                           // [^sxz]
        {"olives", true},      {"lolive", false},                         // l' is split off, not joined
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.IsKnownWord(c.word), c.known) << c.word;
}
