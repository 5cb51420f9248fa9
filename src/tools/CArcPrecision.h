#pragma once
// The arc page of the precision sheet: the arc through three typed points, as one path
// divided into equal arcs, or cut into equal pieces with gaps between them.

#include "tools/PrecisionPage.h"

#include <cstdint>

class CArcPrecision : public PrecisionPage {
public:
    enum {
        IDD = 2149,
        IDC_FIRST_X = 3383,
        IDC_FIRST_Y = 3382,
        IDC_SECOND_X = 3226,
        IDC_SECOND_Y = 3233,
        IDC_THIRD_X = 3238,
        IDC_THIRD_Y = 3241,
        IDC_DIVISIONS = 3244,
        IDC_CUT = 3243,
        IDC_ADD = 3381,
    };

    CArcPrecision();

    void OnAdd();

    double m_firstX = 0.0;
    double m_firstY = 0.0;
    double m_secondX = 0.0;
    double m_secondY = 0.0;
    double m_thirdX = 0.0;
    double m_thirdY = 0.0;
    int32_t m_divisions = 1;
    double m_cut = 0.0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
