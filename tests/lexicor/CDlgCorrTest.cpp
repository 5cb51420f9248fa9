/*
 * Drives the spelling correction dialog and the dictionary dialog through clicks and typed text,
 * then compares the working text, the error spans and the words the dictionary folder holds. The
 * Correction fixture fills a French dictionary and its Run passes the open dialog to a callback
 * once the first checks are over. A check runs apart from the test's own steps, so a test must
 * wait for IsWorking to turn false before it reads the errors. Tests that need a check to stay
 * pending take the store with TryBeginWork and release it with EndWork. Scripted responders stand
 * in for the user's answers and must exist before the dialog asks.
 */
#include "DialogRun.h"
#include "DictionaryFolder.h"

#include "lexicor/CDlgCorr.h"
#include "lexicor/CDlgDict.h"
#include "lexicor/CDlgProgressBar.h"

#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"

#include <QListWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>

using plat::ui::Answer;
using plat::ui::Dialog;
using Span = CGestDict::ErrorSpan;

namespace {

// GoogleTest builds a new fixture for each test, so words added in one are not seen by the next.
class Correction : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "et" is absent, so the tests below expect it among the errors.
        folder.Fill(CGestDict::French, {"bonjour", "le", "maison", "maisons", "mason", "mais", "chat"});
    }

    // Runs the dialog on `text` in French; `steps` acts once the first check has ended.
    int Run(const std::string& text, const std::function<int(CDlgCorr&)>& steps)
    {
        // The runner has to be installed before DoModal, which calls it in place of waiting for a
        // user. Two waits are needed: opening the dialog starts one check, and choosing the
        // language starts another.
        RunnerScope runner(Dialog::RunnerFor<CDlgCorr>([&](CDlgCorr& dialog) {
            EXPECT_TRUE(Idle(dialog));
            dialog.SelectLanguage(CGestDict::French);
            EXPECT_TRUE(Idle(dialog));
            return steps(dialog);
        }));
        CDlgCorr dialog(folder.Path());
        // Set before DoModal, because the check made on opening reads it.
        dialog.Store().workingText = text;
        const int result = dialog.DoModal();
        EXPECT_FALSE(dialog.IsWorking());
        // Copied out because the dialog and its store end with this function.
        result_ = dialog.Store().workingText;
        return result;
    }
    static bool Idle(CDlgCorr& dialog)
    {
        return PumpUntil([&] { return !dialog.IsWorking(); });
    }
    static std::vector<Span> Errors(CDlgCorr& dialog) { return dialog.Store().errors; }
    // The spans of the text control shown in bold.
    static std::vector<Span> BoldSpans(CDlgCorr& dialog)
    {
        std::vector<Span> spans;
        QTextCursor cursor(dialog.Item<QTextEdit>(CDlgCorr::IDC_TEXT)->document());
        const int end = dialog.Item<QTextEdit>(CDlgCorr::IDC_TEXT)->toPlainText().size();
        for (int i = 0; i < end; ++i) {
            // charFormat describes the character before the cursor, so position i + 1 reads
            // character i.
            cursor.setPosition(i + 1);
            const bool bold = cursor.charFormat().fontWeight() == QFont::Bold;
            // Starts a new span unless the last one ends exactly at i. Bold characters 0, 1 and 4
            // give the spans {0, 2} and {4, 1}.
            if (bold && (spans.empty() || spans.back().start + spans.back().length != i))
                spans.push_back({i, 1});
            else if (bold)
                ++spans.back().length;
        }
        return spans;
    }

    DictionaryFolder folder;
    std::string result_;
};

} // namespace

TEST_F(Correction, MarksTheWordsTheDictionaryLacksAndWalksThroughThem)
{
    Run("Bonjour le maisn et chatt", [](CDlgCorr& dialog) {
        // Each span is a start and a length: "maisn" begins at 11, after "Bonjour le ". "Bonjour"
        // is not marked although the dictionary has it in lower case.
        EXPECT_EQ(Errors(dialog), (std::vector<Span>{{11, 5}, {17, 2}, {20, 5}}));
        EXPECT_EQ(BoldSpans(dialog), Errors(dialog));
        EXPECT_EQ(dialog.GetDlgItemText(CDlgCorr::IDC_NOT_FOUND), "maisn");
        dialog.ClickButton(CDlgCorr::IDC_IGNORE);
        dialog.ClickButton(CDlgCorr::IDC_IGNORE);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgCorr::IDC_NOT_FOUND), "chatt");
        // Ignoring the last of the three errors wraps round to the first, and the ignored words
        // stay in the list.
        dialog.ClickButton(CDlgCorr::IDC_IGNORE);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgCorr::IDC_NOT_FOUND), "maisn");
        return Dialog::IDCANCEL;
    });
}

TEST_F(Correction, ReplacingMovesTheLaterErrors)
{
    plat::ui::ScriptedResponder responder;
    const int result = Run("maisn et maisn", [&](CDlgCorr& dialog) {
        // A replacement that is itself unknown is refused with a message, and the text must stay
        // as it was.
        dialog.SetDlgItemText(CDlgCorr::IDC_REPLACE_BY, "maisonz");
        dialog.ClickButton(CDlgCorr::IDC_REPLACE);
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Ce mot n'est pas dans votre dictionnaire."});
        EXPECT_EQ(dialog.Store().workingText, "maisn et maisn");
        dialog.SetDlgItemText(CDlgCorr::IDC_REPLACE_BY, "  maisons");
        dialog.ClickButton(CDlgCorr::IDC_REPLACE);
        EXPECT_EQ(dialog.Store().workingText, "maisons et maisn");
        // "maisons" is two letters longer than "maisn", so the later spans move from 6 to 8 and
        // from 9 to 11. Only the current occurrence is replaced; the second "maisn" remains an
        // error.
        EXPECT_EQ(Errors(dialog), (std::vector<Span>{{8, 2}, {11, 5}}));
        EXPECT_EQ(BoldSpans(dialog), Errors(dialog));
        EXPECT_EQ(dialog.GetDlgItemText(CDlgCorr::IDC_NOT_FOUND), "et");
        return Dialog::IDOK;
    });
    EXPECT_EQ(result, Dialog::IDOK);
    EXPECT_EQ(result_, "maisons et maisn");
}

TEST_F(Correction, ReplaceAllTakesEveryCaseKeepsItAndChecksAgain)
{
    Run("Maisn maisn MAISN", [](CDlgCorr& dialog) {
        dialog.SetDlgItemText(CDlgCorr::IDC_REPLACE_BY, "maison");
        dialog.ClickButton(CDlgCorr::IDC_REPLACE_ALL);
        // Replacing all starts a new check, so the errors are valid only after this wait.
        EXPECT_TRUE(Idle(dialog));
        // Each replacement takes the case pattern of the word it replaces: capitalised, lower or
        // upper.
        EXPECT_EQ(dialog.Store().workingText, "Maison maison MAISON");
        EXPECT_TRUE(Errors(dialog).empty());
        EXPECT_EQ(dialog.CurrentError(), -1);
        return Dialog::IDOK;
    });
}

TEST_F(Correction, AddsTheWordWhenTheUserAgrees)
{
    // The answers are used in order: the first click is refused and leaves the error, the second
    // adds the word.
    plat::ui::ScriptedResponder responder({Answer::No, Answer::Yes});
    Run("le chatt", [&](CDlgCorr& dialog) {
        dialog.ClickButton(CDlgCorr::IDC_ADD);
        EXPECT_EQ(Errors(dialog).size(), 1u);
        dialog.ClickButton(CDlgCorr::IDC_ADD);
        EXPECT_TRUE(Idle(dialog));
        EXPECT_TRUE(Errors(dialog).empty());
        return Dialog::IDOK;
    });
    EXPECT_EQ(responder.Texts(),
              std::vector<std::string>(2, "Voulez-vous ajouter 'chatt' à votre dictionnaire ?"));
    // The word goes into the table of its initial and the chosen language.
    EXPECT_EQ(folder.Words("C_Fra"), (std::vector<std::string>{"chat", "chatt"}));
}

TEST_F(Correction, OffersSimilarWordsSorted)
{
    Run("maisn", [](CDlgCorr& dialog) {
        dialog.CheckDlgButton(CDlgCorr::IDC_SUGGESTIONS_BOX, true);
        dialog.ClickButton(CDlgCorr::IDC_SUGGESTIONS_BOX);
        auto* list = dialog.Item<QListWidget>(CDlgCorr::IDC_SUGGESTIONS);
        // Waits for the list as well as for the worker, since being idle alone would not prove
        // that the suggestions have arrived.
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsWorking() && list->count() > 0; }));
        std::vector<std::string> shown;
        for (int i = 0; i < list->count(); ++i)
            shown.push_back(list->item(i)->text().toStdString());
        // Only these two are one edit away from "maisn"; "mason" and "maisons" take two and are
        // not offered.
        EXPECT_EQ(shown, (std::vector<std::string>{"mais", "maison"}));
        list->setCurrentRow(1);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgCorr::IDC_REPLACE_BY), "maison");
        return Dialog::IDOK;
    });
}

TEST_F(Correction, EditsAreKeptOrDroppedAsTheUserSays)
{
    struct Case {
        bool enter;        // Enter rather than Close
        const char* typed; // nullptr: nothing typed
        // One answer for each expected question. The last row has none, because leaving without a
        // change must not ask.
        std::vector<Answer> answers;
        // The result depends on the way out and not on the answer: Enter gives IDOK even when the
        // edit is dropped, and Close gives IDCANCEL even when it is kept.
        int result;
        const char* text;
        std::size_t questions;
    };
    const Case cases[] = {
        {true, "le chat", {Answer::Yes}, Dialog::IDOK, "le chat", 1},
        {true, "le chat", {Answer::No}, Dialog::IDOK, "le chatt", 1},
        {false, "le chat", {Answer::Yes}, Dialog::IDCANCEL, "le chat", 1},
        {false, nullptr, {}, Dialog::IDCANCEL, "le chatt", 0},
    };
    for (const Case& c : cases) {
        plat::ui::ScriptedResponder responder(c.answers);
        const int result = Run("le chatt", [&](CDlgCorr& dialog) {
            dialog.ClickButton(CDlgCorr::IDC_EDIT);
            EXPECT_TRUE(dialog.InEditMode());
            EXPECT_FALSE(dialog.IsItemEnabled(CDlgCorr::IDC_REPLACE));
            if (c.typed)
                dialog.Item<QTextEdit>(CDlgCorr::IDC_TEXT)->setPlainText(c.typed);
            if (c.enter)
                dialog.OnOK();
            else
                dialog.ClickButton(Dialog::IDCANCEL);
            // Hands back the result the dialog set for itself, so that the row tests it and not a
            // value chosen here.
            return dialog.GetResult();
        });
        EXPECT_EQ(result, c.result) << c.enter;
        EXPECT_EQ(result_, c.text) << c.enter;
        EXPECT_EQ(responder.Texts().size(), c.questions) << c.enter;
    }
}

TEST_F(Correction, LeavingEditModeChecksTheEditedTextAndCancelDropsIt)
{
    Run("le chatt", [](CDlgCorr& dialog) {
        auto* text = dialog.Item<QTextEdit>(CDlgCorr::IDC_TEXT);
        dialog.ClickButton(CDlgCorr::IDC_EDIT);
        text->setPlainText("le maisn");
        // Cancelling puts the old text back and enables the replace button again.
        dialog.ClickButton(CDlgCorr::IDC_CANCEL_EDIT);
        EXPECT_EQ(text->toPlainText().toStdString(), "le chatt");
        EXPECT_TRUE(dialog.IsItemEnabled(CDlgCorr::IDC_REPLACE));
        dialog.ClickButton(CDlgCorr::IDC_EDIT);
        text->setPlainText("le maisn chat");
        // The same button enters and leaves edit mode. Leaving it takes over the typed text and
        // starts a check.
        dialog.ClickButton(CDlgCorr::IDC_EDIT);
        EXPECT_TRUE(Idle(dialog));
        EXPECT_EQ(dialog.Store().workingText, "le maisn chat");
        EXPECT_EQ(Errors(dialog), (std::vector<Span>{{3, 5}}));
        return Dialog::IDOK;
    });
}

TEST_F(Correction, RefusesToCloseWhileACheckRuns)
{
    plat::ui::ScriptedResponder responder;
    CDlgCorr dialog(folder.Path());
    dialog.Store().workingText = "Bonjour le maisn";
    ASSERT_TRUE(dialog.Store().TryBeginWork()); // holds the check back
    // Called directly, without DoModal, so that the test keeps control while the check is pending.
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.IsWorking());
    dialog.ClickButton(Dialog::IDCANCEL);
    EXPECT_FALSE(dialog.OnOK());
    // Both ways out were refused, so no result has been set yet.
    EXPECT_EQ(dialog.GetResult(), 0);
    // Releasing the store lets the pending check finish, after which the same click closes the
    // dialog.
    dialog.Store().EndWork();
    EXPECT_TRUE(Idle(dialog));
    dialog.ClickButton(Dialog::IDCANCEL);
    EXPECT_EQ(dialog.GetResult(), Dialog::IDCANCEL);
}

TEST_F(Correction, ProgressWindowCancelStopsTheCheck)
{
    CDlgCorr dialog(folder.Path());
    dialog.Store().workingText = "maisn chatt";
    ASSERT_TRUE(dialog.Store().TryBeginWork());
    dialog.OnInitDialog();
    ASSERT_NE(dialog.ProgressWindow(), nullptr);
    dialog.ProgressWindow()->ClickButton(Dialog::IDCANCEL);
    // The click does not take the window down at once.
    EXPECT_TRUE(dialog.ProgressWindow()->HasWindow());
    // The timer step is run by hand while the check is still held back, and the store is released
    // only afterwards. With that order the check ends without errors, although the folder holds
    // neither word.
    dialog.OnTimer();
    dialog.Store().EndWork();
    EXPECT_TRUE(Idle(dialog));
    EXPECT_TRUE(Errors(dialog).empty());
}

TEST_F(Correction, GoesWithoutWaitingForAWorkerThatNeverGotTheStore)
{
    auto dialog = std::make_unique<CDlgCorr>(folder.Path());
    dialog->Store().workingText = "maisn";
    ASSERT_TRUE(dialog->Store().TryBeginWork()); // the check waits for the store
    dialog->OnInitDialog();
    const auto start = std::chrono::steady_clock::now();
    // The store is never released in this test, so a destructor that waited for the check to
    // obtain it would not return.
    dialog.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(CorrectionWithoutDictionary, SaysSoOnceAndMarksEveryLongerWord)
{
    plat::ui::ScriptedResponder responder;
    QTemporaryDir empty;
    RunnerScope runner(Dialog::RunnerFor<CDlgCorr>([](CDlgCorr& dialog) {
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsWorking(); }));
        // "a" and "3D" are passed over. Length alone does not spare "3D", since the two-letter
        // "et" is marked in the tests above.
        EXPECT_EQ(dialog.Store().errors, (std::vector<Span>{{0, 7}, {13, 3}}));
        return Dialog::IDCANCEL;
    }));
    CDlgCorr dialog(empty.path().toStdString());
    dialog.Store().workingText = "Bonjour a 3D les";
    EXPECT_EQ(dialog.DoModal(), Dialog::IDCANCEL);
    EXPECT_EQ(responder.Texts().size(), 1u);
}

namespace {

// Answers each file dialog with one fixed path while it exists. The constructor installs it and
// keeps the responder it displaced, and the destructor puts that one back, so nested instances
// must end in reverse order.
class FileAnswer : public plat::ui::FileDialogResponder {
public:
    explicit FileAnswer(std::string path) : path_(std::move(path))
    {
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~FileAnswer() override { plat::ui::SetFileDialogResponder(previous_); }
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return path_; }

private:
    std::string path_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

} // namespace

TEST(DictionaryDialog, AddsTypedWordsAndTextFilesToTheChosenLanguage)
{
    DictionaryFolder folder;
    std::ofstream(folder.Path() + "/notes.txt") << "perro gato\n";
    std::ofstream(folder.Path() + "/NOTES.TXT") << "caballo\n";
    // Each pass opens a new dialog on the same folder, so the second meets the words the first has
    // stored.
    for (const char* name : {"notes.txt", "NOTES.TXT"}) {
        FileAnswer answer(folder.Path() + "/" + name);
        RunnerScope runner(Dialog::RunnerFor<CDlgDict>([](CDlgDict& dialog) {
            dialog.SelectLanguage(CGestDict::Spanish);
            dialog.ClickButton(CDlgDict::IDC_ADD_FILE);
            dialog.SetDlgItemText(CDlgDict::IDC_TEXT, "señor");
            dialog.ClickButton(CDlgDict::IDC_ADD);
            // Adding leaves the typed word in its field.
            EXPECT_EQ(dialog.GetDlgItemText(CDlgDict::IDC_TEXT), "señor");
            return Dialog::IDOK;
        }));
        CDlgDict dialog(folder.Path());
        EXPECT_EQ(dialog.DoModal(), Dialog::IDOK);
    }
    EXPECT_EQ(folder.Words("P_Esp"), std::vector<std::string>{"perro"});
    // Both passes add the word, yet it is held once.
    EXPECT_EQ(folder.Words("S_Esp"), std::vector<std::string>{"señor"});
    // "caballo" stands only in NOTES.TXT, and the test expects it not to be taken in.
    EXPECT_TRUE(folder.Words("C_Esp").empty());
    // The English table for the same initial stays empty: the words go only to the language
    // selected.
    EXPECT_TRUE(folder.Words("S_Ang").empty());
}
