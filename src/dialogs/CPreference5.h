#pragma once
// The "Snap/Sélection" page of the preference sheet: point snapping and the selection mode.

#include "dialogs/PreferencePage.h"

#include <cstdint>

class CPreference5 : public PreferencePage {
public:
    static constexpr int IDD = 2233;
    static constexpr int IDC_AUTO_SNAP = 3409;
    static constexpr int IDC_SNAP_GRID = 3410;
    static constexpr int IDC_SNAP_TOL = 3411;
    static constexpr int IDC_SELECTION = 4862;

    CPreference5();

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnReset() override;

    int autoSnap = 0;
    int snapGrid = 0;
    int32_t snapTolerance = 0;
    int selectionOnLine = 1; // selection on the line and the background colour

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
