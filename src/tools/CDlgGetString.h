#pragma once
// The small prompt "Saisie." for one line of text, with a check box whose meaning the caller
// gives (the palette panel: add the colour to the default palette).

#include "platform/ui/Dialog.h"

#include <string>

class CDlgGetString : public plat::ui::Dialog {
public:
    enum { IDD = 2203, IDC_TEXT = 3792, IDC_CHECK = 4785 };

    // `flag` 0 is the only form the program uses.
    CDlgGetString(std::string text, int flag, QWidget* parent = nullptr);

    std::string text;
    int checked = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
