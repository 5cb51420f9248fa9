#pragma once
// The "Vectorisation" page of the preference sheet: the tolerances of path fitting after
// tracing, and the tracing options of the bitmap colour tracing tool.

#include "dialogs/PreferencePage.h"

#include <cstdint>

class CPreference4 : public PreferencePage {
public:
    static constexpr int IDD = 2232;
    static constexpr int IDC_VECTOR_ON = 3642;
    static constexpr int IDC_TOL_ARC = 3368;
    static constexpr int IDC_TOL_SEG = 3369;
    static constexpr int IDC_USE_CLEAN = 3636;
    static constexpr int IDC_CLEAN_TOL = 3638;

    CPreference4();

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnReset() override;
    void OnUseClean();

    int vectorOn = 0;
    int useClean = 0;
    int32_t cleanTolerance = 0;
    int32_t arcTolerance = 0;
    int32_t segmentTolerance = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
