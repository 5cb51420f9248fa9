#pragma once
// "Rechercher": the modeless find window of the text entry dialog. It finds a text in the
// dialog's edit box from the end of its selection on, selects it, and starts again from the top
// once the end is reached. "Terminer" only hides it; its owner deletes it.

#include "platform/ui/Dialog.h"

#include <string>

class QPlainTextEdit;
class QString;

class CDlgFindText : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2211;
    static constexpr int IDC_SEARCH = 3823;
    static constexpr int IDC_MATCH_CASE = 4077;
    static constexpr int IDC_WHOLE_WORD = 4078;
    static constexpr int IDC_NEXT = 3820;

    explicit CDlgFindText(QWidget* parent = nullptr);

    // Makes and shows the window; with an edit box, that box is the one searched.
    bool Open(QPlainTextEdit* edit);
    void OnFindNext();
    void OnCancel() override;

    // The first place at or after `from` where `word` stands in `text`, or -1. A whole word has
    // no letter, digit or underscore right before or after it; the edges of the text count as
    // such separators.
    static int FindInText(const QString& text, int from, const QString& word, bool matchCase, bool wholeWord);

    std::string searchText;
    int matchCase = 0;
    int wholeWord = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    QPlainTextEdit* edit_ = nullptr;
};
