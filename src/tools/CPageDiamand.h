#pragma once
// The diamond page of the precision sheet: a staggered pattern of diamonds typed by their
// half-diagonals, their counts and the gap between them. The values last used come back from
// the profile.

#include "tools/PrecisionPage.h"

#include <cstdint>

class CPageDiamand : public PrecisionPage {
public:
    enum {
        IDD = 3001,
        IDC_HEIGHT = 3321,
        IDC_WIDTH = 4644,
        IDC_HORIZONTAL = 4348,
        IDC_VERTICAL = 4347,
        IDC_DX = 4349,
        IDC_ADD = 3381,
    };

    CPageDiamand();

    bool OnInitDialog() override;
    void OnAdd();

    double m_height = 1.0;
    double m_width = 1.0;
    int32_t m_horizontal = 1;
    int32_t m_vertical = 1;
    double m_dx = 0.25;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
