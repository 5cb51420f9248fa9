#pragma once
// The choice of the properties the copy-properties tool copies: pen colour, pen, fill, text.
// The choices are kept in the profile between uses.

#include "platform/ui/Dialog.h"

class CDlgCpPropriete : public plat::ui::Dialog {
public:
    enum {
        IDD = 2220,
        IDC_TEXT = 4055,
        IDC_PEN_COLOUR = 4083,
        IDC_FILL = 4084,
        IDC_NOTE = 4086,
        IDC_PEN = 4087
    };

    explicit CDlgCpPropriete(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;

    int penColour = 0;
    int pen = 0;
    int fill = 0;
    int text = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;
};
