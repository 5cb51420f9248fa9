/*
 * Drives two dialogs without a modal loop: one collects the keywords of a logo, the other the
 * group folders to be used. A test sets the public fields first, then calls OnInitDialog, which
 * fills the lists from them, then types, selects or clicks through the controls and reads the
 * outcome from the lists or, after OnOK, from GetKeywords and m_selectedFolders. The keyword
 * dialog also reads a bank of known words from a database in its folder, which must exist
 * beforehand.
 */
#include "logos/window/CDlgOptions.h"
#include "logos/window/CDlgSetKeyWord.h"
#include "logos/CRSKeyWord.h"
#include "logos/CRSLogoDef.h"
#include "logos/LogoKeywordDatabase.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/TestFolder.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using plat::ui::Answer;

std::vector<std::string> Items(const plat::ui::ListBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetText(i));
    return items;
}

// A keyword dialog opened on a collection whose database holds a few keywords.
class KeywordDialog : public ::testing::Test {
protected:
    // The inner block ends the test's own connection before the dialog opens the same database.
    // The folder and the logo's words must be set before OnInitDialog, which reads them.
    void Open(std::vector<std::string> preloaded = {})
    {
        {
            plat::db::Database database;
            database.Open(LogoDatabasePath(m_folder.Path().string()), true);
            CreateLogoKeywordTables(database);
            CRSKeyWord keys(m_folder.Path().string(), &database);
            keys.Open();
            // "Rouge" and "ROUGE" differ in case alone and the first word is lower case with an
            // accent, so the bank list shows whether words are merged and put in upper case.
            std::vector<std::string> words{"zèbre", "Rouge", "ROUGE", "ANIMAUX"};
            keys.SyncLogoKeywords(words, 1, false);
        }
        m_dialog.m_strFolder = m_folder.Path().string();
        m_dialog.SetKeywords(preloaded);
        m_dialog.OnInitDialog();
    }
    plat::ui::ListBox& List(int id) { return *m_dialog.Item<plat::ui::ListBox>(id); }
    QLineEdit& Edit() { return *m_dialog.Item<QLineEdit>(CDlgSetKeyWord::IDC_KEYWORD); }
    // lastKey must be set before the text: setText triggers the completion, which looks at the
    // last key to decide whether to complete at all.
    void Type(const std::string& text, unsigned lastKey = 'A')
    {
        m_dialog.m_keywordEdit.lastKey = lastKey;
        Edit().setText(QString::fromStdString(text));
    }

    TestFolder m_folder{"logokeys-dialog"};
    CDlgSetKeyWord m_dialog;
    plat::ui::ScriptedResponder m_responder;
};

TEST_F(KeywordDialog, OpensWithCategoriesTheLogosWordsAndTheBank)
{
    Open({"AUTO", "ROUGE"});
    EXPECT_EQ(List(CDlgSetKeyWord::IDC_CATEGORIES).GetCount(), 45);
    EXPECT_EQ(List(CDlgSetKeyWord::IDC_CATEGORIES).GetText(0), "Alimentation");
    EXPECT_EQ(Items(List(CDlgSetKeyWord::IDC_LOGO_KEYWORDS)), (std::vector<std::string>{"AUTO", "ROUGE"}));
    // Four stored words give three entries, in upper case and sorted, as both spellings of "rouge"
    // fall together.
    EXPECT_EQ(Items(List(CDlgSetKeyWord::IDC_BANK)), (std::vector<std::string>{"ANIMAUX", "ROUGE", "ZÈBRE"}));
}

// The bank is read last: when the database is missing the exception leaves OnInitDialog, but the
// categories and the logo's own word are already in their lists. The fixture is not used because
// its Open would create the database.
TEST(KeywordDialogBank, MissingDatabaseLeavesTheCategoriesAndThrows)
{
    TestFolder folder("logokeys-dialog");
    CDlgSetKeyWord dialog;
    dialog.m_strFolder = folder.Path().string();
    dialog.SetKeywords({"AUTO"});
    EXPECT_THROW(dialog.OnInitDialog(), plat::db::DbException);
    EXPECT_EQ(dialog.Item<plat::ui::ListBox>(CDlgSetKeyWord::IDC_CATEGORIES)->GetCount(), 45);
    EXPECT_EQ(dialog.Item<plat::ui::ListBox>(CDlgSetKeyWord::IDC_LOGO_KEYWORDS)->GetCount(), 1);
}

TEST_F(KeywordDialog, AddingKeepsWordsUniqueAndAtMostFive)
{
    Open({"AUTO"});
    plat::ui::ListBox& words = List(CDlgSetKeyWord::IDC_LOGO_KEYWORDS);
    // The word is trimmed and compared without regard to case, so nothing is added and the
    // existing "AUTO" is selected instead.
    m_dialog.AddKeyword("  auto ");
    EXPECT_EQ(words.GetCount(), 1);
    EXPECT_EQ(words.GetCurSel(), 0);
    m_dialog.AddKeyword("   ");
    for (const char* word : {" bleu", "vert", "noir", "blanc "})
        m_dialog.AddKeyword(word);
    EXPECT_EQ(Items(words), (std::vector<std::string>{"AUTO", "BLANC", "BLEU", "NOIR", "VERT"}));
    EXPECT_TRUE(m_responder.Texts().empty());
    // "AUTO" and the four words above make five, so this sixth one is refused with a message. The
    // blank in between was ignored silently and did not count.
    m_dialog.AddKeyword("rose");
    EXPECT_EQ(m_responder.Texts(), std::vector<std::string>{"Vous avez atteint la limite de mot clé!"});
    EXPECT_EQ(words.GetCount(), 5);

    // "Modifier" still replaces a word of a full list, as typed and in place.
    words.SetCurSel(1);
    EXPECT_EQ(Edit().text().toStdString(), "BLANC");
    // Key code 8 is Backspace, which keeps the completion from changing the typed word. The
    // replacement is then stored as typed, neither put in upper case nor sorted to a new place.
    Type("Rose", 8);
    m_dialog.ClickButton(CDlgSetKeyWord::IDC_MODIFY);
    EXPECT_EQ(words.GetText(1), "Rose");
    EXPECT_EQ(words.GetCurSel(), 1);
    // Deleting works on the selected entry, which is still the word just modified.
    m_dialog.ClickButton(CDlgSetKeyWord::IDC_DELETE);
    EXPECT_EQ(words.GetCount(), 4);
}

TEST_F(KeywordDialog, DoubleClickAddsCategoryAndBankWordsUpperCase)
{
    Open();
    for (int id : {CDlgSetKeyWord::IDC_CATEGORIES, CDlgSetKeyWord::IDC_BANK}) {
        plat::ui::ListBox& list = List(id);
        const int index = list.FindStringExact(-1, id == CDlgSetKeyWord::IDC_BANK ? "ZÈBRE" : "Électronique");
        ASSERT_GE(index, 0);
        list.SetCurSel(index);
        // The signal is emitted directly, so the handler runs without a mouse event on a visible
        // window.
        emit list.itemDoubleClicked(list.item(index));
    }
    // The category was added first but comes second: the list sorts "É" after "Z". Upper case
    // conversion keeps the accents.
    EXPECT_EQ(Items(List(CDlgSetKeyWord::IDC_LOGO_KEYWORDS)),
              (std::vector<std::string>{"ZÈBRE", "ÉLECTRONIQUE"}));
}

// Completion keeps what was typed and appends the missing end as a selection, so the next key
// overwrites it. For "ani" the text becomes "animal" with the selection from 3. The start counts
// characters, not bytes: "zè" gives 2. A start of -1 means no selection, as for a word that is
// already complete.
TEST_F(KeywordDialog, TypingCompletesFromTheCategoriesThenTheBank)
{
    Open();
    struct Case {
        std::string typed;
        unsigned lastKey;
        std::string shown;
        int selectionStart;
    } cases[] = {
        {"ani", 'I', "animal", 3}, // categories first, in their list's order
        {"Signalisation", 'N', "Signalisation", -1},
        {"ANIM", 'M', "ANIMal", 4},
        {"anima", 'A', "animal", 5},
        {"ANIMAU", 'U', "ANIMAUX", 6}, // no category: the bank
        {"zè", 0xC8, "zèBRE", 2},
        {"ani", 8, "ani", -1},  // after Backspace nothing is completed
        {"ani", 46, "ani", -1}, // nor after Delete
        {"qq", 'Q', "qq", -1},
    };
    for (const Case& c : cases) {
        Type(c.typed, c.lastKey);
        EXPECT_EQ(Edit().text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(Edit().selectionStart(), c.selectionStart) << c.typed;
    }
}

// Accepting needs at least one word that is a category; otherwise the user is asked and Yes
// appends "Divers". With five words there is no room for it, so a second message follows and the
// dialog stays open. The limit does not stop a longer preloaded list that already has a category
// word.
TEST_F(KeywordDialog, AcceptingWantsOneCategoryWord)
{
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<Answer> answers;
        bool closes;
        std::vector<std::string> result;
        std::size_t messages;
    } cases[] = {
        {"a category word", {"AUTO", "CAMION"}, {}, true, {"AUTO", "CAMION"}, 0},
        {"more than five preloaded",
         {"A", "B", "C", "D", "E", "SANTÉ"},
         {},
         true,
         {"A", "B", "C", "D", "E", "SANTÉ"},
         0},
        {"four words and Yes", {"A", "B", "C", "D"}, {Answer::Yes}, true, {"A", "B", "C", "D", "Divers"}, 1},
        {"five words and Yes", {"A", "B", "C", "D", "E"}, {Answer::Yes}, false, {}, 2},
        {"No", {"A"}, {Answer::No}, false, {}, 1},
        {"empty and Yes", {}, {Answer::Yes}, true, {"Divers"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder("logokeys-accept");
        {
            plat::db::Database database;
            database.Open(LogoDatabasePath(folder.Path().string()), true);
            CreateLogoKeywordTables(database);
        }
        plat::ui::ScriptedResponder responder(c.answers);
        CDlgSetKeyWord dialog;
        dialog.m_strFolder = folder.Path().string();
        dialog.SetKeywords(c.words);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.OnOK(), c.closes);
        EXPECT_EQ(dialog.GetResult(), c.closes ? CDlgSetKeyWord::IDOK : 0);
        std::vector<std::string> result{"stale"};
        if (c.closes) {
            EXPECT_EQ(dialog.GetKeywords(result), static_cast<int>(c.result.size()));
            // Words other than "Divers" are compared without regard to their order. "Divers" is
            // left out of the sort because it is appended and expected last.
            std::sort(result.begin(), result.end() - (c.result.back() == "Divers" ? 1 : 0));
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(responder.Texts().size(), c.messages);
    }
}

// After a cancel GetKeywords returns 0 and empties the list handed in, so a caller cannot go on
// with its old words.
TEST_F(KeywordDialog, CancelGivesNoWords)
{
    Open({"AUTO"});
    m_dialog.ClickButton(CDlgSetKeyWord::IDC_CANCEL_BUTTON);
    EXPECT_EQ(m_dialog.GetResult(), CDlgSetKeyWord::IDCANCEL);
    std::vector<std::string> result{"stale"};
    EXPECT_EQ(m_dialog.GetKeywords(result), 0);
    EXPECT_TRUE(result.empty());
}

class GroupOptions : public ::testing::Test {
protected:
    GroupOptions()
    {
        for (const char* name : {"beta", "alpha"})
            std::filesystem::create_directories(m_folder / name);
        // A plain file beside the folders must not turn up as a group.
        m_folder.Write("group.pic", "x");
        m_root = m_folder.Path().string();
    }
    plat::ui::ListBox& Groups(CDlgOptions& dialog)
    {
        return *dialog.Item<plat::ui::ListBox>(CDlgOptions::IDC_GROUPS);
    }

    TestFolder m_folder{"logokeys-options"};
    std::string m_root;
};

// m_allFolders runs parallel to the list, so an index in one is valid in the other. The top folder
// comes last, shown as "Pic" and stored with a trailing slash. With no earlier choice all entries
// start checked.
TEST_F(GroupOptions, ListsSubFoldersThenTheTopFolder)
{
    CDlgOptions dialog;
    dialog.m_strRootFolder = m_root;
    dialog.OnInitDialog();
    EXPECT_EQ(Items(Groups(dialog)), (std::vector<std::string>{"alpha", "beta", "Pic"}));
    EXPECT_EQ(dialog.m_allFolders,
              (std::vector<std::string>{m_root + "/alpha", m_root + "/beta", m_root + "/"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Groups(dialog).GetCheck(i), 1);
}

// An empty result stands for all groups, and checking none gives the same. Chosen folders are
// collected from the last entry to the first: entries 0 and 2 give "/" and then "/alpha". An
// earlier choice is matched without regard to case and returned in the spelling of the folder on
// disk.
TEST_F(GroupOptions, ReturnsTheCheckedGroupsOrNothingForAll)
{
    struct Case {
        const char* name;
        std::vector<std::string> previous;
        int button; // pressed before the checks below, 0 for none
        std::vector<int> toggled;
        std::vector<std::string> result;
    } cases[] = {
        {"all checked", {}, 0, {}, {}},
        {"none checked", {}, CDlgOptions::IDC_SELECT_NONE, {}, {}},
        {"all again", {"x"}, CDlgOptions::IDC_SELECT_ALL, {}, {}},
        {"last to first", {}, CDlgOptions::IDC_SELECT_NONE, {0, 2}, {"/", "/alpha"}},
        {"previous choice, any case", {"/ALPHA"}, 0, {}, {"/alpha"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgOptions dialog;
        dialog.m_strRootFolder = m_root;
        for (const std::string& folder : c.previous)
            dialog.m_selectedFolders.push_back(m_root + folder);
        dialog.OnInitDialog();
        if (c.button)
            dialog.ClickButton(c.button);
        for (int index : c.toggled)
            Groups(dialog).SetCheck(index, 1 - Groups(dialog).GetCheck(index));
        EXPECT_TRUE(dialog.OnOK());
        std::vector<std::string> expected;
        for (const std::string& folder : c.result)
            expected.push_back(m_root + folder);
        EXPECT_EQ(dialog.m_selectedFolders, expected);
    }
}

TEST(GroupOptionsRoot, MissingFolderListsNothing)
{
    CDlgOptions dialog;
    dialog.m_strRootFolder = "/nonexistent/logokeys/pic";
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.Item<plat::ui::ListBox>(CDlgOptions::IDC_GROUPS)->GetCount(), 0);
    dialog.OnOK();
    EXPECT_TRUE(dialog.m_selectedFolders.empty());
    // FindFolder returns the index of the first argument in the list, ignoring case, or -1: "/A/b"
    // matches "/a/B" at index 1.
    EXPECT_EQ(CDlgOptions::FindFolder("/A/b", {"/a/c", "/a/B"}), 1);
    EXPECT_EQ(CDlgOptions::FindFolder("/A/d", {"/a/c"}), -1);
}

} // namespace
