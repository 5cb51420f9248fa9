#pragma once
// "Spécification sur le texte": the measures of the selected text lines (height, length,
// condensation, italic angle, letter and line spacing) with their font shown read-only. The
// text measures command fills the fields, runs the dialog and applies them after OK. The
// line spacing and its percentage of the height follow each other as either, or the height,
// is typed.

#include "dialoghelpers/ShadedDialog.h"

#include <string>

class CDLineSpecification : public ShadedDialog {
public:
    static constexpr int IDD = 2139;
    static constexpr int IDC_HEIGHT = 3321;
    static constexpr int IDC_LENGTH = 3322;
    static constexpr int IDC_CONDENSE_X = 3325;
    static constexpr int IDC_CONDENSE_Y = 3327;
    static constexpr int IDC_ITALIC = 3329;
    static constexpr int IDC_LETTER_SPACING = 3220;
    static constexpr int IDC_LINE_SPACING = 4827;
    static constexpr int IDC_LINE_SPACING_PERCENT = 4828;
    static constexpr int IDC_FONT_KIND = 3323;
    static constexpr int IDC_FONT_NAME = 3320;

    explicit CDLineSpecification(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    double height = 0.0;        // display unit
    double length = 0.0;        // display unit
    double condenseX = 0.0;     // percent
    double condenseY = 0.0;     // percent
    double italic = 0.0;        // degrees
    double letterSpacing = 0.0; // percent
    double lineSpacing = 0.0;   // display unit
    double lineSpacingPercent = 0.0;
    std::string fontKind;
    std::string fontName;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // Reads every field (stopping at a refused one), lets `change` recompute, and writes every
    // field back.
    void Recompute(void (CDLineSpecification::*change)());
    void LineSpacingTyped();
    void PercentTyped();
    void HeightTyped();

    bool writing_ = false;
};
