#pragma once
// The colour replacement tool: a click on a picture paints the current brush colour over the
// clicked colour, either in every pixel of the picture whose colour lies within the tolerance
// of it, or in the connected area of exactly that colour around the click.

#include "generated/ToolIds.h"
#include "tools/SToolBitmap.h"

#include <cstdint>
#include <string>

class SToolColBmp : public SToolBitmap {
public:
    static constexpr int32_t Id = tool::BitmapColour;
    enum Mode : int32_t { WholeImage = 0, Region = 1 };

    explicit SToolColBmp(int32_t id);

    std::string GetClassName() const override { return "SToolColBmp"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Stores the tolerance; "Tout" in any case chooses the whole picture, any other name the
    // connected area.
    void SetMode(const std::string& name, double newTolerance);

    // The largest colour distance that still counts as the clicked colour (whole picture only).
    double tolerance = 1.0;

private:
    // Every pixel within the tolerance of `clicked` becomes `brush`, column by column under a
    // progress window that may stop the work; true when a pixel changed.
    bool ReplaceEverywhere(plat::imaging::Bitmap& image, plat::gdi::Color clicked, plat::gdi::Color brush);
};
