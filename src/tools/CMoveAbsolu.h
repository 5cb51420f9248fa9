#pragma once

#include "platform/ui/Dialog.h"

// "Déplacer au point": an X and a Y in the caller's display unit.
class CMoveAbsolu : public plat::ui::Dialog {
public:
    enum { IDD = 2141, IDC_X = 3331, IDC_Y = 3334, IDC_LABEL_X = 3695, IDC_LABEL_Y = 3696 };

    CMoveAbsolu(QWidget* parent, double x, double y);
    void GetPoint(double& outX, double& outY) const
    {
        outX = x;
        outY = y;
    }

    double x;
    double y;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
