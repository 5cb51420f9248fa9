#pragma once
// The rotation and mirror tool: a click on a picture turns it by a quarter, a half or three
// quarters of a turn or by an entered angle, mirrors it top to bottom or left to right, or
// slants it to the right by an entered angle, according to the mode its command chose.

#include "generated/ToolIds.h"
#include "tools/SToolBitmap.h"

#include <cstdint>
#include <string>

class SToolFlipBmp : public SToolBitmap {
public:
    static constexpr int32_t Id = tool::BitmapFlip;
    enum Mode : int32_t {
        Rotate90 = 0,
        Rotate180 = 1,
        Rotate270 = 2,
        RotateAngle = 3,
        MirrorVertical = 4,
        MirrorHorizontal = 5,
        Italic = 6,
    };

    explicit SToolFlipBmp(int32_t id) : SToolBitmap(id) {}

    std::string GetClassName() const override { return "SToolFlipBmp"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

private:
    void RotateBy(SView& view, EBitmap& bitmap, double degrees, bool repaintBefore);
    void Slant(SView& view, EBitmap& bitmap, double degrees);
};
