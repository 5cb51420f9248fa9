#pragma once
// The dictionary dialog: adds to the dictionary of a chosen language the words of a typed text
// or of a text file. The dialog is itself the word store of its folder.

#include "lexicor/CGestDict.h"

#include "dialoghelpers/ShadedDialog.h"

class CDlgDict : public ShadedDialog, public CGestDict {
public:
    enum {
        IDD = 17006,
        IDC_ADD_FILE = 17011,
        IDC_TEXT = 17012,
        IDC_ADD = 17013,
        IDC_LANGUAGE = 17015,
    };

    explicit CDlgDict(const std::string& folder, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnAdd();
    void OnAddTextFile();
    void OnLanguageChange();
    // Chooses the language entry showing `language`, as the user would.
    void SelectLanguage(int language);

    std::string text;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
