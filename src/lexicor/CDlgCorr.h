#pragma once
// The correction dialog: shows the working text with the words the dictionary lacks in bold
// red and walks the user through them: replace once or everywhere, add, skip, edit the text,
// change the language. Checks and suggestion searches run on worker threads, one at a time.

#include "dialoghelpers/ShadedDialog.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

class CGestDict;
class CDlgProgressBar;
class QObject;

namespace plat::ui {
class Timer;
}

class CDlgCorr : public ShadedDialog {
public:
    enum {
        IDD = 17007,
        IDC_SUGGESTIONS = 17000,
        IDC_REPLACE_BY = 17003,
        IDC_REPLACE = 17004,
        IDC_IGNORE = 17005,
        IDC_TEXT = 17009,
        IDC_ADD = 17013,
        IDC_REPLACE_ALL = 17016,
        IDC_EDIT = 17017,
        IDC_CANCEL_EDIT = 17018,
        IDC_LANGUAGE = 17019,
        IDC_SUGGESTIONS_BOX = 17021,
        IDC_NOT_FOUND = 21002,
    };

    explicit CDlgCorr(const std::string& folder, QWidget* parent = nullptr);
    ~CDlgCorr() override;

    CGestDict& Store() { return *store_; }

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    void OnIgnore();
    void OnReplace();
    void OnReplaceAll();
    void OnAdd();
    void OnEdit();
    void OnCancelEdit();
    void OnLanguageChange();
    void OnSuggestionsBox();
    void OnSuggestionSelect();
    void OnNotFoundClick();
    void OnTimer();
    // The language the next dialog of the run opens on: the last one checked, French at first.
    static int LastLanguage();
    static void SetLastLanguage(int language);
    // Chooses the language entry showing `language`, as the user would.
    void SelectLanguage(int language);

    bool IsWorking() const { return checkRunning_ || suggestionRunning_; }
    bool InEditMode() const { return editMode_; }
    int CurrentError() const { return currentError_; }
    CDlgProgressBar* ProgressWindow() const { return progress_.get(); }

    std::string replaceBy;
    std::string notFound;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void StartCheck();
    // `tookStore`: the worker held the store and hands it back.
    void OnCheckDone(bool tookStore);
    void OnSuggestionsDone(bool tookStore);
    void RequestSuggestions();
    void HighlightErrors();
    void ShowCurrentError();
    void EnableActionButtons(bool enabled);
    void ShiftErrors(int after, int difference);
    void RemoveCurrentError();
    void ReplaceSpan(int start, int length, const std::u32string& replacement);
    void Post(void (CDlgCorr::*handler)(bool), bool tookStore);
    std::string EditedText() const;
    bool TakeEditsIfAccepted();

    std::unique_ptr<CGestDict> store_;
    std::unique_ptr<CDlgProgressBar> progress_;
    std::unique_ptr<plat::ui::Timer> timer_;
    std::unique_ptr<QObject> textWatcher_;
    std::thread checkThread_;
    std::thread suggestionThread_;
    bool checkRunning_ = false;
    bool suggestionRunning_ = false;
    bool recheckPending_ = false;
    bool editMode_ = false;
    int currentError_ = -1;
    std::string suggestionWord_;
    std::vector<std::string> suggestions_;
};
