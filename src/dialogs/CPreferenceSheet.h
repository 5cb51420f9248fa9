#pragma once
// The preference sheet, reduced to its unit and page page: the display unit, the page width
// and height in that unit, the paper colour, the page format kept as it came, and whether the
// page follows the printer's paper. The other pages of the sheet are not in the program yet.

#include "platform/ui/Dialog.h"

#include <cstdint>

class CPreferenceSheet : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2231;
    static constexpr int IDC_UNIT = 2232;
    static constexpr int IDC_WIDTH = 2233;
    static constexpr int IDC_HEIGHT = 2234;
    static constexpr int IDC_PRINTER_PAGE = 2235;
    static constexpr int IDC_COLOUR = 2236;
    static constexpr int UnitPage = 2;

    // Width and height in the current display unit; colour 0x00BBGGRR.
    CPreferenceSheet(double width, double height, uint32_t colour, int32_t format, QWidget* parent = nullptr);

    // Only the unit and page page can be shown.
    void SetActivePage(int page) { activePage_ = page; }
    int ActivePage() const { return activePage_; }

    bool OnInitDialog() override;
    // Stores the unit and the printer-page choice for the whole program.
    bool OnOK() override;

    double width;
    double height;
    uint32_t colour;
    int32_t format;
    int unit;
    int usePrinterPage;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // The fields follow the unit chosen, so a change of unit alone keeps the page's size.
    void OnUnitChanged(int newUnit);
    void OnChooseColour();

    int activePage_ = 0;
};
