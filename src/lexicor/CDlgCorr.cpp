/*
 * Runs the spelling dialog: a worker thread checks the text, then the errors are marked and
 * stepped through one by one. StartCheck launches the check, and Post brings its end back to the
 * window's thread, where OnCheckDone leads to HighlightErrors and ShowCurrentError. A second
 * worker looks up suggestions. Both share the store, which one holds at a time from TryBeginWork
 * until the done handler calls EndWork. Commands change the store's working text, then either
 * adjust the error list or start a new check. Error spans count characters, while the text control
 * counts UTF-16 units.
 */
#include "lexicor/CDlgCorr.h"

#include "lexicor/CDlgProgressBar.h"
#include "lexicor/CGestDict.h"
#include "lexicor/LanguageList.h"
#include "lexicor/LexicorStrings.h"
#include "lexicor/WordLetters.h"

#include "platform/text/Text.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <chrono>

namespace {

// Position in the text control (UTF-16 units) of character `index` of `text`.
int ControlPosition(const std::u32string& text, int index)
{
    // Characters above U+FFFF take two units in the control, so one is added for each of them
    // before `index`. With such a character first, index 2 gives position 3.
    int position = index;
    for (int i = 0; i < index && i < static_cast<int>(text.size()); ++i)
        if (text[i] > 0xFFFF)
            ++position;
    return position;
}

// Takes the store for the calling worker, asking again every 100 ms while another holds it;
// gives up (false) when a stop is asked meanwhile, so that no worker waits for ever on a
// dialog that is going.
bool WaitForStore(CGestDict& store)
{
    // The result travels through Post to the done handler, which must call EndWork after true and
    // must not after false.
    while (!store.TryBeginWork()) {
        if (store.IsCancelled())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool EqualIgnoringCase(const std::u32string& a, const std::u32string& b)
{
    // Compared as QStrings, so accented letters match their capitals too.
    return QString::fromUcs4(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUcs4(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) ==
           0;
}

// Hands focus loss of the text and clicks on the word shown to the dialog.
class EventRelay : public QObject {
public:
    EventRelay(std::function<void()> focusLost, std::function<void()> clicked)
        : focusLost_(std::move(focusLost)), clicked_(std::move(clicked))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Controls are recognised by their object name, expected to be the control's id in
        // decimal.
        if (event->type() == QEvent::FocusOut && watched->objectName() == QString::number(CDlgCorr::IDC_TEXT))
            focusLost_();
        else if (event->type() == QEvent::MouseButtonPress &&
                 watched->objectName() == QString::number(CDlgCorr::IDC_NOT_FOUND))
            clicked_();
        // The event is only observed: false lets the control handle it as usual.
        return false;
    }

private:
    std::function<void()> focusLost_;
    std::function<void()> clicked_;
};

} // namespace

namespace {

// The language of the last check, for the next dialog of the run; the program's own language
// (French) at first.
int lastLanguage = CGestDict::French;

} // namespace

int CDlgCorr::LastLanguage()
{
    return lastLanguage;
}

void CDlgCorr::SetLastLanguage(int language)
{
    lastLanguage = language;
}

CDlgCorr::CDlgCorr(const std::string& folder, QWidget* parent)
    : ShadedDialog(IDD, "Orthographe", 273, 226, 10, 3, parent), store_(std::make_unique<CGestDict>(folder)),
      timer_(std::make_unique<plat::ui::Timer>(1, 100, [this](int) { OnTimer(); }))
{
}

CDlgCorr::~CDlgCorr()
{
    // No worker may outlive the store it uses.
    store_->SetCancel(1);
    // Destroying a std::thread that is still joinable ends the program, so both are joined. The
    // cancel flag set before lets a worker still waiting for the store give up.
    if (checkThread_.joinable())
        checkThread_.join();
    if (suggestionThread_.joinable())
        suggestionThread_.join();
    timer_->Stop();
}

void CDlgCorr::BuildControls()
{
    QBoxLayout* main = MakeMainLayout();
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(MakeLabel("Absent du dictionnaire :"));
    QLabel* word = MakeLabel("", IDC_NOT_FOUND);
    word->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    word->setStyleSheet("QLabel { color: rgb(255,0,0); background: white; }");
    left->addWidget(word);
    left->addWidget(MakeLabel("Remplacer par :"));
    left->addWidget(MakeEdit(IDC_REPLACE_BY));
    auto* buttons = new QGridLayout;
    buttons->addWidget(MakeButton(IDC_IGNORE, "Ignorer"), 0, 0);
    buttons->addWidget(MakeButton(IDC_REPLACE, "Remplacer"), 0, 1);
    buttons->addWidget(MakeButton(IDC_ADD, "Ajouter"), 1, 0);
    buttons->addWidget(MakeButton(IDC_REPLACE_ALL, "Remplacer tout"), 1, 1);
    QPushButton* edit = MakeButton(IDC_EDIT, "Modifier");
    edit->setCheckable(true);
    buttons->addWidget(edit, 2, 0);
    QPushButton* cancelEdit = MakeButton(IDC_CANCEL_EDIT, "Annuler");
    cancelEdit->hide();
    buttons->addWidget(cancelEdit, 2, 1);
    left->addLayout(buttons);
    top->addLayout(left);
    QGroupBox* suggestionGroup = MakeGroup("Suggestions :");
    auto* suggestionLayout = new QVBoxLayout(suggestionGroup);
    auto* list = new QListWidget;
    // The list shows suggestions in alphabetical order, not in the order the store returned them.
    list->setSortingEnabled(true);
    AddControl(IDC_SUGGESTIONS, list);
    suggestionLayout->addWidget(list);
    suggestionLayout->addWidget(MakeCheck(IDC_SUGGESTIONS_BOX, "Suggestions"));
    top->addWidget(suggestionGroup);
    main->addLayout(top);
    QGroupBox* textGroup = MakeGroup("Texte :");
    auto* textLayout = new QVBoxLayout(textGroup);
    auto* text = new QTextEdit;
    // The text can be typed in only in edit mode; OnEdit and OnCancelEdit switch this.
    text->setReadOnly(true);
    text->setAcceptRichText(false);
    AddControl(IDC_TEXT, text);
    textLayout->addWidget(text);
    main->addWidget(textGroup);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeLabel("Langue du dictionnaire :"));
    QComboBox* languages = MakeCombo(IDC_LANGUAGE, true);
    FillLanguageList(*languages);
    bottom->addWidget(languages);
    bottom->addWidget(MakeButton(IDCANCEL, "Fermer"));
    main->addLayout(bottom);
    // Buttons never take Enter for themselves: Enter is the dialog's OK command.
    for (QPushButton* button : Window()->findChildren<QPushButton*>())
        button->setAutoDefault(false);

    SetToolTip(IDC_IGNORE, "Ignorer l'erreur et passer à la suivante.");
    SetToolTip(IDC_REPLACE, "Remplacer le mot de « Absent du dictionnaire » par celui de « Remplacer par ».");
    SetToolTip(IDC_ADD, "Ajouter le mot de « Absent du dictionnaire » au dictionnaire.\nATTENTION : "
                        "assurez-vous que le mot est bien orthographié !");
    SetToolTip(IDC_REPLACE_ALL, "Remplacer chaque occurrence du mot de « Absent du dictionnaire »,\npar "
                                "celui de « Remplacer par ».");
    SetToolTip(IDC_EDIT, "Modifier / vérifier le texte.");

    OnCommand(IDC_IGNORE, [this] { OnIgnore(); });
    OnCommand(IDC_REPLACE, [this] { OnReplace(); });
    OnCommand(IDC_REPLACE_ALL, [this] { OnReplaceAll(); });
    OnCommand(IDC_ADD, [this] { OnAdd(); });
    OnCommand(IDC_EDIT, [this] { OnEdit(); });
    OnCommand(IDC_CANCEL_EDIT, [this] { OnCancelEdit(); });
    OnCommand(IDC_SUGGESTIONS_BOX, [this] { OnSuggestionsBox(); });
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { OnSuggestionSelect(); });
    // `activated` comes from the user's choice alone. A change made by code does not raise it,
    // which is why SelectLanguage calls OnLanguageChange itself.
    QObject::connect(languages, qOverload<int>(&QComboBox::activated), languages,
                     [this](int) { OnLanguageChange(); });
    textWatcher_ = std::make_unique<EventRelay>(
        [this] {
            // Leaving the text puts the selection back on the current error. In edit mode this
            // would disturb the user's typing, and during work the error list may be changing.
            if (!editMode_ && !IsWorking())
                ShowCurrentError();
        },
        [this] { OnNotFoundClick(); });
    text->installEventFilter(textWatcher_.get());
    word->installEventFilter(textWatcher_.get());
}

void CDlgCorr::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_REPLACE_BY, replaceBy);
}

bool CDlgCorr::OnInitDialog()
{
    if (!ShadedDialog::OnInitDialog())
        return false;
    // The dialog opens on the language of the last check.
    if (auto* languages = Item<QComboBox>(IDC_LANGUAGE))
        ShowLanguage(*languages, LastLanguage());
    // The language must be set before the check starts. The text to check must already be in the
    // store's workingText when the dialog opens.
    store_->SetLanguage(LastLanguage());
    StartCheck();
    return true;
}

void CDlgCorr::Post(void (CDlgCorr::*handler)(bool), bool tookStore)
{
    // The queued call runs `handler` later in the window's thread, so that the worker itself
    // touches no control. With the window as context, Qt drops the call if the window is destroyed
    // first.
    QMetaObject::invokeMethod(
        Window(), [this, handler, tookStore] { (this->*handler)(tookStore); }, Qt::QueuedConnection);
}

void CDlgCorr::EnableActionButtons(bool enabled)
{
    for (int id : {IDC_SUGGESTIONS_BOX, IDC_REPLACE, IDC_REPLACE_ALL, IDC_ADD, IDC_IGNORE})
        EnableItem(id, enabled);
}

// Starts a check of the whole working text. The commands that use the error list stay disabled
// until OnCheckDone, because the worker refills that list.
void CDlgCorr::StartCheck()
{
    EnableItem(IDC_EDIT, false);
    EnableActionButtons(false);
    // The progress window is made at the first check and reused by later ones.
    if (!progress_) {
        progress_ = std::make_unique<CDlgProgressBar>(Window());
        progress_->CreateWindow();
    }
    // -1 means no current error; HighlightErrors moves it to the first one when the check has
    // found any.
    currentError_ = -1;
    progress_->Show(true);
    // The range is the number of characters, not of UTF-8 bytes.
    progress_->Reset(static_cast<int>(ToChars(store_->workingText).size()));
    // Assigning to a thread that is still joinable would end the program, so the previous one is
    // joined first.
    if (checkThread_.joinable())
        checkThread_.join();
    checkRunning_ = true;
    // Cleared before the worker starts, so that a Cancel pressed meanwhile is not lost.
    store_->ClearProgress();
    store_->SetCancel(0);
    checkThread_ = std::thread([this] {
        // The store stays taken when the worker ends; OnCheckDone releases it in the window's
        // thread.
        const bool took = WaitForStore(*store_);
        if (took)
            store_->FindErrors();
        Post(&CDlgCorr::OnCheckDone, took);
    });
    timer_->Start();
}

void CDlgCorr::OnTimer()
{
    if (!progress_)
        return;
    // Carries the user's cancel to the worker and the worker's progress to the window. The flag is
    // overwritten at each tick, so a stop must also be recorded in the progress window to last.
    store_->SetCancel(progress_->IsCancelled() ? 1 : 0);
    if (checkRunning_)
        progress_->SetPos(store_->GetProgress());
}

void CDlgCorr::OnCheckDone(bool tookStore)
{
    if (tookStore)
        store_->EndWork();
    else
        store_->errors.clear(); // stopped before it began: no list for this text
    // The worker posts as its last act, so this join returns almost at once.
    if (checkThread_.joinable())
        checkThread_.join();
    checkRunning_ = false;
    timer_->Stop();
    // The language changed during the check, so its result is not shown and a new check starts
    // with the progress window still open.
    if (recheckPending_) {
        recheckPending_ = false;
        StartCheck();
        return;
    }
    progress_->Show(false);
    EnableItem(IDC_EDIT, true);
    // In edit mode the commands on errors stay off even though the check is over.
    EnableActionButtons(!editMode_);
    HighlightErrors();
}

// Rebuilds the control from the working text, so anything typed there and not taken over is
// replaced. All of the text is first set to plain black, then the errors are marked in bold red.
void CDlgCorr::HighlightErrors()
{
    auto* text = Item<QTextEdit>(IDC_TEXT);
    if (!text)
        return;
    const std::u32string chars = ToChars(store_->workingText);
    // Painting is held back until all the marks are set, so that no half-marked text appears.
    text->setUpdatesEnabled(false);
    text->setPlainText(QString::fromStdString(store_->workingText));
    QTextCursor cursor(text->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    plain.setFontWeight(QFont::Normal);
    cursor.setCharFormat(plain);
    if (!store_->errors.empty()) {
        if (currentError_ == -1)
            currentError_ = 0;
        QTextCharFormat marked;
        marked.setForeground(QColor(255, 0, 0));
        marked.setFontWeight(QFont::Bold);
        for (const CGestDict::ErrorSpan& span : store_->errors) {
            // Setting the position first and moving with KeepAnchor then selects the span, which
            // receives the format.
            cursor.setPosition(ControlPosition(chars, span.start));
            cursor.setPosition(ControlPosition(chars, span.start + span.length), QTextCursor::KeepAnchor);
            cursor.setCharFormat(marked);
        }
    } else {
        QTextCursor caret(text->document());
        caret.setPosition(0);
        text->setTextCursor(caret);
    }
    text->setUpdatesEnabled(true);
    ShowCurrentError();
}

void CDlgCorr::ShowCurrentError()
{
    // Shows the error at currentError_ in the fields and selects it in the text. An index outside
    // the list, as after the last error is removed, becomes -1 and empties the fields.
    UpdateData(true);
    replaceBy.clear();
    notFound.clear();
    if (currentError_ < 0 || currentError_ >= static_cast<int>(store_->errors.size())) {
        currentError_ = -1;
        if (auto* list = Item<QListWidget>(IDC_SUGGESTIONS))
            list->clear();
        SetDlgItemText(IDC_NOT_FOUND, notFound);
        UpdateData(false);
        return;
    }
    const std::u32string chars = ToChars(store_->workingText);
    const CGestDict::ErrorSpan span = store_->errors[currentError_];
    // A span that does not fit the working text is skipped, since substr and the cursor positions
    // below rely on it fitting.
    if (span.start < 0 || span.start + span.length > static_cast<int>(chars.size()))
        return;
    notFound = ToUtf8(chars.substr(span.start, span.length));
    if (auto* text = Item<QTextEdit>(IDC_TEXT)) {
        QTextCursor cursor(text->document());
        cursor.setPosition(ControlPosition(chars, span.start));
        cursor.setPosition(ControlPosition(chars, span.start + span.length), QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
    SetDlgItemText(IDC_NOT_FOUND, notFound);
    UpdateData(false);
    if (IsDlgButtonChecked(IDC_SUGGESTIONS_BOX))
        RequestSuggestions();
}

void CDlgCorr::RequestSuggestions()
{
    // One lookup runs at a time. If the user moves to another word meanwhile, OnSuggestionsDone
    // notices the difference and asks again.
    if (suggestionRunning_)
        return;
    UpdateData(true);
    auto* list = Item<QListWidget>(IDC_SUGGESTIONS);
    // The list already shows the suggestions for this word.
    if (suggestionWord_ == notFound && list && list->count() > 0)
        return;
    suggestionWord_ = notFound;
    // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor, made in
    // OnSuggestionsDone. The early returns above come before it.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (suggestionThread_.joinable())
        suggestionThread_.join();
    suggestionRunning_ = true;
    // The worker gets its own copy of the word. It writes suggestions_, which the window's thread
    // reads only after joining it.
    suggestionThread_ = std::thread([this, word = suggestionWord_] {
        const bool took = WaitForStore(*store_);
        if (took)
            store_->GetSuggestions(word, suggestions_);
        else
            suggestions_.clear();
        Post(&CDlgCorr::OnSuggestionsDone, took);
    });
}

void CDlgCorr::OnSuggestionsDone(bool tookStore)
{
    if (tookStore)
        store_->EndWork();
    QApplication::restoreOverrideCursor();
    if (suggestionThread_.joinable())
        suggestionThread_.join();
    suggestionRunning_ = false;
    UpdateData(true);
    // The box was cleared during the lookup: the result is dropped, but only after the store,
    // cursor and thread have been dealt with above.
    if (!IsDlgButtonChecked(IDC_SUGGESTIONS_BOX))
        return;
    auto* list = Item<QListWidget>(IDC_SUGGESTIONS);
    if (!list)
        return;
    list->clear();
    // The current word changed during the lookup, so these suggestions belong to another one and a
    // new lookup starts.
    if (suggestionWord_ != notFound) {
        RequestSuggestions();
        return;
    }
    for (const std::string& suggestion : suggestions_)
        list->addItem(QString::fromStdString(suggestion));
}

void CDlgCorr::OnIgnore()
{
    const int count = static_cast<int>(store_->errors.size());
    // Steps to the next error and wraps round: with three errors, index 2 leads to 0, and -1 also
    // leads to 0. The ignored error stays in the list and comes up again on the next round.
    currentError_ = count == 0 ? -1 : (currentError_ + 1) % count;
    ShowCurrentError();
}

void CDlgCorr::ReplaceSpan(int start, int length, const std::u32string& replacement)
{
    // Works on characters, as the spans do, and converts back to UTF-8. The error list is not
    // touched: the caller shifts the spans or starts a new check.
    std::u32string chars = ToChars(store_->workingText);
    chars.replace(start, length, replacement);
    store_->workingText = ToUtf8(chars);
}

void CDlgCorr::ShiftErrors(int after, int difference)
{
    // Moves the errors behind a replaced word. When a word of 4 characters at 10 becomes one of 6,
    // the difference is 2: an error at 20 moves to 22, one at 3 stays.
    for (CGestDict::ErrorSpan& span : store_->errors)
        if (span.start > after)
            span.start += difference;
}

void CDlgCorr::RemoveCurrentError()
{
    // Needs a valid currentError_. After the erase the same index stands for the following error;
    // past the end it returns to the first.
    store_->errors.erase(store_->errors.begin() + currentError_);
    if (store_->errors.empty())
        currentError_ = -1;
    else if (currentError_ >= static_cast<int>(store_->errors.size()))
        currentError_ = 0;
}

namespace {

std::u32string WithoutLeadingBlanks(const std::string& text)
{
    std::u32string chars = ToChars(text);
    std::size_t first = 0;
    while (first < chars.size() && (chars[first] == U' ' || chars[first] == U'\t'))
        ++first;
    // For a text of blanks alone `first` equals the size, where substr gives an empty string; the
    // callers then do nothing.
    return chars.substr(first);
}

} // namespace

void CDlgCorr::OnReplace()
{
    // The store is used directly in this thread below, so the command does nothing while a worker
    // may be using it.
    if (currentError_ < 0 || IsWorking())
        return;
    UpdateData(true);
    const std::u32string replacement = WithoutLeadingBlanks(replaceBy);
    if (replacement.empty())
        return;
    // Only a word of the dictionary is accepted, so the replacement cannot itself be a new error.
    if (!store_->IsKnownWord(ToUtf8(replacement))) {
        plat::ui::ShowMessage(LexicorString(WordNotInDictionaryId));
        return;
    }
    const CGestDict::ErrorSpan span = store_->errors[currentError_];
    // The word written takes the case of the word it replaces ("Boulangreie" gives "Boulangerie").
    const std::u32string written =
        InCaseOf(ToChars(store_->workingText).substr(span.start, span.length), replacement);
    ReplaceSpan(span.start, span.length, written);
    // Counted in characters, like the spans. The list is corrected in place, which spares a new
    // check of the whole text.
    const int difference = static_cast<int>(written.size()) - span.length;
    if (difference != 0)
        ShiftErrors(span.start, difference);
    // Done after the shift; currentError_ then stands for the next error, which HighlightErrors
    // shows.
    RemoveCurrentError();
    HighlightErrors();
}

void CDlgCorr::OnReplaceAll()
{
    if (currentError_ < 0 || IsWorking())
        return;
    UpdateData(true);
    const std::u32string replacement = WithoutLeadingBlanks(replaceBy);
    // Unlike OnReplace, an unknown word is refused here without a message.
    if (replacement.empty() || !store_->IsKnownWord(ToUtf8(replacement)))
        return;
    const std::u32string word = ToChars(notFound);
    // Goes from the last error to the first: a replacement moves only the text behind it, so the
    // spans still to come stay valid without ShiftErrors. This relies on the list being in text
    // order.
    for (auto span = store_->errors.rbegin(); span != store_->errors.rend(); ++span) {
        const std::u32string chars = ToChars(store_->workingText);
        const std::u32string found = chars.substr(span->start, span->length);
        // Occurrences are matched without regard to case, and each takes the case of the word
        // found at its own place.
        if (EqualIgnoringCase(found, word))
            ReplaceSpan(span->start, static_cast<int>(word.size()), InCaseOf(found, replacement));
    }
    // The spans were not adjusted above, so the list is rebuilt by a new check.
    StartCheck();
}

void CDlgCorr::OnAdd()
{
    if (currentError_ < 0 || IsWorking())
        return;
    UpdateData(true);
    const std::string question = plat::text::Format(LexicorString(AskAddWordId).c_str(), notFound.c_str());
    if (plat::ui::ShowMessage(question, plat::ui::Buttons::YesNo) != plat::ui::Answer::Yes)
        return;
    store_->AddToDictionary(notFound);
    // Checks the whole text again, because the added word may occur at several places in the list.
    StartCheck();
}

// Switches between reading and editing with the same button: the first press opens the text, the
// second takes it over and checks it.
void CDlgCorr::OnEdit()
{
    if (checkRunning_)
        return;
    UpdateData(true);
    auto* text = Item<QTextEdit>(IDC_TEXT);
    editMode_ = !editMode_;
    if (auto* edit = Item<QPushButton>(IDC_EDIT)) {
        // A click toggles a checkable button by itself; setting the state here keeps it in step
        // with editMode_.
        edit->setChecked(editMode_);
        edit->setText(editMode_ ? "Vérifier" : "Modifier");
    }
    if (auto* cancel = GetDlgItem(IDC_CANCEL_EDIT))
        cancel->setVisible(editMode_);
    text->setReadOnly(!editMode_);
    EnableActionButtons(!editMode_);
    if (editMode_) {
        text->setFocus();
        QTextCursor caret(text->document());
        caret.setPosition(0);
        text->setTextCursor(caret);
        return;
    }
    // The working text changes only at this point, so OnCancelEdit can still restore the text from
    // before the edits.
    store_->workingText = EditedText();
    StartCheck();
}

void CDlgCorr::OnCancelEdit()
{
    editMode_ = false;
    if (auto* edit = Item<QPushButton>(IDC_EDIT)) {
        edit->setChecked(false);
        edit->setText("Modifier");
    }
    if (auto* cancel = GetDlgItem(IDC_CANCEL_EDIT))
        cancel->setVisible(false);
    if (auto* text = Item<QTextEdit>(IDC_TEXT))
        text->setReadOnly(true);
    // A check started from the language list may still be running; OnCheckDone then enables the
    // buttons.
    EnableActionButtons(!checkRunning_);
    // Puts the unchanged working text back in the control. The error spans still fit, as they were
    // computed on that text.
    HighlightErrors();
}

void CDlgCorr::SelectLanguage(int language)
{
    auto* languages = Item<QComboBox>(IDC_LANGUAGE);
    if (!languages)
        return;
    ShowLanguage(*languages, language);
    OnLanguageChange();
}

void CDlgCorr::OnLanguageChange()
{
    auto* languages = Item<QComboBox>(IDC_LANGUAGE);
    // A negative value means that no language is shown in the list.
    if (!languages || ShownLanguage(*languages) < 0)
        return;
    store_->SetLanguage(ShownLanguage(*languages));
    SetLastLanguage(ShownLanguage(*languages));
    // A running check is stopped and the text checked again once it has ended, so that two
    // checks never fill the error list at once.
    if (checkRunning_) {
        // OnCheckDone reads this flag and starts the new check once the worker has ended.
        recheckPending_ = true;
        // The progress window is cancelled as well, because OnTimer copies its state to the store
        // and would otherwise set the flag back to 0.
        progress_->OnCancel();
        store_->SetCancel(1);
        return;
    }
    StartCheck();
}

void CDlgCorr::OnSuggestionsBox()
{
    if (IsDlgButtonChecked(IDC_SUGGESTIONS_BOX))
        RequestSuggestions();
    else if (auto* list = Item<QListWidget>(IDC_SUGGESTIONS))
        list->clear();
}

void CDlgCorr::OnSuggestionSelect()
{
    auto* list = Item<QListWidget>(IDC_SUGGESTIONS);
    // With nothing selected, the replacement field keeps its text.
    if (!list || list->selectedItems().isEmpty())
        return;
    replaceBy = list->selectedItems().front()->text().toStdString();
    UpdateData(false);
}

void CDlgCorr::OnNotFoundClick()
{
    if (auto* edit = GetDlgItem(IDC_REPLACE_BY))
        edit->setFocus();
    // Offers the unknown word itself as a starting point, handy when a single letter has to be
    // corrected.
    replaceBy = notFound;
    UpdateData(false);
}

std::string CDlgCorr::EditedText() const
{
    auto* text = Item<QTextEdit>(IDC_TEXT);
    // Without the control the working text is returned, which the callers then see as unchanged.
    return text ? text->toPlainText().toStdString() : store_->workingText;
}

// Asks only when the text was really edited. A refusal leaves the working text as it was; both
// callers close the dialog whatever the result.
bool CDlgCorr::TakeEditsIfAccepted()
{
    if (!editMode_)
        return false;
    const std::string edited = EditedText();
    if (edited == store_->workingText)
        return false;
    if (plat::ui::ShowMessage(LexicorString(AskAcceptChangeId), plat::ui::Buttons::YesNo) !=
        plat::ui::Answer::Yes)
        return false;
    store_->workingText = edited;
    return true;
}

void CDlgCorr::OnCancel()
{
    // The dialog stays open while a worker is busy. Replacements already made are in the store's
    // working text and remain there however the dialog is closed.
    if (IsWorking())
        return;
    UpdateData(true);
    TakeEditsIfAccepted();
    EndDialog(IDCANCEL);
}

bool CDlgCorr::OnOK()
{
    if (IsWorking())
        return false;
    // Enter in edit mode asks about the edits as Close does, rather than dropping them.
    UpdateData(true);
    TakeEditsIfAccepted();
    EndDialog(IDOK);
    return true;
}
