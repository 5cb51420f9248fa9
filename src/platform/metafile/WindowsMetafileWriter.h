#pragma once
// Writes a placeable Windows metafile (the .WMF files other programs read): the 22-byte
// placeable header with its bounding box, units per inch and checksum, the metafile header,
// then pens, brushes, polygons, polylines and stretched pictures in 16-bit logical units, and
// the end record.
//
// An enhanced metafile made by MetafileDC converts into one: its path brackets become
// polygons (filled areas, closed outlines), polypolygons (areas of several figures) and
// polylines (open outlines), their curves flattened into short lines; its pictures stay
// pictures.

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace plat::metafile {

class Metafile;

class WindowsMetafileWriter {
public:
    WindowsMetafileWriter();

    // The pen and the brush are replaced only when they differ from those in force; the one
    // replaced is deleted once the new one is selected. A null style draws no line or no fill.
    void SelectPen(uint16_t style, int16_t width, gdi::Color color);
    void SelectBrush(uint16_t style, gdi::Color color, int16_t hatch);
    void SetPolyFillMode(int mode); // gdi::fill values

    // Points in logical units. A polygon or polyline takes at most 32,767 points; a
    // polypolygon's parts give the number of points of each, in order.
    void Polygon(std::span<const Point> points);
    void Polyline(std::span<const Point> points);
    void PolyPolygon(std::span<const Point> points, std::span<const uint16_t> parts);

    // A device-independent picture (its information block with any colour table, then its
    // bits), its part from `source` of `sourceSize` pixels stretched over the logical
    // rectangle, copied as it is.
    void StretchPicture(const Rect& destination, Point source, Size sourceSize, std::span<const uint8_t> info,
                        std::span<const uint8_t> bits);

    // Ends the metafile: the bounding box (logical units, also the window the records draw
    // in) at that many units per inch.
    std::vector<uint8_t> Finish(const Rect& box, uint16_t unitsPerInch);

private:
    struct Object {
        bool made = false;
        uint16_t slot = 0;
    };
    void Record(uint16_t function, std::span<const uint16_t> parameters);
    void Replace(Object& object, uint16_t function, std::span<const uint16_t> parameters);
    uint16_t TakeSlot();

    std::vector<uint8_t> records_;
    uint32_t largestRecord_ = 0; // words
    std::vector<bool> slots_;
    Object pen_;
    Object brush_;
    uint16_t penStyle_ = 0;
    int16_t penWidth_ = 0;
    gdi::Color penColor_ = 0;
    uint16_t brushStyle_ = 0;
    gdi::Color brushColor_ = 0;
    int16_t brushHatch_ = 0;
    int fillMode_ = 0;
};

// The placeable Windows metafile of an enhanced metafile made by MetafileDC. Its frame
// becomes the bounding box, with the top left corner at (0, 0); the units per inch are those
// of the reference device, or fewer when the drawing would not fit in 16-bit coordinates.
// Records other than the paths, pens, brushes, fill modes and pictures MetafileDC writes are
// left out.
std::vector<uint8_t> ToWindowsMetafile(const Metafile& enhanced);

} // namespace plat::metafile
