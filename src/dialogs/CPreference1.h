#pragma once
// The "Document" page of the preference sheet: region outlines and what new regions copy,
// printer handling of images, template insertion by mouse, the selection tolerance, the grid
// spacing, the undo depths, logo management and enhanced display.

#include "dialogs/PreferencePage.h"

#include <cstdint>

class CPreference1 : public PreferencePage {
public:
    static constexpr int IDD = 2229;
    static constexpr int IDC_REGION_OUTLINES = 3756;
    static constexpr int IDC_COPY_COMMENT = 4085;
    static constexpr int IDC_COPY_RULER = 4208;
    static constexpr int IDC_PRINTER_IMAGES = 4207;
    static constexpr int IDC_MOUSE_TEMPLATE = 4317;
    static constexpr int IDC_TOLERANCE = 4286;
    static constexpr int IDC_GRID = 3304;
    static constexpr int IDC_UNDO = 3625;
    static constexpr int IDC_IMAGE_UNDO = 4805;
    static constexpr int IDC_LOGOS = 4091;
    static constexpr int IDC_ENHANCED = 4363;
    static constexpr int IDC_INFO = 4072;
    static constexpr int IDC_NO_COLOUR_PROFILES = 4594;
    static constexpr int IDC_ADVICE = 4311;
    static constexpr int IDC_WARNINGS = 4783;

    CPreference1();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnOK() override;
    void OnReset() override;
    // "Affichage améliorée" takes effect and is stored at once, whatever ends the sheet.
    void OnEnhancedDisplay();

    int regionOutlines = 0;
    int copyComment = 0;
    int32_t undoLevels = 0;
    int32_t moveTolerance = 0;
    float grid = 0.0f; // in `shownUnit`
    int shownUnit = 1; // the display unit the grid is expressed in
    int logoManagement = 0;
    int info = 0;
    int copyRuler = 0;
    int printerImages = 0;
    int mouseTemplate = 0;
    int enhancedDisplay = 0;
    int32_t imageUndo = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
