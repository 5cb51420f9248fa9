#pragma once
// "Association des mots clés au logo.": the user gives a logo its keywords, typed (completed from
// the category words and the keyword bank), picked from the fixed category words or from the
// keyword bank, every distinct keyword already in the collection's database. A logo leaves the
// dialog with at least one category word.

#include "dialoghelpers/CEditSaAuto.h"
#include "dialoghelpers/ShadedDialog.h"
#include "logos/CRSDKeyWord.h"

#include <string>
#include <vector>

namespace plat::ui {
class ListBox;
}

class CDlgSetKeyWord : public ShadedDialog {
public:
    static constexpr int IDD = 131;
    static constexpr int IDC_CATEGORIES = 4510;
    static constexpr int IDC_LOGO_KEYWORDS = 4542;
    static constexpr int IDC_ADD = 4544;
    static constexpr int IDC_MODIFY = 4546;
    static constexpr int IDC_DELETE = 4548;
    static constexpr int IDC_KEYWORD = 4550;
    static constexpr int IDC_BANK = 4552;
    static constexpr int IDC_CATEGORY_GROUP = 4554;
    static constexpr int IDC_BANK_GROUP = 4556;
    static constexpr int IDC_KEYWORD_GROUP = 4558;
    static constexpr int IDC_CANCEL_BUTTON = 1018;
    // A logo takes at most this many keywords through "Ajouter".
    static constexpr int MaxKeywords = 5;

    explicit CDlgSetKeyWord(QWidget* parent = nullptr);

    // The logo folder whose keyword bank is shown; set before the dialog is shown.
    std::string m_strFolder;
    // The keywords shown at the start; after "Accepter", the logo's keywords.
    std::vector<std::string> m_keywords;

    void SetKeywords(const std::vector<std::string>& keywords) { m_keywords = keywords; }
    // The accepted keywords into `keywords` (emptied first); their count, 0 after a cancel.
    int GetKeywords(std::vector<std::string>& keywords) const;

    // The 45 category words, in the order they are added to their (sorted) list.
    static const std::vector<std::string>& CategoryWords();

    // Opens the keyword bank: a missing or unreadable database throws plat::db::DbException
    // after the category and logo keyword lists are filled.
    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // Adds a word, trimmed and upper-case, to the logo's keywords; an existing one is selected.
    void AddKeyword(const std::string& word);
    void OnModify();
    void OnDelete();
    // Completes the word typed so far from the categories, else from the bank.
    void OnKeywordChange();

    CEditSaAuto m_keywordEdit;

protected:
    void BuildControls() override;

private:
    plat::ui::ListBox* List(int id) const;
    void SelectQuietly(plat::ui::ListBox* list, int index);
    void OnListSelect(int id);
    void OnListDoubleClick(int id);
    void CloseBank();

    CRSDKeyWord m_bank;
    bool m_quiet = false;
};
