#pragma once
// "Échelle réelle": the width the selection should get; everything is rescaled by the ratio
// of that width to the selection's present one, which the dialog only shows.

#include "dialoghelpers/ShadedDialog.h"

class CEchelleReel : public ShadedDialog {
public:
    static constexpr int IDD = 2184;
    static constexpr int IDC_FINAL_WIDTH = 4276;
    static constexpr int IDC_SELECTION_WIDTH = 4246;
    static constexpr int IDC_NOTE = 3513;

    explicit CEchelleReel(QWidget* parent = nullptr);

    double finalWidth = 0.0;     // display unit
    double selectionWidth = 0.0; // display unit, shown only

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
