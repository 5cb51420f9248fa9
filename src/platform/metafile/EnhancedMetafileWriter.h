#pragma once
// Writes an enhanced metafile (EMF) record by record: the header, pens and brushes, path
// brackets of moves, lines and Bezier curves that are then filled, stroked or both, and the
// end record, and pictures as stretched device-independent bitmaps. The records are those
// every EMF player knows, in device units of the reference device the header describes.

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat::metafile {

class EnhancedMetafileWriter {
public:
    // The reference device: its size in pixels and in micrometres (which gives its resolution).
    // The description is stored as given, in UTF-16, followed by one zero.
    EnhancedMetafileWriter(Size devicePixels, Size deviceMicrometers, const std::string& description);

    // Pens, brushes and the fill mode are written only when they differ from those in force.
    // A pen of a width above one is geometric, with its caps and joins; a null style draws no
    // line.
    void SelectPen(uint32_t style, uint32_t width, gdi::Color color);
    void SelectBrush(const gdi::BrushRecord& brush);
    void SetPolyFillMode(int mode); // gdi::fill values

    void BeginPath();
    void MoveTo(Point p);
    void LinesTo(std::span<const Point> points);
    // Three points per curve: two control points and the end.
    void BeziersTo(std::span<const Point> points);
    void CloseFigure();
    // Ends the path and paints it with the brush, the pen or both.
    void EndPath(bool fill, bool stroke);

    // A picture of 24-bit pixels (blue, green, red), `stride` bytes a row, top row first,
    // stretched over the destination (device units). Nothing for an empty picture or
    // destination, or when the rows are shorter than the size says.
    void StretchPicture(const Rect& destination, int32_t width, int32_t height,
                        std::span<const uint8_t> rows, std::size_t stride);

    // Ends the metafile: the end record, then the header takes the bounds of all that was
    // painted (device units), the frame (0.01 mm), the record count and the total size.
    std::vector<uint8_t> Finish(const Rect& frame);

    // The bounds of what the path brackets covered so far, device units; empty before the first.
    Rect DrawnBounds() const;

private:
    void Record(uint32_t type, std::span<const uint32_t> parameters);
    void PolyRecord(uint32_t type, std::span<const Point> points);
    void Cover(Point p);
    void ReplaceObject(uint32_t handle, uint32_t stockObject, uint32_t createType,
                       std::span<const uint32_t> parameters);

    std::vector<uint8_t> bytes_;
    uint32_t recordCount_ = 0;
    bool hasPen_ = false;
    uint32_t penStyle_ = 0;
    uint32_t penWidth_ = 0;
    gdi::Color penColor_ = 0;
    bool hasBrush_ = false;
    gdi::BrushRecord brush_;
    int fillMode_ = 0;
    // What the path being built covers, and what all painted paths covered.
    bool pathCovered_ = false;
    Rect pathBounds_;
    bool drawn_ = false;
    Rect drawnBounds_;
};

} // namespace plat::metafile
