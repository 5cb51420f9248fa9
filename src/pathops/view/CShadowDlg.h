#pragma once
// "Configuración de la sombra": how a shading is thrown from a path: one of eight directions,
// the X and Y distances in the display unit, the colour, and whether it falls inside the
// shape. Every use starts from the defaults: a quarter inch up and right, in red.

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <utility>

class ViewMapping;

class CShadowDlg : public plat::ui::Dialog {
public:
    enum {
        IDD = 2156,
        IDC_SWATCH = 3223,
        IDC_INTERIOR = 3394,
        IDC_COLOR = 3395,
        IDC_OFFSET_Y = 3396,
        IDC_OFFSET_X = 3397,
        // The direction radios, clockwise from the upper left.
        IDC_UPPER_LEFT = 3404,
        IDC_TOP = 3405,
        IDC_UPPER_RIGHT = 3398,
        IDC_RIGHT = 3399,
        IDC_LOWER_RIGHT = 3400,
        IDC_BOTTOM = 3401,
        IDC_LOWER_LEFT = 3402,
        IDC_LEFT = 3403,
        IDC_DIRECTION_GROUP = 3698,
        IDC_DISTANCE_GROUP = 3724,
    };

    explicit CShadowDlg(QWidget* parent = nullptr);

    // The distances turn from inches into the display unit of the moment.
    bool OnInitDialog() override;
    void OnColor();
    void OnOptionChanged();

    plat::gdi::Color GetColor() const { return m_color; }
    int IsInterior() const { return m_interior; }
    // The displacement in document units (y up) for the view, from what OK accepted.
    std::pair<int32_t, int32_t> ComputeOffset(const ViewMapping& view) const;

    double m_offsetX = 0.25; // inches until the dialog opens, then the display unit
    double m_offsetY = 0.25;
    int m_direction = 2; // upper right
    int m_interior = 0;
    plat::gdi::Color m_color = 255;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;
};
