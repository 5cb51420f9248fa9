#pragma once
// "Production de chiffre": a series of numbered texts, from a start number to an end number
// by a step, each between a start word and an end word, laid out with the spacings and
// character height given in the display unit, with or without a border, and printed at once
// when asked.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>
#include <string>

class DProductionchiffre : public ShadedDialog {
public:
    static constexpr int IDD = 2251;
    static constexpr int IDC_START = 3983;
    static constexpr int IDC_END = 4116;
    static constexpr int IDC_START_WORD = 3876;
    static constexpr int IDC_END_WORD = 4117;
    static constexpr int IDC_HORIZONTAL = 3882;
    static constexpr int IDC_VERTICAL = 4120;
    static constexpr int IDC_HEIGHT = 4118;
    static constexpr int IDC_STEP = 4806;
    static constexpr int IDC_BORDER = 4807;
    static constexpr int IDC_PRINT = 4868;
    static constexpr int IDC_EXAMPLE = 4198;
    static constexpr int IDC_HORIZONTAL_PICTURE = 2083;
    static constexpr int IDC_VERTICAL_PICTURE = 2082;

    explicit DProductionchiffre(QWidget* parent = nullptr);

    int32_t startNumber = 0;
    int32_t endNumber = 0;
    std::string startWord;
    std::string endWord;
    double horizontalSpacing = 0.0; // display unit
    double verticalSpacing = 0.0;   // display unit
    double characterHeight = 0.0;   // display unit
    int32_t step = 0;
    int border = 0;        // 0 or 1
    int printDirectly = 0; // 0 or 1

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
