#pragma once
// "Configuration des lignes-cotes": the number format of dimension lines (decimals, unit,
// whether the unit's name follows the number, whether the measure follows the measured
// objects), with a sample of the resulting text. The dimension-line tool fills the fields,
// runs the dialog and takes them after "Appliquer".

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>

class CDlgSetupLignesCotes : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2199;
    static constexpr int IDC_UNIT = 3767;
    static constexpr int IDC_INCLUDE_UNIT = 3769;
    static constexpr int IDC_DYNAMIC = 3770;
    static constexpr int IDC_PRECISION = 3771;
    static constexpr int IDC_SAMPLE_GROUP = 3773;
    static constexpr int IDC_SAMPLE = 3774;
    static constexpr int IDC_MEASURE_GROUP = 3512;

    explicit CDlgSetupLignesCotes(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // "Appliquer": the check boxes, then the decimals and the unit from the lists (-1 for
    // a unit left unchosen).
    bool OnOK() override;
    // A new choice in either list, or a click on "Inclure l'unité de mesure".
    void OnPrecisionChange();
    void OnUnitChange();
    void OnIncludeUnit();

    // The text the sample shows for the fields.
    std::string SampleText() const;
    // Where the sample is drawn, in client pixels.
    plat::Rect SampleRect() const;

    // Makes the dimension-line tool's format command ask through this dialog, and its font
    // command through the font dialog.
    static void Install();

    int32_t precision = 1; // decimals, 1 to 8
    int32_t unit = 1;      // 0 cm, 1 inch, 2 point, 3 pica
    int dynamic = 1;
    int includeUnit = 1;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void RedrawSample();
};
