#pragma once
// "Configuration des paramètres pour le Photo Cut": the number of cut lines, the smallest
// black and white widths and the attachment band of the Photo Cut hatching, kept in the
// profile where the hatching reads them. Lengths are shown in the display unit and kept in
// thousandths of an inch.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class CDlgPhotoCut : public ShadedDialog {
public:
    enum {
        IDD = 2204,
        IDC_LINES = 3807,
        IDC_MIN_BLACK = 3234,
        IDC_MIN_WHITE = 3809,
        IDC_BAND_LEFT = 3803,
        IDC_BAND_RIGHT = 3804,
        IDC_THICKNESS = 3808,
    };

    CDlgPhotoCut(int unit, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;

    int32_t lines = 60;
    double minBlack = 0; // in the display unit
    double minWhite = 0;
    double thickness = 0;
    bool bandOnLeft = true;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    int unit_;
};
