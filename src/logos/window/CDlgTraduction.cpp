/*
 * Walks the French keywords in sorted order, pairs each with an English word and writes the result
 * into a second database. The source keyword recordset and current_ form one shared position and
 * must move together, because refilling the lists requeries that recordset and then returns to row
 * current_. The walk stops by displaying a word and returning to the event loop; OnProcess later
 * acts on the typed text and lets ProcessNext carry on to the next stop. WriteKeyword and OnSkip
 * leave the position on a word's last row, so a single step forward reaches the next word. When
 * the walk runs past the last row, Finish copies the logo rows. CloseAll empties the pointers that
 * the handlers test before doing anything.
 */
#include "logos/window/CDlgTraduction.h"

#include "logos/CRSDict.h"
#include "logos/CRSKeyWord.h"
#include "logos/CRSLogoDef.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

const char* const NoTranslationQuestion =
    "Vous n'avez pas fourni de traduction pour %s. \nVoulez-vous Ajouter %s au dictionnaire?\nSi vous "
    "choisissez non, le mot ne sera pas ajouté à la table de traduction.";
const char* const ReplaceTranslationQuestion =
    "Le dictionnaire traduit %s par %s. \nVoulez-vous remplacer cette traduction par %s?";
const char* const IrreducibleQuestion =
    "%s est un mot irréductible! \nVoulez-vous vraiment le changer pour %s?";
const char* const ClearedQuestion =
    "Vous avez effacé la traduction pour %s. \nVoulez-vous conservé %s sinon elle "
    "sera remplacé par %s?";
const char* const Completed = "La traduction de la base de données est terminé!";
// Must stay equal to the schema name spelled out in the INSERT statement of Finish.
const char* const TargetSchema = "target";

// The message with each %s replaced by the next text, the texts taken as they are.
std::string Format(const char* message, std::initializer_list<std::string> texts)
{
    // Inserted texts are not scanned again, so a word that itself contains %s comes out intact.
    // When the texts run out, a remaining %s is kept: "%s par %s" with only "chat" gives "chat par
    // %s".
    std::string result;
    auto next = texts.begin();
    for (const char* c = message; *c; ++c) {
        if (c[0] == '%' && c[1] == 's' && next != texts.end()) {
            result += *next++;
            ++c;
        } else {
            result += *c;
        }
    }
    return result;
}

bool SameWord(const std::string& a, const std::string& b)
{
    // The comparison goes through QString so that accented letters fold too: "été" equals "ÉTÉ",
    // but "ete" does not, since accents still count.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

void ShowDatabaseError(const plat::Exception& error)
{
    plat::ui::ShowMessage(error.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
}

RecordsetFilter LogoFilter(int32_t noLogo)
{
    // The number is bound to the placeholder, widened to 64 bits, and is not written into the
    // condition's text.
    return {"NoLogo = ?", {std::int64_t{noLogo}}};
}

} // namespace

CDlgTraduction::CDlgTraduction() : Dialog(IDD, "Traduction : Français --> Anglais", 330, 250) {}

CDlgTraduction::~CDlgTraduction()
{
    CloseAll();
}

void CDlgTraduction::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* words = new QHBoxLayout;
    const auto side = [this, words](const char* title, int edit, int list) {
        QGroupBox* group = MakeGroup(title);
        auto* inside = new QVBoxLayout(group);
        inside->addWidget(MakeEdit(edit, 255));
        auto* listBox = new plat::ui::ListBox;
        AddControl(list, listBox);
        inside->addWidget(listBox);
        words->addWidget(group);
    };
    side("Français", IDC_FRENCH, IDC_FRENCH_LIST);
    side("Anglais", IDC_ENGLISH, IDC_ENGLISH_LIST);
    column->addLayout(words);

    auto* logo = new QGridLayout;
    logo->addWidget(MakeLabel("Filename :"), 0, 0);
    logo->addWidget(MakeLabel("", IDC_FILE), 0, 1);
    logo->addWidget(MakeLabel("Pos :"), 1, 0);
    logo->addWidget(MakeLabel("", IDC_POS), 1, 1);
    column->addLayout(logo);

    auto* options = new QHBoxLayout;
    QGroupBox* wordGroup = MakeGroup("Option du mot : ");
    auto* wordOptions = new QVBoxLayout(wordGroup);
    wordOptions->addWidget(MakeRadio(IDC_NOT_TRANSLATED, "Non traduit", true));
    wordOptions->addWidget(MakeRadio(IDC_TRANSLATED, "Mot déja traduit"));
    wordOptions->addWidget(MakeRadio(IDC_IRREDUCIBLE, "Irreductible"));
    wordOptions->addWidget(MakeRadio(IDC_CONTEXT, "Contexte"));
    wordOptions->addWidget(MakeRadio(IDC_FOR_GOOD, "Mot Traduit a vie"));
    options->addWidget(wordGroup);
    QGroupBox* displayGroup = MakeGroup("Option d'affichage :");
    auto* displayOptions = new QVBoxLayout(displayGroup);
    displayOptions->addWidget(MakeRadio(IDC_ALL_WORDS, "Tous les mots", true));
    displayOptions->addWidget(MakeRadio(IDC_UNTRANSLATED_WORDS, "Non Traduit"));
    displayOptions->addWidget(MakeCheck(IDC_SHOW_IRREDUCIBLE, "Afficher les Irréductible"));
    displayOptions->addWidget(MakeCheck(IDC_STOP_ON_CONTEXT, "Arreter sur les mots qui ont un contexte."));
    options->addWidget(displayGroup);
    column->addLayout(options);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDC_PROCESS, "Traiter", true));
    buttons->addWidget(MakeButton(IDC_SKIP, "Skip"));
    buttons->addWidget(MakeButton(IDOK, "Quitter"));
    column->addLayout(buttons);
    OnCommand(IDC_PROCESS, [this] { OnProcess(); });
    OnCommand(IDC_SKIP, [this] { OnSkip(); });
    // These two states can be displayed from a stored keyword but not picked by hand. The context
    // check box likewise only shows the value of stopOnContext.
    EnableItem(IDC_CONTEXT, false);
    EnableItem(IDC_FOR_GOOD, false);
    EnableItem(IDC_STOP_ON_CONTEXT, false);
}

void CDlgTraduction::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_FRENCH, french, 255);
    dx.Text(IDC_ENGLISH, english, 255);
    // The order of the buttons must follow the State enum: wordState is loaded from the stored
    // state and used as the index of the button, so 2 selects IDC_IRREDUCIBLE.
    dx.Radio({IDC_NOT_TRANSLATED, IDC_TRANSLATED, IDC_IRREDUCIBLE, IDC_CONTEXT, IDC_FOR_GOOD}, wordState);
    // Index 1, the second button, is what ProcessNext tests to stop only on untranslated words.
    dx.Radio({IDC_ALL_WORDS, IDC_UNTRANSLATED_WORDS}, displayOption);
    dx.Check(IDC_SHOW_IRREDUCIBLE, showIrreducible);
    dx.Check(IDC_STOP_ON_CONTEXT, stopOnContext);
    // The file name and position are labels, so they are filled when loading and not read back
    // when saving.
    if (!dx.Saving()) {
        SetDlgItemText(IDC_FILE, fileName);
        SetDlgItemText(IDC_POS, position);
    }
}

void CDlgTraduction::Refresh()
{
    UpdateData(false);
}

bool CDlgTraduction::OnInitDialog()
{
    // If opening fails, the error is shown and everything is closed, yet the dialog stays up. The
    // recordset pointers are then null, which makes OnProcess and OnSkip return at once.
    if (!Dialog::OnInitDialog())
        return false;
    plat::ui::WaitCursor wait;
    finished_ = false;
    current_ = 0;
    try {
        dictionary_ = std::make_unique<CRSDict>(dictionaryPath);
        sourceLogos_ = std::make_unique<CRSLogoDef>(sourceFolder);
        sourceKeys_ = std::make_unique<CRSKeyWord>(sourceFolder);
        targetLogos_ = std::make_unique<CRSLogoDef>(targetFolder);
        targetKeys_ = std::make_unique<CRSKeyWord>(targetFolder);
        sourceLogos_->SetSort("NoLogo");
        targetLogos_->SetSort("NoLogo");
        // Sorting by Key puts the rows of one word next to each other. WriteKeyword and OnSkip
        // rely on it, as they stop at the first row that holds another word.
        sourceKeys_->SetSort("Key");
        targetKeys_->SetSort("Key");
        dictionary_->Open();
        sourceLogos_->Open();
        sourceKeys_->Open();
        targetLogos_->Open();
        targetKeys_->Open();
        // Each run writes the English keywords anew.
        if (targetKeys_->GetDatabase())
            targetKeys_->DeleteAllKeywords();
    } catch (const plat::Exception& error) {
        ShowDatabaseError(error);
        CloseAll();
        return true;
    }
    // Comes before the dictionary lookup because it sets french from the current row and clears
    // english; a proposal stored earlier would be lost.
    ShowCurrentWord();
    std::string translation;
    dictionary_->Translate(french, translation, CRSDict::French, CRSDict::English);
    english = translation;
    Refresh();
    return true;
}

int CDlgTraduction::StoredState() const
{
    // A row whose option is null counts as not translated.
    return sourceKeys_->m_Options.value_or(NotTranslated);
}

void CDlgTraduction::ShowCurrentWord()
{
    // Fills the fields and both lists from the current source row. On return english is empty, so
    // a caller with a proposal assigns it afterwards and refreshes again.
    if (!sourceKeys_ || !sourceLogos_ || sourceKeys_->IsEOF() || sourceLogos_->IsEOF())
        return;
    // The number and the word are copied because the requeries below move the recordset off this
    // row.
    const int32_t noLogo = sourceKeys_->m_NoLogo;
    const std::string word = sourceKeys_->m_Key;
    try {
        // The logo recordset is filtered down to one logo and stays that way, so it is queried
        // again only when the keyword belongs to a different one.
        if (noLogo != sourceLogos_->m_NoLogo) {
            sourceLogos_->SetFilter(LogoFilter(noLogo));
            sourceLogos_->Requery();
            if (sourceLogos_->IsEOF())
                return;
        }
    } catch (const plat::Exception& error) {
        ShowDatabaseError(error);
        return;
    }
    position = std::to_string(sourceLogos_->m_Pos);
    fileName = sourceLogos_->m_FileName;
    wordState = StoredState();

    auto* frenchList = Item<plat::ui::ListBox>(IDC_FRENCH_LIST);
    auto* englishList = Item<plat::ui::ListBox>(IDC_ENGLISH_LIST);
    frenchList->ResetContent();
    try {
        // The source keyword recordset is borrowed to list the logo's other French words. Its
        // filter must be removed and its place restored before the walk can go on.
        sourceKeys_->SetFilter(LogoFilter(noLogo));
        sourceKeys_->Requery();
        for (; !sourceKeys_->IsEOF(); sourceKeys_->MoveNext())
            if (!SameWord(sourceKeys_->m_Key, word))
                frenchList->AddString(sourceKeys_->m_Key);
        targetKeys_->SetFilter(LogoFilter(noLogo));
        targetKeys_->Requery();
        englishList->ResetContent();
        // english still holds the text from before this call, and that word is left out of the
        // list; this is why it is cleared only after the loop.
        for (; !targetKeys_->IsEOF(); targetKeys_->MoveNext())
            if (!SameWord(targetKeys_->m_Key, english))
                englishList->AddString(targetKeys_->m_Key);
        sourceKeys_->ClearFilter();
        sourceKeys_->Requery();
        // The requery loses the place in the walk, and current_ is the only record of it. A move
        // of the recordset without the matching change to current_ would bring back another word
        // here.
        sourceKeys_->SetAbsolutePosition(current_);
    } catch (const plat::Exception& error) {
        ShowDatabaseError(error);
    }
    french = word;
    english.clear();
    Refresh();
}

int CDlgTraduction::WriteKeyword(const std::string& translation, int state)
{
    // Expects to start on the first row of the word, since rows before the current one are not
    // visited.
    if (sourceKeys_->IsEOF())
        return -1;
    const std::string word = sourceKeys_->m_Key;
    try {
        while (!sourceKeys_->IsEOF()) {
            // The first row of another word ends the group, and the walk steps back onto the last
            // row written. With a word on rows 4 to 6, current_ reaches 7 and returns to 6.
            if (!SameWord(sourceKeys_->m_Key, word)) {
                sourceKeys_->MovePrev();
                --current_;
                return 1;
            }
            sourceKeys_->Edit();
            // The state is also saved on the French row, where StoredState reads it in a later
            // run.
            sourceKeys_->m_Options = state;
            sourceKeys_->Update();
            const int32_t noLogo = sourceKeys_->m_NoLogo;
            const int32_t index = sourceKeys_->m_IndKey;
            targetKeys_->AddNew();
            // The English row takes the logo number and key index of its French row, so each logo
            // gets its keyword under the same index.
            targetKeys_->m_NoLogo = noLogo;
            targetKeys_->m_IndKey = index;
            targetKeys_->m_Key = translation;
            targetKeys_->m_Options = state;
            targetKeys_->Update();
            sourceKeys_->MoveNext();
            ++current_;
        }
    } catch (const plat::Exception& error) {
        ShowDatabaseError(error);
        return 0;
    }
    return -1;
}

int CDlgTraduction::ProcessWord(bool stop)
{
    // With stop true the word is only displayed for the user; with stop false the text in the
    // English field is acted on. Since the fields are read from the controls here, a caller that
    // changes english must call Refresh first.
    UpdateData(true);
    const std::string word = sourceKeys_->m_Key;
    switch (StoredState()) {
    case Irreducible: {
        if (stop) {
            ShowCurrentWord();
            english = word;
            Refresh();
            return 1;
        }
        english = TrimmedWord(english);
        // An empty field means that the irreducible word stands for itself in English, so no
        // question is asked.
        if (english.empty())
            english = word;
        if (english != word) {
            const plat::ui::Answer answer =
                plat::ui::ShowMessage(Format(IrreducibleQuestion, {word, english}),
                                      plat::ui::Buttons::YesNoCancel, plat::ui::Icon::Question);
            if (answer == plat::ui::Answer::Cancel)
                return 1;
            // Refusing the change still writes the keyword, with the French word unchanged.
            if (answer == plat::ui::Answer::No)
                english = word;
        }
        WriteKeyword(english, Irreducible);
        return 0;
    }
    case Context:
        // Any result other than 0 stops both OnProcess and ProcessNext, so a context word is
        // neither displayed nor written here.
        return -1;
    case TranslatedForGood:
        // Such a word keeps its state and its English keyword is not written again: it is only
        // shown when the run stops on it.
        if (stop) {
            ShowCurrentWord();
            return 1;
        }
        return 0;
    default:
        break;
    }

    // Not translated or translated: the dictionary proposes.
    std::string translation;
    // The result is negative on an error, 0 when the dictionary has no entry, and positive when
    // translation holds one.
    const int found = dictionary_->Translate(word, translation, CRSDict::French, CRSDict::English);
    if (stop) {
        ShowCurrentWord();
        // Set after ShowCurrentWord, which clears english. Nothing is written until "Traiter"
        // comes back with stop false and the text as the user left it.
        english = translation;
        Refresh();
        return 1;
    }
    if (found < 0)
        return 1; // the dictionary's error is on the screen: nothing is written without it
    const std::string typed = TrimmedWord(english);
    if (found == 0) {
        if (!typed.empty()) {
            // The text returned by SetTranslation, not the typed one, is what goes into the
            // keywords below.
            translation = dictionary_->SetTranslation(word, typed, CRSDict::French, CRSDict::English);
        } else {
            const plat::ui::Answer answer =
                plat::ui::ShowMessage(Format(NoTranslationQuestion, {word, word}),
                                      plat::ui::Buttons::YesNoCancel, plat::ui::Icon::Question);
            if (answer == plat::ui::Answer::Cancel) {
                ShowCurrentWord();
                return 1;
            }
            if (answer == plat::ui::Answer::Yes) {
                translation = dictionary_->SetTranslation(word, word, CRSDict::French, CRSDict::English);
            } else {
                // A refused word is passed over without writing. The step back at the end leaves
                // the walk on the last row passed, so the caller's next step lands on a new word.
                while (!sourceKeys_->IsEOF() && sourceKeys_->m_Key == word) {
                    sourceKeys_->MoveNext();
                    ++current_;
                }
                sourceKeys_->MovePrev();
                --current_;
                translation.clear();
            }
        }
        english.clear();
        Refresh();
    } else if (!typed.empty() && !SameWord(typed, translation)) {
        // A typed word that differs from the dictionary only in case raises no question, and the
        // dictionary's form is written. Answering no also keeps the dictionary's translation for
        // the keywords.
        if (plat::ui::ShowMessage(Format(ReplaceTranslationQuestion, {word, translation, typed}),
                                  plat::ui::Buttons::YesNo,
                                  plat::ui::Icon::Question) == plat::ui::Answer::Yes)
            translation = dictionary_->SetTranslation(word, typed, CRSDict::French, CRSDict::English);
    }
    // Translation is empty here after the user declined to add the word, and then no English row
    // is created.
    if (!translation.empty())
        WriteKeyword(translation, Translated);
    return 0;
}

void CDlgTraduction::ProcessNext()
{
    // Picks up the display options as they stand now, so a change made while a word was shown
    // applies to the rest of the walk.
    UpdateData(true);
    if (!sourceKeys_ || !sourceLogos_ || sourceLogos_->IsEOF())
        return;
    // The last word confirmed by the user ends the run as one reached by the walk does.
    if (!sourceKeys_->IsEOF()) {
        // Leaves the word just handled, which relies on the position being on its last row.
        sourceKeys_->MoveNext();
        ++current_;
        int result = 0;
        while (!sourceKeys_->IsEOF() && !sourceLogos_->IsEOF() && result == 0) {
            // The cleared text must reach the control, because ProcessWord reads the control again
            // and would otherwise take the previous word's English for this one.
            english.clear();
            Refresh();
            const bool untranslatedOnly = displayOption == 1;
            switch (StoredState()) {
            case Translated:
                // When every word is wanted the run stops here; otherwise the dictionary's
                // translation is written without waiting, and the user is asked only if the entry
                // is missing.
                result = ProcessWord(!untranslatedOnly);
                break;
            case Irreducible:
                // With the box checked the run stops on the word. Unchecked, the word is written
                // as itself when only untranslated words are wanted, and is passed over without an
                // English row when all words are.
                if (untranslatedOnly || showIrreducible)
                    result = ProcessWord(showIrreducible != 0);
                break;
            case Context:
                result = ProcessWord(stopOnContext != 0);
                break;
            case TranslatedForGood:
                if (untranslatedOnly)
                    result = ProcessWord(false);
                break;
            default:
                result = ProcessWord(true);
                break;
            }
            // WriteKeyword may already have run past the last row, in which case there is nothing
            // left to step over. A word passed over without ProcessWord advances one row at a
            // time.
            if (result == 0 && !sourceKeys_->IsEOF()) {
                sourceKeys_->MoveNext();
                ++current_;
            }
        }
    }
    if (sourceKeys_->IsEOF())
        Finish();
}

void CDlgTraduction::Finish()
{
    if (finished_)
        return;
    // Set before the copy, so a failed copy is not tried again until the dialog is initialised
    // anew.
    finished_ = true;
    plat::db::Database* source = sourceLogos_->GetDatabase();
    if (!source)
        return;
    try {
        // The target database travels as a bound path, never inside the statement's text.
        source->Attach(LogoDatabasePath(targetFolder), TargetSchema);
        // The inner handler detaches the target before passing the error on, so the source
        // connection does not keep it attached; the outer one displays the error.
        try {
            source->Execute("INSERT INTO target.LogoDef (NoLogo, FileName, Pos, NoCateg) "
                            "SELECT NoLogo, FileName, Pos, NoCateg FROM main.LogoDef");
        } catch (const plat::Exception&) {
            source->Detach(TargetSchema);
            throw;
        }
        source->Detach(TargetSchema);
    } catch (const plat::Exception& error) {
        ShowDatabaseError(error);
        return;
    }
    plat::ui::ShowMessage(Completed);
}

void CDlgTraduction::OnProcess()
{
    if (!sourceKeys_)
        return;
    // The member still holds the last proposal until UpdateData overwrites it, which is how a
    // field emptied by the user is told from one that had no proposal.
    const std::string kept = english;
    UpdateData(true);
    english = TrimmedWord(english);
    if (english.empty() && !kept.empty()) {
        const plat::ui::Answer answer =
            plat::ui::ShowMessage(Format(ClearedQuestion, {french, kept, french}),
                                  plat::ui::Buttons::YesNoCancel, plat::ui::Icon::Question);
        if (answer == plat::ui::Answer::Cancel)
            return;
        // Yes restores the proposal. No takes the French word as its own translation and records
        // that in the dictionary, so ProcessWord finds the two in agreement.
        if (answer == plat::ui::Answer::Yes) {
            english = kept;
        } else {
            english = french;
            dictionary_->SetTranslation(french, french, CRSDict::French, CRSDict::English);
        }
    }
    // Puts the trimmed or restored text back in the control, where ProcessWord reads it.
    Refresh();
    plat::ui::WaitCursor wait;
    if (!sourceKeys_->IsEOF() && ProcessWord(false) == 0)
        ProcessNext();
}

void CDlgTraduction::OnSkip()
{
    if (!sourceKeys_ || sourceKeys_->IsEOF())
        return;
    const std::string word = sourceKeys_->m_Key;
    // Passes every row of the word, whatever its case, without writing or changing its state. The
    // step back afterwards compensates for the step with which ProcessNext begins; after the last
    // word, that step leads to Finish.
    while (!sourceKeys_->IsEOF() && SameWord(sourceKeys_->m_Key, word)) {
        sourceKeys_->MoveNext();
        ++current_;
    }
    sourceKeys_->MovePrev();
    --current_;
    ProcessNext();
}

void CDlgTraduction::CloseAll()
{
    // Runs on "Quitter", on cancel, after a failed opening and again from the destructor. The
    // pointers are null after the first call, so a later one finds nothing to close.
    if (dictionary_)
        dictionary_->Close();
    const auto close = [](LogoRecordset* recordset) {
        if (recordset && recordset->IsOpen())
            recordset->Close();
    };
    close(sourceLogos_.get());
    close(sourceKeys_.get());
    close(targetLogos_.get());
    close(targetKeys_.get());
    dictionary_.reset();
    sourceLogos_.reset();
    sourceKeys_.reset();
    targetLogos_.reset();
    targetKeys_.reset();
}

bool CDlgTraduction::OnOK()
{
    CloseAll();
    EndDialog(IDOK);
    return true;
}

void CDlgTraduction::OnCancel()
{
    CloseAll();
    Dialog::OnCancel();
}
