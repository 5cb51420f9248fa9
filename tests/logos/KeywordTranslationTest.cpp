// The keyword translation run: words walked in order, each written for every logo that has it,
// the states that stop or pass a word, the dictionary kept up to date, and the final copy of
// the logo rows.

#include "logos/window/CDlgTraduction.h"
#include "logos/CRSDict.h"
#include "logos/LogoKeywordDatabase.h"
#include "logos/LogoRecordset.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedResponder.h"

#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

using plat::ui::Answer;
using Strings = std::vector<std::string>;

namespace {

// One KeyWord row to seed. In these tests state 0 is a word still to translate, 1 one already
// written, 2 an irreducible word and 3 a context word; it lands in the Options column, and index
// in IndKey.
struct Keyword {
    int32_t logo;
    std::string key;
    int32_t state;
    int32_t index;
};
using KeywordRow = std::tuple<int32_t, std::string, int32_t, int32_t>; // logo, key, state, index

// Gives each test its own temporary folder holding a source and a target logo database plus one
// dictionary. The helpers open the files afresh on each call, so they check what was stored, not
// what the dialog holds in memory.
class KeywordTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = dir.path().toStdString() + "/fr";
        target = dir.path().toStdString() + "/en";
        for (const std::string& folder : {source, target}) {
            std::filesystem::create_directories(folder);
            plat::db::Database db;
            // The flag is passed only here, where the folders are new and hold no database yet;
            // the other helpers open the file that this leaves behind.
            db.Open(LogoDatabasePath(folder), true);
            CreateLogoKeywordTables(db);
        }
    }

    // Fills the source side only, so any row later found in the target was put there by the
    // dialog. Call it before Open, which loads the first word.
    void Seed(const std::vector<Keyword>& keywords, const Strings& dictionaryPairs)
    {
        plat::db::Database db;
        db.Open(LogoDatabasePath(source));
        // Logos 1 to 3 are added whatever the keywords are, so a keyword's logo must lie in that
        // range to have a LogoDef row. Logo 3 becomes group3.pic at position 30.
        for (int32_t logo = 1; logo <= 3; ++logo) {
            plat::db::Statement add(
                db, "INSERT INTO LogoDef (NoLogo, FileName, Pos, NoCateg) VALUES (?, ?, ?, 0)");
            add.Bind(1, logo);
            add.Bind(2, "group" + std::to_string(logo) + ".pic");
            add.Bind(3, logo * 10);
            add.Run();
        }
        for (const Keyword& keyword : keywords) {
            // Key is also an SQL keyword, hence the quotes around the column name.
            plat::db::Statement add(
                db, "INSERT INTO KeyWord (NoLogo, \"Key\", Options, IndKey) VALUES (?, ?, ?, ?)");
            add.Bind(1, keyword.logo);
            add.Bind(2, keyword.key);
            add.Bind(3, keyword.state);
            add.Bind(4, keyword.index);
            add.Run();
        }
        CRSDict dictionary(DictionaryPath());
        dictionary.Open();
        // The list is flat, French then English: {"auto", "car", "rouge", "red"} is read at i = 0
        // and i = 2. Testing i + 1 ignores an unpaired last word and also copes with an empty
        // list, where size() - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < dictionaryPairs.size(); i += 2)
            dictionary.SetTranslation(dictionaryPairs[i], dictionaryPairs[i + 1], CRSDict::French,
                                      CRSDict::English);
    }

    std::string DictionaryPath() const { return dir.path().toStdString() + "/Dictionnaire.mdb"; }

    // The folders, dictionary path and display option must be set before OnInitDialog, after which
    // the first word is already on show. EXPECT_TRUE is used because an ASSERT cannot return from
    // a function with a result.
    std::unique_ptr<CDlgTraduction> Open(int displayOption = 0)
    {
        auto dialog = std::make_unique<CDlgTraduction>();
        dialog->sourceFolder = source;
        dialog->targetFolder = target;
        dialog->dictionaryPath = DictionaryPath();
        dialog->displayOption = displayOption;
        EXPECT_TRUE(dialog->OnInitDialog());
        return dialog;
    }

    std::vector<KeywordRow> Keywords(const std::string& folder)
    {
        plat::db::Database db;
        db.Open(LogoDatabasePath(folder));
        // Ordering by rowid gives the rows in the order they were inserted, so the expected lists
        // also check the order in which the dialog wrote them.
        plat::db::Statement rows(db, "SELECT NoLogo, \"Key\", Options, IndKey FROM KeyWord ORDER BY rowid");
        std::vector<KeywordRow> result;
        while (rows.Step())
            result.emplace_back(static_cast<int32_t>(rows.ColumnInt(0)), rows.ColumnText(1),
                                static_cast<int32_t>(rows.ColumnInt(2)),
                                static_cast<int32_t>(rows.ColumnInt(3)));
        return result;
    }

    int TargetLogoCount()
    {
        plat::db::Database db;
        db.Open(LogoDatabasePath(target));
        plat::db::Statement count(db, "SELECT COUNT(*) FROM LogoDef");
        // COUNT(*) yields one row even for an empty table, so a single step is enough.
        count.Step();
        return static_cast<int>(count.ColumnInt(0));
    }

    // The outcome of Translate is not checked: a word without a translation shows up as an empty
    // string.
    std::string Translation(const std::string& word)
    {
        CRSDict dictionary(DictionaryPath());
        dictionary.Open();
        std::string out;
        dictionary.Translate(word, out, CRSDict::French, CRSDict::English);
        return out;
    }

    QTemporaryDir dir;
    std::string source;
    std::string target;
};

TEST_F(KeywordTranslation, OneConfirmationWritesEveryOccurrenceAndTheRunEndsWithTheLogoRows)
{
    // The three spellings of ROUGE count as one word, so the run has two stops, AUTO and ROUGE.
    // AUTO comes first although it is seeded last.
    Seed({{1, "ROUGE", 0, 1}, {2, "rouge", 0, 1}, {3, "Rouge", 0, 2}, {3, "AUTO", 0, 1}},
         {"auto", "car", "rouge", "red"});
    plat::ui::ScriptedResponder responder;
    auto dialog = Open();
    EXPECT_EQ(dialog->french, "AUTO");
    EXPECT_EQ(dialog->english, "car");
    EXPECT_EQ(dialog->fileName, "group3.pic");
    EXPECT_EQ(dialog->position, "30");
    EXPECT_EQ(dialog->GetDlgItemText(CDlgTraduction::IDC_ENGLISH), "car");

    dialog->ClickButton(CDlgTraduction::IDC_PROCESS);
    EXPECT_EQ(dialog->french, "ROUGE");
    EXPECT_EQ(dialog->english, "red");
    EXPECT_EQ(dialog->Position(), 1);
    dialog->ClickButton(CDlgTraduction::IDC_PROCESS);
    EXPECT_TRUE(dialog->Finished());
    EXPECT_EQ(responder.Texts(), Strings{"La traduction de la base de données est terminé!"});

    // Rows follow the walk: AUTO's single row, then one for each logo with ROUGE. Each keeps its
    // own index, such as 2 for logo 3, and its state goes from 0 to 1.
    EXPECT_EQ(Keywords(target), (std::vector<KeywordRow>{
                                    {3, "car", 1, 1}, {1, "red", 1, 1}, {2, "red", 1, 1}, {3, "red", 1, 2}}));
    // The source rows are marked as translated too, which is what the second run below relies on.
    for (const KeywordRow& row : Keywords(source))
        EXPECT_EQ(std::get<2>(row), 1) << std::get<1>(row);
    EXPECT_EQ(TargetLogoCount(), 3);
    dialog->ClickButton(CDlgTraduction::IDOK);

    // A second run over translated words does not stop on them; the logo rows are already in
    // the target, so the copy fails with the database's message.
    responder.Clear();
    // The new dialog is built and initialised before the assignment destroys the old one.
    dialog = Open(1);
    dialog->ClickButton(CDlgTraduction::IDC_PROCESS);
    EXPECT_TRUE(dialog->Finished());
    EXPECT_EQ(Keywords(target).size(), 4u);
    // Fatal on failure, because the next line reads element 0.
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_NE(responder.Texts()[0], "La traduction de la base de données est terminé!");
}

TEST_F(KeywordTranslation, ClearedProposalAnsweredNoWritesTheFrenchWord)
{
    Seed({{1, "BLEU", 0, 1}, {2, "VERT", 0, 1}}, {"bleu", "blue", "vert", "green"});
    plat::ui::ScriptedResponder responder({Answer::No});
    auto dialog = Open();
    ASSERT_EQ(dialog->english, "blue");
    // Blanks alone count as a cleared translation, so the prompt appears and quotes the proposal,
    // blue, that was removed.
    dialog->SetDlgItemText(CDlgTraduction::IDC_ENGLISH, "  ");
    dialog->ClickButton(CDlgTraduction::IDC_PROCESS);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0],
              "Vous avez effacé la traduction pour BLEU. \nVoulez-vous conservé blue sinon "
              "elle sera remplacé par BLEU?");
    EXPECT_EQ(Keywords(target), (std::vector<KeywordRow>{{1, "BLEU", 1, 1}}));
    // Answering No also replaces the dictionary entry: bleu gave blue before and now gives BLEU.
    EXPECT_EQ(Translation("bleu"), "BLEU");
    EXPECT_EQ(dialog->french, "VERT");
}

TEST_F(KeywordTranslation, StatesDecideWhatIsWrittenAndWhereTheRunStops)
{
    // Key order: ALPHA, BETA (context), GAMMA (irreducible), ZETA (no translation).
    Seed({{1, "ALPHA", 0, 1}, {1, "BETA", 3, 2}, {2, "GAMMA", 2, 1}, {2, "ZETA", 0, 2}}, {"alpha", "a"});
    // The single No is meant for ZETA. The check on the first recorded text proves that no earlier
    // step showed a message.
    plat::ui::ScriptedResponder responder({Answer::No});
    auto dialog = Open();
    dialog->ClickButton(CDlgTraduction::IDC_PROCESS);
    // The context word ends the run without being shown.
    EXPECT_EQ(dialog->french, "ALPHA");
    // Position has moved on to BETA, index 1, while the fields still show ALPHA; Skip then passes
    // over BETA to GAMMA.
    EXPECT_EQ(dialog->Position(), 1);
    dialog->ClickButton(CDlgTraduction::IDC_SKIP);
    EXPECT_EQ(dialog->french, "GAMMA");
    // GAMMA has no dictionary entry; its irreducible state makes the word its own proposal.
    EXPECT_EQ(dialog->english, "GAMMA");
    EXPECT_EQ(dialog->wordState, CDlgTraduction::Irreducible);
    // Accepted unchanged: the French word is the English keyword.
    dialog->ClickButton(CDlgTraduction::IDC_PROCESS);
    EXPECT_EQ(dialog->french, "ZETA");
    EXPECT_EQ(dialog->english, "");
    // No translation typed, and "No": nothing is written for the word.
    dialog->ClickButton(CDlgTraduction::IDC_PROCESS);
    EXPECT_TRUE(dialog->Finished());
    // GAMMA keeps state 2 in the target instead of becoming 1. BETA, skipped, and ZETA, refused,
    // leave no row.
    EXPECT_EQ(Keywords(target), (std::vector<KeywordRow>{{1, "a", 1, 1}, {2, "GAMMA", 2, 1}}));
    EXPECT_EQ(responder.Texts().front(),
              "Vous n'avez pas fourni de traduction pour ZETA. \nVoulez-vous Ajouter ZETA "
              "au dictionnaire?\nSi vous choisissez non, le mot ne sera pas ajouté à la "
              "table de traduction.");
    EXPECT_EQ(Translation("zeta"), "");
}

} // namespace
