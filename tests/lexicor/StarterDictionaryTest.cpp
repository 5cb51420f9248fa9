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
