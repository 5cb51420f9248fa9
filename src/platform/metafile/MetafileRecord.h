#pragma once
// One drawing record of a metafile, decoded into plain values. Enhanced metafile records
// arrive with their own type numbers; the records of a Windows metafile arrive under the
// number of the enhanced record they stand for (a polyline as Polyline16, a text as
// ExtTextOutA), so that one record converter serves both kinds of file.
//
// Only the fields of the record's own type are filled; every other field keeps its default.

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::metafile {

// Enhanced metafile record types.
namespace emr {
constexpr uint32_t None = 0; // a Windows metafile record without an enhanced counterpart here
constexpr uint32_t Header = 1;
constexpr uint32_t PolyBezier = 2;
constexpr uint32_t Polygon = 3;
constexpr uint32_t Polyline = 4;
constexpr uint32_t PolyBezierTo = 5;
constexpr uint32_t PolylineTo = 6;
constexpr uint32_t PolyPolyline = 7;
constexpr uint32_t PolyPolygon = 8;
constexpr uint32_t SetWindowExtEx = 9;
constexpr uint32_t SetWindowOrgEx = 10;
constexpr uint32_t SetViewportExtEx = 11;
constexpr uint32_t SetViewportOrgEx = 12;
constexpr uint32_t Eof = 14;
constexpr uint32_t SetMapMode = 17;
constexpr uint32_t SetPolyFillMode = 19;
constexpr uint32_t SetTextColor = 24;
constexpr uint32_t MoveToEx = 27;
constexpr uint32_t IntersectClipRect = 30;
constexpr uint32_t SaveDC = 33;
constexpr uint32_t RestoreDC = 34;
constexpr uint32_t SetWorldTransform = 35;
constexpr uint32_t ModifyWorldTransform = 36;
constexpr uint32_t SelectObject = 37;
constexpr uint32_t CreatePen = 38;
constexpr uint32_t CreateBrushIndirect = 39;
constexpr uint32_t DeleteObject = 40;
constexpr uint32_t Ellipse = 42;
constexpr uint32_t Rectangle = 43;
constexpr uint32_t RoundRect = 44;
constexpr uint32_t Arc = 45;
constexpr uint32_t Pie = 47;
constexpr uint32_t LineTo = 54;
constexpr uint32_t ArcTo = 55;
constexpr uint32_t BeginPath = 59;
constexpr uint32_t EndPath = 60;
constexpr uint32_t CloseFigure = 61;
constexpr uint32_t FillPath = 62;
constexpr uint32_t StrokeAndFillPath = 63;
constexpr uint32_t StrokePath = 64;
constexpr uint32_t SelectClipPath = 67;
constexpr uint32_t AbortPath = 68;
constexpr uint32_t StretchBlt = 77;
constexpr uint32_t StretchDIBits = 81;
constexpr uint32_t ExtCreateFontIndirectW = 82;
constexpr uint32_t ExtTextOutA = 83;
constexpr uint32_t ExtTextOutW = 84;
constexpr uint32_t PolyBezier16 = 85;
constexpr uint32_t Polygon16 = 86;
constexpr uint32_t Polyline16 = 87;
constexpr uint32_t PolyBezierTo16 = 88;
constexpr uint32_t PolylineTo16 = 89;
constexpr uint32_t PolyPolyline16 = 90;
constexpr uint32_t PolyPolygon16 = 91;
constexpr uint32_t ExtCreatePen = 95;
} // namespace emr

// Mapping modes of the mapping mode record.
namespace mapmode {
constexpr uint32_t Text = 1;
constexpr uint32_t LoMetric = 2;  // 0.1 mm
constexpr uint32_t HiMetric = 3;  // 0.01 mm
constexpr uint32_t LoEnglish = 4; // 0.01 inch
constexpr uint32_t HiEnglish = 5; // 0.001 inch
constexpr uint32_t Twips = 6;     // 1/1440 inch
constexpr uint32_t Isotropic = 7;
constexpr uint32_t Anisotropic = 8;
} // namespace mapmode

// Stock objects a select record may name instead of a created object: the high bit set.
namespace stock {
constexpr uint32_t WhiteBrush = 0x80000000;
constexpr uint32_t LtGrayBrush = 0x80000001;
constexpr uint32_t GrayBrush = 0x80000002;
constexpr uint32_t DkGrayBrush = 0x80000003;
constexpr uint32_t BlackBrush = 0x80000004;
constexpr uint32_t NullBrush = 0x80000005;
constexpr uint32_t WhitePen = 0x80000006;
constexpr uint32_t BlackPen = 0x80000007;
constexpr uint32_t NullPen = 0x80000008;
constexpr uint32_t OemFixedFont = 0x8000000A;
constexpr uint32_t AnsiFixedFont = 0x8000000B;
constexpr uint32_t AnsiVarFont = 0x8000000C;
constexpr uint32_t SystemFont = 0x8000000D;
constexpr uint32_t DeviceDefaultFont = 0x8000000E;
constexpr uint32_t DefaultPalette = 0x8000000F;
constexpr uint32_t SystemFixedFont = 0x80000010;
constexpr uint32_t DefaultGuiFont = 0x80000011;
constexpr uint32_t DcBrush = 0x80000012;
constexpr uint32_t DcPen = 0x80000013;

constexpr bool IsStock(uint32_t handle)
{
    return (handle & 0x80000000u) != 0;
}
} // namespace stock

// How a world transform record combines its transform with the current one.
namespace transformmode {
constexpr uint32_t Identity = 1;
constexpr uint32_t LeftMultiply = 2;  // the record's transform applies first
constexpr uint32_t RightMultiply = 3; // the record's transform applies last
constexpr uint32_t Set = 4;
} // namespace transformmode

// A world transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct Transform {
    float m11 = 1.0f, m12 = 0.0f, m21 = 0.0f, m22 = 1.0f, dx = 0.0f, dy = 0.0f;
};

// Options of a text record.
namespace textoption {
constexpr uint32_t Opaque = 0x0002;
constexpr uint32_t Clipped = 0x0004;
} // namespace textoption

// A font record (ExtCreateFontIndirectW).
struct Font {
    // The font's numbers as stored; the face name here is the Windows-1252 form of `faceName`
    // ('?' for a character the code page cannot hold), zero-terminated.
    gdi::FontRecord record;
    // The face name as stored, up to its first zero (32 characters at most).
    std::u16string faceName;
};

// A text record (ExtTextOutA, ExtTextOutW).
//
// The 8-bit record gives no height of its own: its font height is measured against the
// window extent, and a metafile may have set no window extent (0). Such a record cannot be
// sized and is to be skipped, never divided by.
struct Text {
    Point reference;      // logical units
    uint32_t options = 0; // textoption flags
    Rect rectangle;       // clipping or opaquing rectangle, logical units
    uint32_t graphicsMode = 0;
    float xScale = 0.0f; // enhanced records only
    float yScale = 0.0f;
    uint32_t characterCount = 0;
    std::string narrow;  // ExtTextOutA: the characters as stored (normally Windows-1252)
    std::u16string wide; // ExtTextOutW: the characters as stored

    // The characters as UTF-8: the 8-bit ones read as Windows-1252, the wide ones as UTF-16
    // (a lone surrogate becomes U+FFFD).
    std::string ToUtf8() const;
};

// A device-independent picture carried by a bitmap record.
struct Dib {
    // The information header.
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0; // below 0: the first stored row is the top row
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    uint32_t colorsImportant = 0;

    // The header followed by its colour table (2 to the bit count entries at 8 bits or less,
    // fewer when the header says it uses fewer) or, for bit-field pictures, the three colour
    // masks: a complete bitmap information block.
    std::vector<uint8_t> info;
    uint32_t colorCount = 0; // entries of the colour table in `info`
    std::vector<uint8_t> bits;

    // The picture as the bytes of a .bmp file (file header, information block, bits).
    std::vector<uint8_t> ToBmpFile() const;
};

// A bitmap record (StretchBlt, StretchDIBits).
struct Blit {
    Point destination;    // logical units
    Size destinationSize; // logical units
    Point source;         // source picture pixels
    Size sourceSize;
    uint32_t rasterOperation = 0;
    uint32_t colorUsage = 0; // 0 RGB colour table, 1 palette indices
    // Absent when the record carries no picture (a pattern or colour fill), or a picture that
    // is not complete: a header of another kind, a size or depth that cannot be, a colour
    // table or pixels shorter than the header needs.
    std::optional<Dib> dib;
};

struct Record {
    // The enhanced record type (emr); emr::None for a Windows metafile record without one.
    uint32_t type = emr::None;
    // The type as stored: the enhanced record type, or the Windows metafile function number.
    uint32_t storedType = 0;
    // The record's bytes after its size and type, as stored. Valid while the metafile lives.
    std::span<const uint8_t> parameters;

    // Poly, bitmap and text records: the bounding rectangle as stored (device units). A
    // Windows metafile stores none: its bitmap records get the destination rectangle.
    Rect bounds;
    // Poly records: the points, 16-bit ones widened with their sign.
    std::vector<Point> points;
    // PolyPolyline and PolyPolygon: the number of points of each part, in order; their sum
    // never exceeds the number of points.
    std::vector<uint32_t> polyCounts;
    // Window and viewport origins, MoveToEx, LineTo.
    Point point;
    // Window and viewport extents, signed as stored.
    Size extent;
    // Ellipse, Rectangle, RoundRect, Arc, ArcTo, Pie; IntersectClipRect's rectangle.
    Rect box;
    // Arc, ArcTo and Pie: the radial start and end points.
    Point arcStart;
    Point arcEnd;
    // RoundRect: the corner ellipse's width and height.
    Size corner;
    // SetMapMode.
    uint32_t mapMode = 0;
    // SetPolyFillMode: 1 alternate (even-odd), 2 winding (non-zero).
    uint32_t polyFillMode = 0;
    // SetTextColor.
    gdi::Color color = 0;
    // SelectObject and DeleteObject: the object named; CreatePen, CreateBrushIndirect and
    // ExtCreateFontIndirectW: the object made. A Windows metafile's object slot n is handle
    // n + 1, as enhanced metafiles number their objects from 1.
    uint32_t handle = 0;
    // RestoreDC: the level to go back to, as stored (below 0: relative to the current one).
    int32_t savedLevel = 0;
    // CreatePen: style, width (x; y as stored) and colour. ExtCreatePen: the style word, the
    // width and the colour; a pen whose brush is hollow gets the null style.
    gdi::PenRecord pen;
    // SetWorldTransform and ModifyWorldTransform (with its transformmode).
    Transform transform;
    uint32_t transformMode = 0;
    // SelectClipPath: how the path joins the clip (gdi::rgn).
    uint32_t regionMode = 0;
    // CreateBrushIndirect: style, colour and hatch.
    gdi::BrushRecord brush;
    Font font;
    Text text;
    Blit blit;
};

} // namespace plat::metafile
