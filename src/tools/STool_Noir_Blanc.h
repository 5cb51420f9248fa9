#pragma once
// The black and white point tool (tool 42): a first click on a picture takes the colour that is
// to become white, a second click on the same picture the colour that is to become black; every
// pixel of the picture is then stretched channel by channel between the two, in one undo level.
// The colours are read from the picture as the view shows it, averaged over the clicked pixel
// and those of its eight neighbours that lie on the picture.

#include "generated/ToolIds.h"
#include "tools/STool.h"

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>

class SDoc;
class EBitmap;

class STool_Noir_Blanc : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    static constexpr int32_t Id = tool::BlackAndWhite;

    explicit STool_Noir_Blanc(int32_t id);

    std::string GetClassName() const override { return "STool_Noir_Blanc"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // The status bar asks for the white point, then for the black point.
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // The level of one channel once `black` (of that channel) becomes 0 and `white` 255.
    static uint8_t StretchChannel(uint8_t value, uint8_t black, uint8_t white);

    // The picture of the first click, kept until the second click has been applied.
    EBitmap* target = nullptr;
    // 1: the next click takes the white point; 0: the black point.
    int32_t phase = 1;
    plat::gdi::Color whitePoint = 0;
    plat::gdi::Color blackPoint = 0;

private:
    // The averaged screen colour around the client point; false when nothing could be read.
    bool Sample(SView& view, plat::gdi::DC& dc, int32_t x, int32_t y, plat::gdi::Color& colour) const;
    void Stretch(SView& view);
};
