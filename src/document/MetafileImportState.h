#pragma once
// The drawing state the metafile converter keeps from one record to the next, as a device
// context would while the records were played: mapping, current position, pen, brush, text
// colour and font, a clip rectangle and the table of created pens and brushes. It lives for
// the whole program: mapping, current position, text colour and font carry over from one
// metafile into the next until that one sets its own.

#include "elements/SElem.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace plat::metafile {
struct Record;
}

class EShape;
class SView;

// A created pen or brush of the object table, under the handle index the metafile gave it.
struct MetafileObjectEntry {
    enum Kind : int32_t { Pen = 0, Brush = 1 };

    uint32_t handle = 0;
    int32_t kind = Pen;
    uint32_t style = 0;
    int32_t width = 0; // pens: document units
    plat::gdi::Color colour = 0;
};

class MetafileImportState {
public:
    // Turns one record into elements appended to `elements` and updates the state. `view`
    // (may be null) is the view elements that need one are made for.
    void ConvertRecord(const plat::metafile::Record& record, SView* view, SElem::ElemList& elements);
    // Back to the values the program starts with.
    void Reset();

    // ---- Mapping ---------------------------------------------------------------------------
    int32_t mapMode = 0;
    bool anisotropic = false; // the scales follow the extents at every record
    double scaleX = 1.0;      // document units per logical unit
    double scaleY = 1.0;
    int32_t yFactor = -1; // multiplies every mapped y
    double windowExtentX = 0.0;
    double windowExtentY = 0.0;
    double viewportExtentX = 0.0;
    double viewportExtentY = 0.0;
    // One remembered copy of the four extents (window x, y, viewport x, y).
    std::array<double, 4> savedExtents{};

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
    plat::gdi::FontRecord font; // its face name holds up to 31 characters and the terminator
    bool fontSeen = false;
    // The screen's horizontal pixels per inch, measured at the first record ever converted.
    int32_t screenPixelsPerInch = 0;

private:
    IPoint Map(int32_t x, int32_t y);
    // The normalised document rectangle of a box of logical units.
    IRect MapBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The anisotropic scales from the extents; an extent of 0 leaves the scale alone.
    void FollowExtents();
    // The y factor that turns the y direction of the extents upward.
    void OrientFromExtents();

    // Pen colour, pen width, pen style, brush colour, brush style, from the state.
    void ApplyStyle(SElem& element) const;
    void ApplyPenOnly(SElem& element) const;
    // Appends the path whole, or the pieces of it inside the clip rectangle.
    void AppendClipped(std::unique_ptr<EPath> path, SElem::ElemList& elements) const;
    void AppendArc(const plat::metafile::Record& record, SElem::ElemList& elements);
    void AppendText(const plat::metafile::Record& record, SView* view, SElem::ElemList& elements);
    void SelectObject(uint32_t handle);
    void EndOfFile();
};
