#pragma once
// The colour adjustment tool: a click on a picture adjusts its colours by mode: saturation,
// gamma, contrast and brightness in the colour configuration dialog, a shaded tint, an
// intensity detection, or the negative. Each change after OK is one undo level.

#include "generated/ToolIds.h"
#include "tools/SToolBitmap.h"

#include <cstdint>
#include <string>

class SToolModifColorBmp : public SToolBitmap {
public:
    static constexpr int32_t Id = tool::BitmapModifyColour;
    enum Mode : int32_t { ColourConfiguration = 0, ShadedTint = 1, IntensityDetection = 2, Negative = 3 };

    explicit SToolModifColorBmp(int32_t id) : SToolBitmap(id) {}

    std::string GetClassName() const override { return "SToolModifColorBmp"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

private:
    bool ConfigureColours(SView& view, EBitmap& bitmap);
    bool TintHues(SView& view, EBitmap& bitmap);
    bool DetectIntensity(SView& view, EBitmap& bitmap);
    bool MakeNegative(SView& view, EBitmap& bitmap);
};
