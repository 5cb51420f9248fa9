#pragma once
// The perspective page object of the effect sheet. The sheet shows it as no tab: it keeps the
// perspective tool's vanishing point, depth ratio, block choice and side colour.

#include "platform/ui/PropertySheet.h"

#include <cstdint>

class CMyPropertyPerspective3d : public plat::ui::PropertyPage {
public:
    static constexpr int IDD = 2958;

    CMyPropertyPerspective3d();

    // x and y truncated to 3 decimals.
    void SetVanishingPoint(double newX, double newY);
    // Clamped to 0..1, else truncated to 2 decimals.
    void SetBackgroundRatio(double ratio);

    double x = 0.0; // vanishing point from the selection's centre, display unit
    double y = 0.0;
    double ratio = 0.0; // "Fond", 0 to 1
    int32_t block = 0;
    // The side colour; only the page's colour dialog changes it.
    uint32_t colour = 0x808080;

protected:
    void BuildControls() override {}
};
