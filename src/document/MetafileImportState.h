#pragma once
// The drawing state the metafile converter keeps from one record to the next, as a device
// context would while the records were played: mapping, current position, pen, brush, text
// colour and font, a clip rectangle and the table of created pens and brushes. It lives for
// the whole program: mapping, current position, text colour and font carry over from one
// metafile into the next until that one sets its own.

#include "elements/SElemFwd.h"
#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/metafile/MetafileRecord.h"

#include <array>
#include <cstdint>
#include <vector>

namespace plat::metafile {
struct Header;
}

class EPath;
class EShape;
class ViewMapping;

// A created pen or brush of the object table, under the handle index the metafile gave it.
struct MetafileObjectEntry {
    enum Kind : int32_t { Pen = 0, Brush = 1 };

    uint32_t handle = 0;
    int32_t kind = Pen;
    uint32_t style = 0;
    int32_t width = 0; // pens: logical units
    plat::gdi::Color colour = 0;
};

class MetafileImportState {
public:
    // Turns one record into elements appended to `elements` and updates the state. `view`
    // (may be null) is the view elements that need one are made for.
    void ConvertRecord(const plat::metafile::Record& record, ViewMapping* view, ElemList& elements);
    // Takes the device of the metafile about to be converted from its header: the reference
    // device of an enhanced metafile, the bounding box and units per inch of a placeable one.
    void BeginMetafile(const plat::metafile::Header& header);
    // Back to the values the program starts with.
    void Reset();

    // ---- Mapping ---------------------------------------------------------------------------
    // Logical units go through the world transform to page units, through the window and the
    // viewport (or the mapping mode's fixed units) to device units, and the device's own
    // resolution brings them to document units, y turned upward.
    int32_t mapMode = 0;
    double windowExtentX = 0.0;
    double windowExtentY = 0.0;
    double viewportExtentX = 0.0;
    double viewportExtentY = 0.0;
    // One remembered copy of the four extents (window x, y, viewport x, y).
    std::array<double, 4> savedExtents{};
    double windowOriginX = 0.0;
    double windowOriginY = 0.0;
    double viewportOriginX = 0.0;
    double viewportOriginY = 0.0;
    plat::metafile::Transform world;
    // Device units per inch; 0 while no metafile has said (the screen's then).
    double devicePerInch = 0.0;
    // A placeable Windows metafile: its window maps onto its bounding box.
    bool placeable = false;
    plat::Rect placeableBox;

    // ---- Drawing state ---------------------------------------------------------------------
    IPoint currentPosition; // document units
    IRect clipRect;         // document units, normalised; empty for no clip
    std::vector<IRect> savedClipRects;
    std::vector<MetafileObjectEntry> objects;
    plat::gdi::Color penColour = 0;
    int32_t penWidth = 150; // document units
    uint32_t penStyle = plat::gdi::pen::Solid;
    plat::gdi::Color brushColour = 0;
    uint32_t brushStyle = plat::gdi::brush::Solid;
    plat::gdi::Color textColour = 0;
    // The font as its record gave it (logical units), and as last mapped (document units).
    plat::gdi::FontRecord logicalFont;
    plat::gdi::FontRecord font; // its face name holds up to 31 characters and the terminator
    bool fontSeen = false;
    // The screen's horizontal pixels per inch, measured at the first record ever converted.
    int32_t screenPixelsPerInch = 0;

    // ---- Path bracket ------------------------------------------------------------------------
    // The figures recorded between the begin and end path records, in document units.
    struct Figure {
        std::vector<int32_t> kinds;
        PointList points;
        bool closed = false;
    };
    bool inPath = false;
    std::vector<Figure> figures;
    // The fill rule of polygons and paths: even-odd (alternate) unless the metafile asks for
    // non-zero (winding); kept and put back with the device context's state.
    bool nonZeroFill = false;
    std::vector<bool> savedFillRules;
    // The group that fills several outlines together by the current fill rule.
    int32_t FillGroupKind() const;

private:
    struct SavedMapping {
        double origins[4];
        plat::metafile::Transform world;
    };
    std::vector<SavedMapping> savedMappings;

    // Device units per logical unit along x and y, signed: the window and viewport, or the
    // mapping mode's fixed units.
    void PageScale(double& sx, double& sy) const;
    double DevicePerInch() const;
    IPoint Map(double x, double y) const;
    // A logical length (pen width, font height) in document units.
    double MapLength(double length) const;
    // The normalised document rectangle of a box of logical units.
    IRect MapBox(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // Whether the mapping keeps boxes upright (no turn, no slant from the world transform).
    bool KeepsBoxesUpright() const;
    // The angle the mapping turns the x axis by, degrees counter-clockwise as seen.
    double TurnDegrees() const;

    // Pen colour, pen width, pen style, brush colour, brush style, from the state.
    void ApplyStyle(SElem& element) const;
    void ApplyPenOnly(SElem& element) const;
    // Appends the path whole, or the pieces of it inside the clip rectangle.
    void AppendClipped(std::unique_ptr<EPath> path, ElemList& elements) const;
    void AppendArc(const plat::metafile::Record& record, ElemList& elements);
    void AppendText(const plat::metafile::Record& record, ViewMapping* view, ElemList& elements);
    void AppendPicture(const plat::metafile::Record& record, ViewMapping* view, ElemList& elements) const;
    // Closed outlines of boxes as figures in document units; the corner ellipse's width and
    // height in logical units (0 for sharp corners).
    Figure RectangleFigure(const plat::Rect& box, double cornerWidth, double cornerHeight) const;
    Figure EllipseFigure(const plat::Rect& box) const;
    // Figures as one element: a path, or an even-odd group of closed paths.
    std::unique_ptr<SElem> MakeShape(std::vector<Figure> parts, bool closeAll, ViewMapping* view) const;
    // Records inside a path bracket add to its figures; false for records that draw nothing.
    bool AddToPath(const plat::metafile::Record& record);
    void DrawPath(bool fill, bool stroke, ViewMapping* view, ElemList& elements);
    // Narrows the clip rectangle to a document rectangle.
    void IntersectClip(const IRect& rect);
    // The path, when it is an upright rectangle, joins the clip rectangle as the region mode
    // says.
    void ClipToPath(uint32_t regionMode);
    void SelectObject(uint32_t handle);
    void EndOfFile();
};
