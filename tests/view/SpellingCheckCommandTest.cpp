// The spelling check through the correction dialog of the spelling library: by the view's
// command (the one its menu runs) the selected lines take the corrected text, and the shipped
// starter dictionary in a program folder filled as at first start knows inflected forms; a text
// the dialog hands back unchanged changes nothing, and a missing dictionary leaves the text.

#include "SpellingCheckFixture.h"
#include "support/ViewDocumentFixtures.h"

#include "geometry/Rects.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFiles.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <filesystem>

namespace {

using spelling_test::Cp1252;
using spelling_test::EditButton;
using spelling_test::Ignore;
using spelling_test::Language;
using spelling_test::Replace;
using spelling_test::ReplaceBy;
using spelling_test::SpellingCheckOn;
using spelling_test::Suggestions;
using spelling_test::SuggestionsBox;
using spelling_test::Word;
using plat::ui::Dialog;
using SpellingCheck = SpellingCheckOn<ViewDocumentTest>;

} // namespace

TEST_F(SpellingCheck, SelectedLinesTakeTheCorrectedTextAndRepaintWhereTheyWere)
{
    ETextLine* accented = Line("été maisonnnnnn", 2000, true);
    ETextLine* unselected = Line("le maisn", 4000, false);
    ETextLine* deleted = Line("maisn", 6000, true);
    deleted->m_deleted = true;
    ETextLine* right = Line("bonjour", 8000, true);
    ETextLine* empty = Line("", 9000, true);
    const IRect before = view.DocRectToClient(accented->GetBoundRect(false));
    const int32_t level = doc.docUndoLevel;
    doc.SetModified(false);
    view.requests.clear();

    auto runner = Answer({{"maisonnnnnn", "maison"}});
    ASSERT_TRUE(view.Handle(33362));

    // In list order, in UTF-8, and only the live selected lines with a text.
    EXPECT_EQ(shown, (std::vector<std::string>{"été maisonnnnnn", "bonjour"}));
    EXPECT_EQ(accented->GetPlainText(), Cp1252("été maison"));
    EXPECT_EQ(unselected->GetPlainText(), "le maisn");
    EXPECT_EQ(deleted->GetPlainText(), "maisn");
    EXPECT_EQ(right->GetPlainText(), "bonjour");
    EXPECT_EQ(empty->GetPlainText(), "");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, level + 1) << "the check is one undo level";

    // The shorter text leaves the old place to repaint as well as the new.
    const IRect after = view.DocRectToClient(accented->GetBoundRect(false));
    IRect repainted;
    for (const IRect& request : view.requests)
        repainted = UnionRects(repainted, request);
    for (const IRect& area : {before, after}) {
        const IRect a = NormalizedRect(area.left, area.top, area.right, area.bottom);
        EXPECT_TRUE(IsRectInsideRect(a.left, a.top, a.right, a.bottom, repainted.left, repainted.top,
                                     repainted.right, repainted.bottom));
    }

    doc.Undo(&view, nullptr);
    std::vector<std::string> texts;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsTextLine())
            texts.push_back(static_cast<ETextLine*>(element.get())->GetPlainText());
    EXPECT_NE(std::find(texts.begin(), texts.end(), Cp1252("été maisonnnnnn")), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), Cp1252("été maison")), texts.end());
}

// The starter dictionary that the build makes from the hunspell dictionaries, in a program
// folder filled as at first start: inflected forms are words, and a misspelling of one is
// flagged with the right word among the first suggestions.
TEST_F(ViewDocumentTest, ShippedDictionaryKnowsInflectedFormsAndSuggestsThem)
{
#ifndef CALQUERIX_STARTER_DICTIONARY
    GTEST_SKIP() << "the build made no starter dictionary (hunspell dictionaries missing)";
#endif
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const ScopedProgramFolders folders(program.path().toStdString());
    for (const std::string& data : ProgramDataFolders())
        ASSERT_TRUE(FillProgramFolder(CurrentProgramFolders().ProgramFolder, data)) << data;
    ASSERT_TRUE(
        std::filesystem::is_regular_file(CurrentProgramFolders().ProgramFolder + "/Dictionnaire.dic"));

    const struct {
        const char* language;
        const char* right;
        const char* wrong;
    } cases[] = {{"Español", "ofertas", "ofretas"},
                 {"Français", "boulangeries", "boulangreies"},
                 {"English", "shops", "shpps"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        auto line = std::make_unique<ETextLine>();
        line->SetText(std::string(c.right) + " " + c.wrong, 0.1, 1000, 2000, nullptr, nullptr, "Arial", 1, {},
                      1);
        line->Select(true);
        ETextLine* shownLine = Add(std::move(line));
        std::vector<std::string> flagged;
        std::vector<std::string> offered;
        RunnerScope runner([&](Dialog& dialog) {
            auto* list = dialog.Item<QComboBox>(Language);
            const int index = list->findText(QString::fromUtf8(c.language));
            list->setCurrentIndex(index);
            emit list->activated(index);
            EXPECT_TRUE(PumpUntil([&] { return dialog.IsItemEnabled(EditButton); }));
            flagged.push_back(dialog.GetDlgItemText(Word));
            // With one error only, passing it over shows the same word again.
            dialog.ClickButton(Ignore);
            flagged.push_back(dialog.GetDlgItemText(Word));
            dialog.CheckDlgButton(SuggestionsBox, true);
            dialog.ClickButton(SuggestionsBox);
            auto* suggestions = dialog.Item<QListWidget>(Suggestions);
            EXPECT_TRUE(
                PumpUntil([&] { return dialog.IsItemEnabled(EditButton) && suggestions->count() > 0; }));
            for (int i = 0; i < suggestions->count() && i < 5; ++i)
                offered.push_back(suggestions->item(i)->text().toStdString());
            return int(Dialog::IDCANCEL);
        });
        ASSERT_TRUE(view.Handle(33362));
        EXPECT_EQ(flagged, (std::vector<std::string>{c.wrong, c.wrong}));
        EXPECT_NE(std::find(offered.begin(), offered.end(), c.right), offered.end());
        shownLine->Select(false);
    }
}

// The document's check on its own, without the view's command.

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
    EditProgramFolders().ProgramFolder += "/nowhere";
    doc.SetModified(false);
    RunnerScope runner([](Dialog&) { return int(Dialog::IDCANCEL); });
    plat::ui::ScriptedResponder responder;
    doc.CheckSpelling(&view);
    EXPECT_EQ(line->GetPlainText(), "le maisn");
    EXPECT_FALSE(doc.IsModified());
}

// The road a user takes with the shipped starter dictionary: the view's command on selected
// lines, in a program folder filled as at first start.
class StarterDictionaryCheck : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
#ifndef CALQUERIX_STARTER_DICTIONARY
        GTEST_SKIP() << "the build made no starter dictionary (hunspell dictionaries missing)";
#endif
        ASSERT_TRUE(program_.isValid());
        folders_ = std::make_unique<ScopedProgramFolders>(program_.path().toStdString());
        for (const std::string& data : ProgramDataFolders())
            ASSERT_TRUE(FillProgramFolder(CurrentProgramFolders().ProgramFolder, data)) << data;
    }
    ETextLine* SelectedLine(const std::string& text)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 0.1, 1000, 2000 + 2000 * lines_++, nullptr, nullptr, "Arial", 1, {},
                      1);
        line->Select(true);
        return Add(std::move(line));
    }
    static void Choose(Dialog& dialog, const char* language)
    {
        auto* list = dialog.Item<QComboBox>(Language);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(QString::fromUtf8(language));
        list->setCurrentIndex(index);
        emit list->activated(index);
        EXPECT_TRUE(PumpUntil([&] { return dialog.IsItemEnabled(EditButton); }));
    }
    // The words the check flags, one round through the errors with Ignore.
    static std::vector<std::string> Flagged(Dialog& dialog)
    {
        std::vector<std::string> words;
        for (std::string word = dialog.GetDlgItemText(Word);
             !word.empty() && std::find(words.begin(), words.end(), word) == words.end();
             word = dialog.GetDlgItemText(Word)) {
            words.push_back(word);
            dialog.ClickButton(Ignore);
        }
        return words;
    }

private:
    QTemporaryDir program_;
    std::unique_ptr<ScopedProgramFolders> folders_;
    int lines_ = 0;
};

// Every accented letter of the French and Spanish lists in a word of each (the English list
// holds none), in small letters and in capitals: the starter dictionary holds them whole, and
// not the pieces a word would leave split at an accented letter.
TEST_F(StarterDictionaryCheck, KnowsTheWordsOfEveryAccentedLetterOfEachLanguage)
{
    const struct {
        const char* language;
        const char* words;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Español",
         "más rápido rápidamente número búsqueda último vergüenza año país canción café MÁS NÚMERO ÚLTIMO "
         "África Último Ícaro Óscar Écija",
         {"pidamente", "squeda", "ltimo"}},
        {"Français",
         "déjà âge garçon père été fête noël maïs hôtel où sûr Atatürk Bogotá São doppelgänger "
         "Bolívar señor Calderón Gödel ásatrú Haÿ ÂGE HÔTEL GARÇON ÉTÉ Écosse Ève Ürümqi",
         {"Bogot", "satr"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        std::string text = c.words;
        for (const std::string& piece : c.pieces)
            text += " " + piece;
        ETextLine* line = SelectedLine(text);
        std::vector<std::string> flagged{"(no dialog)"};
        RunnerScope runner([&](Dialog& dialog) {
            Choose(dialog, c.language);
            flagged = Flagged(dialog);
            return int(Dialog::IDCANCEL);
        });
        ASSERT_TRUE(view.Handle(33362));
        EXPECT_EQ(flagged, c.pieces);
        line->Select(false);
    }
}

// A suggestion taken for a word in capitals or with a first capital is written in the case of
// the word it replaces.
TEST_F(StarterDictionaryCheck, AReplacementKeepsTheCaseOfTheWordItReplaces)
{
    ETextLine* line = SelectedLine("Boulangreie BOULANGREIE boulangreie");
    std::vector<std::string> replaced;
    RunnerScope runner([&](Dialog& dialog) {
        Choose(dialog, "Français");
        dialog.CheckDlgButton(SuggestionsBox, true);
        dialog.ClickButton(SuggestionsBox);
        auto* suggestions = dialog.Item<QListWidget>(Suggestions);
        for (int error = 0; error < 3; ++error) {
            const std::string word = dialog.GetDlgItemText(Word);
            EXPECT_TRUE(PumpUntil([&] { return dialog.IsItemEnabled(EditButton) && suggestions->count() > 0; }))
                << word;
            const auto found = suggestions->findItems("boulangerie", Qt::MatchExactly);
            if (found.isEmpty()) {
                ADD_FAILURE() << "no suggestion boulangerie for " << word;
                return int(Dialog::IDCANCEL);
            }
            suggestions->setCurrentItem(found.front());
            replaced.push_back(word + " -> " + dialog.GetDlgItemText(ReplaceBy));
            dialog.ClickButton(Replace);
            // The next word's search has started; its answer fills the list again.
            suggestions->clear();
        }
        return int(Dialog::IDOK);
    });
    ASSERT_TRUE(view.Handle(33362));
    EXPECT_EQ(replaced, (std::vector<std::string>{"Boulangreie -> boulangerie", "BOULANGREIE -> boulangerie",
                                                  "boulangreie -> boulangerie"}));
    EXPECT_EQ(line->GetPlainText(), "Boulangerie BOULANGERIE boulangerie");
}

// The dialog speaks French and opens on the language of the last check; the test ends on
// French, the language the program starts with.
TEST_F(StarterDictionaryCheck, TheDialogIsInFrenchAndOpensOnTheLanguageLastChecked)
{
    SelectedLine("ofertas boulangeries");
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> flagged;
    for (const char* next : {"Español", "English", "Français", ""}) {
        RunnerScope runner([&](Dialog& dialog) {
            EXPECT_TRUE(PumpUntil([&] { return dialog.IsItemEnabled(EditButton); }));
            opened.push_back(dialog.Item<QComboBox>(Language)->currentText().toStdString());
            flagged.push_back(Flagged(dialog));
            std::vector<std::string> captions;
            for (const int id : {int(Ignore), int(Replace), int(EditButton), int(Dialog::IDCANCEL)})
                captions.push_back(dialog.Item<QAbstractButton>(id)->text().toStdString());
            EXPECT_EQ(captions, (std::vector<std::string>{"Ignorer", "Remplacer", "Modifier", "Fermer"}));
            std::vector<std::string> labels;
            for (const QLabel* label : dialog.Window()->findChildren<QLabel*>())
                if (label->objectName().isEmpty() && !label->text().isEmpty())
                    labels.push_back(label->text().toStdString());
            EXPECT_EQ(labels, (std::vector<std::string>{"Absent du dictionnaire :", "Remplacer par :",
                                                        "Langue du dictionnaire :"}));
            if (*next)
                Choose(dialog, next);
            return int(Dialog::IDCANCEL);
        });
        ASSERT_TRUE(view.Handle(33362));
    }
    // The first dialog opens on whatever the run checked last; each next one on the last choice.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(opened.begin() + 1, opened.end()),
              (std::vector<std::string>{"Español", "English", "Français"}));
    EXPECT_EQ(flagged[1], std::vector<std::string>{"boulangeries"});
    EXPECT_EQ(flagged[2], (std::vector<std::string>{"ofertas", "boulangeries"}));
    EXPECT_EQ(flagged[3], std::vector<std::string>{"ofertas"});
}
