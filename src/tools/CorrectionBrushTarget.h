#pragma once
// What the correction brush's floating panel (CDlgAdoucir) reaches of the brush
// (SToolCorrectVisual) it drives: the profile keys of its sizes, the sizes and source spot it
// writes, and the brush's settings, outline and weight mask. The panel knows the brush only
// through it.

#include "geometry/GeoTypes.h"

#include <cstdint>

class SView;
namespace plat::gdi {
class DC;
}

class CorrectionBrushTarget {
public:
    // Profile keys of section "Preference": the retouch half size, the soften quality and the
    // soften dimension.
    static constexpr const char* RetouchSizeKey = "S_C_I";
    static constexpr const char* QualityKey = "S_OB_I";
    static constexpr const char* DimensionKey = "S_DB_I";

    virtual ~CorrectionBrushTarget() = default;

    // Starts the tool in a mode: the sizes from the profile, the panel made (or told the new
    // mode), the retouch brush built; no source yet.
    virtual void OpenSettings(SView* view, int32_t mode) = 0;
    // Frees the patch and the brush, saves and closes the panel, and goes back to the retouch
    // mode without a source.
    virtual void ReleaseImages() = 0;
    // The retouch weight mask, the size of the source rectangle: 255 at the centre fading to 0
    // on the inscribed ellipse.
    virtual void CreateBrushImage() = 0;
    // The source marker (a dark red circle with a cross), drawn in the context's raster mode:
    // drawing it twice erases it. Only in the tool's view, once a source is set.
    virtual void DrawBrushOutline(SView* view, plat::gdi::DC* dc) = 0;

    // ---- The sizes and the source spot (the panel writes the sizes) ---------------------------
    // Retouch: the source spot in pixels of the source picture. Soften: the client rectangle
    // of the brush circle last drawn.
    IRect sourceRect{0, 0, 5, 5};
    IPoint sourceCentre{0, 0};
    IPoint halfSize{5, 5};
    int32_t quality = 3;   // size of the smoothing filter, 3 to 9
    int32_t dimension = 9; // soften brush size in pixels, at least 3
};
