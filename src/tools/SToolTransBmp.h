#pragma once
// The colour depth, noise and effects tool: a click on a picture asks, by mode, for a new
// colour resolution, for an amount of noise, for the special-effects chain or for the size of
// the oil-paint effect, and applies it to the whole picture after OK, as one undo level.

#include "generated/ToolIds.h"
#include "tools/SToolBitmap.h"

#include <cstdint>
#include <string>

class SToolTransBmp : public SToolBitmap {
public:
    static constexpr int32_t Id = tool::BitmapTransparency;
    enum Mode : int32_t { ColourResolution = 0, Noise = 1, SpecialEffects = 2, OilPaint = 3 };

    explicit SToolTransBmp(int32_t id) : SToolBitmap(id) {}

    std::string GetClassName() const override { return "SToolTransBmp"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

private:
    void ChangeResolution(SView& view, EBitmap& bitmap);
    void AddNoise(SView& view, EBitmap& bitmap);
    void ApplySpecialEffects(SView& view, EBitmap& bitmap);
    // Pictures of fewer than 16 bits a pixel are refused with a message.
    void ApplyOilPaint(SView& view, EBitmap& bitmap);
};
