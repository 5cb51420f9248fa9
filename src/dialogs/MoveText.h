#pragma once
// "Déplacer le texte": moving text lines to a position or by an offset, in the display unit.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class MoveText : public ShadedDialog {
public:
    static constexpr int IDD = 2161;
    static constexpr int IDC_X = 3437;
    static constexpr int IDC_Y = 3438;
    static constexpr int IDC_ABSOLUTE = 3439;
    static constexpr int IDC_RELATIVE = 4537;

    explicit MoveText(QWidget* parent = nullptr);

    double x = 0.0;
    double y = 0.0;
    // 0 with "Relative " selected, -1 otherwise. Written as 0 it selects "Relative "; any
    // other value selects neither option.
    int mode = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
