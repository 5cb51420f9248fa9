#pragma once
// "Spécification sur le texte": the measures of text lines, shown and changed together: height
// and length in the display unit, condensations in percent, the italic angle in degrees, the
// letter spacing, and the line spacing both in the display unit and in percent of the height.

#include "dialoghelpers/ShadedDialog.h"

#include <string>

class CDLineSpecification : public ShadedDialog {
public:
    static constexpr int IDD = 2139;
    static constexpr int IDC_HEIGHT = 3321;
    static constexpr int IDC_LENGTH = 3322;
    static constexpr int IDC_CONDENSE_H = 3325;
    static constexpr int IDC_CONDENSE_V = 3327;
    static constexpr int IDC_ITALIC = 3329;
    static constexpr int IDC_LETTER_SPACING = 3220;
    static constexpr int IDC_LINE_SPACING = 4827;
    static constexpr int IDC_LINE_SPACING_PERCENT = 4828;
    static constexpr int IDC_FONT_KIND = 3323;
    static constexpr int IDC_FONT_NAME = 3320;

    explicit CDLineSpecification(QWidget* parent = nullptr);

    double height = 0.0;
    double length = 0.0;
    double condenseH = 0.0;
    double condenseV = 0.0;
    double italic = 0.0;
    double letterSpacing = 0.0;
    double lineSpacing = 0.0;
    double lineSpacingPercent = 0.0;
    std::string fontKind;
    std::string fontName;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
