#pragma once
// The outline dialog: the distance between the outlines (display unit), how many, on which
// sides of the shapes, whether the shape's own outline is kept and the colours follow the
// colour list, and where the outlines' colour comes from: the shape's line, its fill, or a
// colour picked from the hue strip. The caller reads the fields after OK.

#include "platform/ui/Dialog.h"

#include <cstdint>

class SContourDlg : public plat::ui::Dialog {
public:
    enum {
        IDD = 2124,
        IDC_THICKNESS = 3152,
        IDC_COUNT = 3154,
        IDC_OUTSIDE = 3156,
        IDC_INSIDE = 3157,
        IDC_OUTLINE = 3218,
        IDC_GRADIENT = 4280,
        IDC_LINE_COLOUR = 4281,
        IDC_FILL_COLOUR = 4282,
        IDC_CHOSEN_COLOUR = 4283,
        IDC_SWATCH = 4284,
        IDC_HUE = 4285,
    };
    // Where the outlines take their colour from.
    static constexpr int32_t ColourOfLine = 0;
    static constexpr int32_t ColourOfFill = 1;
    static constexpr int32_t ColourChosen = 2;

    static constexpr uint32_t MaxCount = 9999;
    static constexpr double MaxThickness = 10000.0;

    explicit SContourDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The colour of a hue (degrees, taken modulo 360) at full saturation and brightness becomes
    // the chosen colour, as a click on the hue strip does.
    void PickHue(int hue);

    double m_thickness = 0.0;
    uint32_t m_count = 1;
    int m_outside = 1;
    int m_inside = 0;
    int m_outline = 0;
    int m_gradient = 0;
    int m_colourMode = ColourOfLine;
    uint32_t m_colour = 0; // Windows RGB value

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void ChooseColourMode(int32_t mode);
    void ShowColour();
};
