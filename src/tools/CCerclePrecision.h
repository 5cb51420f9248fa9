#pragma once
// The circle page of the precision sheet: a circle typed by its centre and radius, whole or
// broken into pieces with gaps between them.

#include "tools/PrecisionPage.h"

#include <cstdint>

class CCerclePrecision : public PrecisionPage {
public:
    enum {
        IDD = 2150,
        IDC_CENTRE_X = 3383,
        IDC_CENTRE_Y = 3382,
        IDC_RADIUS = 3384,
        IDC_SPACING = 3220,
        IDC_COUNT = 3839,
        IDC_CLOSE = 3841,
        IDC_ADD = 3381,
    };

    CCerclePrecision();

    void OnAdd();

    double m_centreX = 0.0;
    double m_centreY = 0.0;
    double m_radius = 0.0;
    double m_spacing = 0.0;
    int32_t m_count = 1;
    int m_close = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
