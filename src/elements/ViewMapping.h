#pragma once
// What the elements and the document operations know of a view: the one mapping between client
// pixels (y down) and document units (y up), the client size, the display switches the drawing
// reads, repaint requests and a context to draw feedback on. The drawing view (SView) is one;
// tests use a fixed one. Without a window the requests go nowhere and the context is a raster of
// the client size.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <memory>

class SDoc;

namespace plat::gdi {
class DC;
}

class ViewMapping {
public:
    ViewMapping() = default;
    virtual ~ViewMapping() = default;
    ViewMapping(const ViewMapping&) = delete;
    ViewMapping& operator=(const ViewMapping&) = delete;

    // The document shown, or null.
    virtual SDoc* GetDocument() const { return nullptr; }

    // Conversions between client pixels and document units. The document-to-client ones
    // treat a scale of exactly 0 (before the first layout) as 1.0 and store that back.
    int32_t ClientToDocX(int32_t px) const;
    int32_t ClientToDocY(int32_t py) const;
    IPoint ClientToDoc(IPoint client) const;
    int32_t DocToClientX(int32_t dx);
    int32_t DocToClientY(int32_t dy);
    double DocToClientXd(double dx);
    double DocToClientYd(double dy);
    IPoint DocToClient(IPoint doc);
    // (X(left), Y(bottom), X(right), Y(top)): a normalised client rectangle gives a
    // normalised document rectangle.
    IRect ClientRectToDoc(const IRect& client) const;
    // (X(left), Y(top), X(right), Y(bottom)), not normalised: the document top is the lower
    // edge on screen.
    IRect DocRectToClient(const IRect& doc);

    // A document length in the current display unit, and back.
    double ToDisplayUnits(double length) const;
    double FromDisplayUnits(double value) const;

    // (0, 0, client width, client height).
    IRect GetClientRect() const;
    // Sets the client size; the flip row follows it.
    void SetClientSize(int32_t width, int32_t height);

    // Asks for the rectangle (client pixels) to be repainted; nothing here.
    virtual void InvalidateArea(const IRect& rect, bool erase);
    void InvalidateAll(bool erase = true) { InvalidateArea(GetClientRect(), erase); }
    // A device context on the client area, prepared for feedback; here a raster of the client
    // size.
    virtual std::unique_ptr<plat::gdi::DC> CreateClientDC();
    // The text caret's needs: the window takes the keyboard focus, and the client area scrolls
    // by that many pixels when the caret nears its edge (the scroll position then changes).
    // Nothing here.
    virtual void TakeFocus() {}
    virtual void ScrollHorizontalDuringDrag(int32_t, bool) {}
    virtual void ScrollVerticalDuringDrag(int32_t, bool) {}

    // ---- Mapping (document units per pixel, origin at client column 0 and row clientBottom)
    int32_t originX = 0;
    int32_t originY = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t clientBottom = 1; // always clientHeight + 1
    IPoint scrollPos;

    // Largest client coordinate magnitude for which shapes draw their own outlines and
    // round markers; beyond it they switch to clipped outlines.
    double coordinateLimit = 32767.0;
    // "Points de constructions": selected shapes draw their construction markers.
    bool showConstruction = false;
    // "Direction des chemins": shapes draw their direction marks.
    bool showPathDirections = false;
    // "Visualiser l'ordre des objets": the document numbers the elements as they draw.
    bool showObjectOrder = false;
    // Set while the view prints a sheet.
    bool printing = false;
};

// The view the user works in, for the model's operations that act where the user looks
// (previews, feedback, repaints); null when there is none, as in tests that set none. The view
// side sets it whenever the active view changes.
ViewMapping* ActiveViewMapping();
void SetActiveViewMapping(ViewMapping* view);
