#pragma once
// "Espacement du texte": the character, word and line spacing of text lines (percentages of
// the text height) and their tab width in the display unit.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class DTextEspacement : public ShadedDialog {
public:
    static constexpr int IDD = 2162;
    static constexpr int IDC_CHARACTERS = 3440;
    static constexpr int IDC_WORDS = 3441;
    static constexpr int IDC_LINES = 3230;
    static constexpr int IDC_TAB = 3236;
    static constexpr int IDC_CHARACTERS_SPIN = 3359;
    static constexpr int IDC_WORDS_SPIN = 4523;
    static constexpr int IDC_LINES_SPIN = 3361;
    static constexpr int IDC_TAB_SPIN = 3363;

    explicit DTextEspacement(QWidget* parent = nullptr);

    // Sets up the spins (their arrows stop short of what may be typed), then shows the fields.
    bool OnInitDialog() override;

    int32_t characterSpacing = 0; // -5000 to 5000
    double wordSpacing = 0.0;     // -3000 to 3000
    int32_t lineSpacing = 0;      // -9999 to 9999
    float tabWidth = 0.0f;        // 0 to 99999

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
