#pragma once
// Choosing how the selected pictures are split into plane pictures: the colour model (red,
// green, blue; cyan, magenta, yellow; or those and black) and whether the planes keep their
// colour. The choice is kept in the profile for the next time.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class CDlgColorSepare : public ShadedDialog {
public:
    static constexpr int IDD = 2287;
    static constexpr int IDC_RGB = 4130;
    static constexpr int IDC_CMY = 4131;
    static constexpr int IDC_CMYK = 3896;
    static constexpr int IDC_KEEP_COLOUR = 4133;

    // The colour models, in the order of the buttons and as kept in the profile.
    enum Model : int32_t { Rgb = 0, Cmy = 1, Cmyk = 2 };

    explicit CDlgColorSepare(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;

    // The picture separation's code of a model (0 red, green, blue; 4 cyan, magenta, yellow;
    // 1 with black too); that of "RVB" for anything else.
    static int32_t SeparationCode(int32_t model);

    int32_t model = Rgb;
    int32_t keepColour = 0;
    // The code of the chosen model, handed to the picture's separation.
    int32_t separationCode = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
