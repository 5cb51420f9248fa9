#pragma once
// "Formatage de chiffre ": a price text and the typographic style it is set in: 1 the whole
// part large with the cents raised, 2 the cents followed by a raised cent sign, 3 the whole
// part, a comma and the cents raised.

#include "dialoghelpers/ShadedDialog.h"

#include <string>

class FORMATCHIFFRE : public ShadedDialog {
public:
    static constexpr int IDD = 2134;
    static constexpr int IDC_PRICE = 3303;
    static constexpr int IDC_STYLE_1 = 4080;
    static constexpr int IDC_STYLE_2 = 4081;
    static constexpr int IDC_STYLE_3 = 4383;
    static constexpr int IDC_PICTURE_1 = 2063;
    static constexpr int IDC_PICTURE_2 = 2062;
    static constexpr int IDC_PICTURE_3 = 2064;

    explicit FORMATCHIFFRE(QWidget* parent = nullptr);

    // Opens with the first style's option checked.
    bool OnInitDialog() override;

    std::string priceText;
    // Changed only by a press on an option.
    int style = 1;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
