#pragma once
// The rectangle page of the precision sheet: an axis-parallel closed rectangle typed by its
// lower left corner, its height and its length.

#include "tools/PrecisionPage.h"

class CRectPrecision : public PrecisionPage {
public:
    enum { IDD = 2148, IDC_X = 3379, IDC_Y = 3380, IDC_HEIGHT = 3321, IDC_LENGTH = 3322, IDC_ADD = 3377 };

    CRectPrecision();

    void OnAdd();

    double m_x = 0.0;
    double m_y = 0.0;
    double m_height = 0.0;
    double m_length = 0.0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
