#pragma once
// The "Unité / Page" page of the preference sheet: the display unit and its decimals, the
// page size (typed, a predefined format or the printer's page), the page colour, the
// justification reference of text and how TrueType heights are measured. The display unit
// changes program-wide as soon as a unit button is pressed, so that the other pages show their
// lengths in it; Cancel puts it back.

#include "dialogs/PreferencePage.h"

#include <cstdint>
#include <string>

class CPreference3 : public PreferencePage {
public:
    static constexpr int IDD = 2231;
    // Unit buttons, in the order of the units (cm, inch, point, pica, pixel, mm).
    static constexpr int IDC_CM = 3393;
    static constexpr int IDC_INCH = 3836;
    static constexpr int IDC_POINT = 3780;
    static constexpr int IDC_PICA = 3781;
    static constexpr int IDC_PIXEL = 3783;
    static constexpr int IDC_MM = 3785;
    static constexpr int IDC_DECIMALS = 3779;
    static constexpr int IDC_WIDTH = 3407;
    static constexpr int IDC_HEIGHT = 3408;
    static constexpr int IDC_FORMAT = 3518;
    static constexpr int IDC_PRINTER_PAGE = 4513;
    static constexpr int IDC_COLOUR = 3406;
    static constexpr int IDC_SWATCH = 3223;
    static constexpr int IDC_JUSTIFY_SIGN = 3947;
    static constexpr int IDC_JUSTIFY_PRINTER = 4160;
    static constexpr int IDC_CAPITALS = 3898;
    static constexpr int IDC_CAPITALS_SMALL = 4367;

    static constexpr int CustomFormat = 0;
    static constexpr int LastFormat = 7;

    CPreference3();

    // The format whose name this is, without regard to case; 0 (custom) when none is.
    static int FormatFromName(const std::string& name);
    // The name of a format number; any number outside 1 to 7 names the custom format.
    static std::string FormatName(int number);
    // A length from one display unit to another, rounded to the shown decimals (none for
    // points, picas and pixels); 0 becomes 1, as a page is never empty.
    static double ConvertLength(double value, int fromUnit, int toUnit);
    // The largest page height accepted in a unit: the height must still fit the 32-bit count
    // of document units it is stored as.
    static double MaxHeight(int unit);

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;
    void OnReset() override;

    // The format list's selection changed (also run by the unit buttons).
    void OnFormatChange();
    // One of the unit buttons was pressed.
    void OnUnitChange();
    // The text of the width or the height changed.
    void OnSizeChange();
    void OnPrinterPage();
    void OnColour();

    std::string formatName;
    int32_t unitWhenBuilt = 1; // the display unit Cancel goes back to
    uint32_t pageColour = 0;   // 0x00BBGGRR
    int32_t formatNumber = 0;
    double height = 0.0; // in the selected unit
    double width = 0.0;
    int printerPage = 0;
    int unit = -1; // 0 cm .. 5 mm
    int decimals = -1;
    int justification = -1;  // 0 the sign, 1 the printer
    int lowerCaseHeight = 0; // 0 "Majuscule", 1 "Majuscule/Minuscule"

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void ShowFields();
    void EnablePageSize(bool enabled);

    // Set while the fields are written into the controls: the edits' change handlers must not
    // read them back half written.
    bool showing_ = false;
};
