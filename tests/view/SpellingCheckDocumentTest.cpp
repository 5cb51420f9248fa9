// The spelling check of the selected text lines: each goes through the spelling library's
// correction dialog, run by the dialog kit's runner on a small dictionary made for the test.
// (The road through the view's command: SpellingCheckCommandTest.)

#include "SpellingCheckFixture.h"
#include "support/ViewDocumentFixtures.h"

#include "platform/ui/ScriptedResponder.h"

namespace {

using namespace spelling_test;
using plat::ui::Dialog;
using SpellingCheck = SpellingCheckOn<ViewDocumentTest>;

} // namespace

TEST_F(SpellingCheck, ATextTheDialogHandsBackUnchangedChangesNothing)
{
    ETextLine* line = Line("le maisn", 2000, true);
    doc.SetModified(false);
    view.requests.clear();

    for (bool replace : {false, true}) {
        // Replacing a word by itself hands back the same text.
        auto runner = Answer(replace ? std::map<std::string, std::string>{{"maisn", "maisn"}}
                                     : std::map<std::string, std::string>{});
        doc.CheckSpelling(&view);
        EXPECT_EQ(line->GetPlainText(), "le maisn");
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(view.requests.empty());
    }
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(SpellingCheck, AMissingDictionaryLeavesTheTextAlone)
{
    ETextLine* line = Line("le maisn", 2000, true);
    ProgramFolder += "/nowhere";
    doc.SetModified(false);
    RunnerScope runner([](Dialog&) { return int(Dialog::IDCANCEL); });
    plat::ui::ScriptedResponder responder;
    doc.CheckSpelling(&view);
    EXPECT_EQ(line->GetPlainText(), "le maisn");
    EXPECT_FALSE(doc.IsModified());
}
