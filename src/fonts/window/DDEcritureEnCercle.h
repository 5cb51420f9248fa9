#pragma once
// The "Écriture en cercle" dialog: the radius of the circle the text goes round, in the
// display unit, and one of six placements (above or below the circle, inside or outside,
// upright or upside down). Each placement is four values that the command turns into a signed
// radius and a half turn; none is chosen when the dialog opens, which places the text above
// the circle, outside.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class DDEcritureEnCercle : public ShadedDialog {
public:
    static constexpr int IDD = 2130;
    static constexpr int IDC_RADIUS = 3269;
    // The placements, left column from the top, then right column from the top.
    static constexpr int IDC_BELOW_OUTSIDE = 3270;
    static constexpr int IDC_ABOVE_OUTSIDE = 3271;
    static constexpr int IDC_TOP_INSIDE = 3272;
    static constexpr int IDC_BELOW_UPSIDE_DOWN = 3509;
    static constexpr int IDC_BOTTOM_INSIDE_UPSIDE_DOWN = 3273;
    static constexpr int IDC_BOTTOM_INSIDE = 3274;

    explicit DDEcritureEnCercle(QWidget* parent = nullptr);

    // A placement button pressed: its four values.
    void ChoosePlacement(int buttonId);

    // ---- Value fields -----------------------------------------------------------------------
    double radius = 0.0; // display unit
    int32_t turn = 0;
    int32_t lower = 0;
    int32_t reverse = 0;
    int32_t heightStep = 0; // -1, 0 or +1 text heights added to the radius

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
