#pragma once
// The values a device context takes and answers, apart from the context itself: raster
// operations, mapping and background modes, text and format flags, point types, the stock
// objects, and the measures of the device and of the selected font. The inside of the context
// (DCQt.h) and the font service use them without needing the context.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>

namespace plat::gdi {

// Raster operations for pens and brushes (the result is computed per pixel from the pen or
// brush colour P and the destination D).
namespace rop {
constexpr int Black = 1;      // 0
constexpr int Not = 6;        // ~D
constexpr int XorPen = 7;     // P ^ D
constexpr int NotXorPen = 10; // ~(P ^ D)
constexpr int CopyPen = 13;   // P
} // namespace rop

// Raster operations of block transfers (source S, destination D).
namespace blt {
constexpr uint32_t SrcCopy = 0x00CC0020;   // S
constexpr uint32_t SrcPaint = 0x00EE0086;  // S | D
constexpr uint32_t SrcAnd = 0x008800C6;    // S & D
constexpr uint32_t SrcInvert = 0x00660046; // S ^ D
constexpr uint32_t DstInvert = 0x00550009; // ~D
constexpr uint32_t Blackness = 0x00000042;
constexpr uint32_t Whiteness = 0x00FF0062;
constexpr uint32_t PatCopy = 0x00F00021;   // P (the selected brush)
constexpr uint32_t PatInvert = 0x005A0049; // P ^ D
} // namespace blt

// Mapping modes.
namespace mapmode {
constexpr int Text = 1;        // one logical unit is one device pixel, y down
constexpr int HiEnglish = 5;   // one logical unit is 1/1000 inch, y up
constexpr int Isotropic = 7;   // window and viewport, equal units on both axes
constexpr int Anisotropic = 8; // window and viewport, free scales
} // namespace mapmode

// Background modes for text and the gaps of styled pens and hatches.
namespace bkmode {
constexpr int Transparent = 1;
constexpr int Opaque = 2;
} // namespace bkmode

// Text alignment flags: one horizontal value ORed with one vertical value.
namespace textalign {
constexpr uint32_t Left = 0;
constexpr uint32_t Right = 2;
constexpr uint32_t Center = 6;
constexpr uint32_t Top = 0;
constexpr uint32_t Bottom = 8;
constexpr uint32_t Baseline = 24;
constexpr uint32_t UpdateCP = 1; // draw at and advance the current position
} // namespace textalign

// Options of ExtTextOut.
namespace eto {
constexpr uint32_t Opaque = 2;
constexpr uint32_t Clipped = 4;
} // namespace eto

// Format flags of DrawText.
namespace dt {
constexpr uint32_t Left = 0x0;
constexpr uint32_t Center = 0x1;
constexpr uint32_t Right = 0x2;
constexpr uint32_t VCenter = 0x4;
constexpr uint32_t Bottom = 0x8;
constexpr uint32_t WordBreak = 0x10;
constexpr uint32_t SingleLine = 0x20;
constexpr uint32_t ExpandTabs = 0x40;
constexpr uint32_t NoClip = 0x100;
constexpr uint32_t ExternalLeading = 0x200;
constexpr uint32_t CalcRect = 0x400;
} // namespace dt

// Point types of PolyDraw and GetPath.
namespace pt {
constexpr uint8_t CloseFigure = 1;
constexpr uint8_t LineTo = 2;
constexpr uint8_t BezierTo = 4;
constexpr uint8_t MoveTo = 6;
} // namespace pt

// The colour GetPixel answers for a point outside the surface or the clip.
constexpr Color InvalidColor = 0xFFFFFFFF;

// Stock objects.
namespace stock {
constexpr PenRecord BlackPen()
{
    return PenRecord{pen::Solid, 0, 0, MakeColor(0, 0, 0)};
}
constexpr PenRecord WhitePen()
{
    return PenRecord{pen::Solid, 0, 0, MakeColor(255, 255, 255)};
}
constexpr PenRecord NullPen()
{
    return PenRecord{pen::Null, 0, 0, 0};
}
constexpr BrushRecord BlackBrush()
{
    return BrushRecord{brush::Solid, MakeColor(0, 0, 0), 0};
}
constexpr BrushRecord WhiteBrush()
{
    return BrushRecord{brush::Solid, MakeColor(255, 255, 255), 0};
}
constexpr BrushRecord NullBrush()
{
    return BrushRecord{brush::Null, 0, 0};
}
} // namespace stock

// What the device is.
struct DeviceCaps {
    int pixelsPerInchX = 96;
    int pixelsPerInchY = 96;
    int width = 0;  // pixels
    int height = 0; // pixels
    int bitsPerPixel = 32;
    int planes = 1;
    bool printing = false;
};

// Font measures in logical units.
struct TextMetrics {
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internalLeading = 0;
    int32_t externalLeading = 0;
    int32_t aveCharWidth = 0;
    int32_t maxCharWidth = 0;
};

} // namespace plat::gdi
