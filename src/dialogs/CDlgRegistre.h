#pragma once
// The choice of the registration mark's figure: five picture buttons (circle, square, octagon,
// star, cross), the mark type 1 to 5 shown as the checked one, given back after "Accepter"
// (0 when none is checked).

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class CDlgRegistre : public ShadedDialog {
public:
    enum {
        IDD = 2303,
        IDC_SHAPE1 = 4155,
        IDC_SHAPE2 = 4157,
        IDC_SHAPE3 = 3943,
        IDC_SHAPE4 = 3944,
        IDC_SHAPE5 = 3945
    };

    explicit CDlgRegistre(int32_t markType, QWidget* parent = nullptr);

    int32_t markType;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
