#pragma once
// What the elements and the document operations know of a view: the one mapping between client
// pixels (y down) and document units (y up), the client size, the display switches the drawing
// reads, repaint requests and a context to draw feedback on. The drawing view (SView) is one;
// tests use a fixed one. Without a window the requests go nowhere and the context is a raster of
// the client size.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class EPath;
class SDoc;

namespace plat::gdi {
class DC;
class Region;
}
namespace plat::ui {
class TrackEventSource;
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
    // Asks for the region (client pixels) to be repainted; nothing here.
    virtual void InvalidateRegion(const plat::gdi::Region& region, bool erase) {}
    // Prepares a context for drawing in this view's mapping; nothing here.
    virtual void OnPrepareDC(plat::gdi::DC& dc) {}
    // The mouse cursor over the client area, by the tracker's hit number; nothing here.
    virtual void SetCursorShape(int shape) {}
    // Where a selection tracker reads the mouse from while it drags, or null (no window: the
    // tracker does not run).
    virtual plat::ui::TrackEventSource* GetTrackSource() const { return nullptr; }
    // The status bar's description of the selection, written again; nothing here.
    virtual void UpdateSelectionStatus() {}
    // The clipboard's text placed as text lines; false here (nothing pasted).
    virtual bool PasteTextAsTextLines() { return false; }
    // Prints the page at once, without the print dialog after the first sheet (`again`);
    // nothing here.
    virtual void PrintDirect(bool again) {}
    // Runs a command of the window's menus (generated/CommandIds.h) as its menu does; false
    // here (nothing ran).
    virtual bool RunCommand(int id) { return false; }

    // Paths that a preview shows on the page before they are applied. Layer 1 draws below the
    // selection's drawing pass, any other value above it.
    struct PreviewPath {
        std::unique_ptr<EPath> path;
        int32_t layer = 0;
    };
    // The view's preview paths, and the outlines the contour builder leaves there for the
    // features that weld them level by level (each carries its level number; those features'
    // callers empty it afterwards). The view owns both lists; null here (none is kept).
    virtual std::vector<PreviewPath>* PreviewPaths() { return nullptr; }
    virtual std::vector<std::unique_ptr<EPath>>* ContourList() { return nullptr; }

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
    // The printable part of the page, in document units.
    IRect printableRect;
    // Set while the cutting panel of this view is open.
    bool cutPanelOpen = false;

    // ---- For the model's windows that pick in the view (the path operation window)
    // Makes the mouse tool current, the one that was current deactivated first; nothing here.
    virtual void SelectTool(int32_t toolId) {}
};

// The view the user works in, for the model's operations that act where the user looks
// (previews, feedback, repaints); null when there is none, as in tests that set none. The view
// side sets it whenever the active view changes.
ViewMapping* ActiveViewMapping();
void SetActiveViewMapping(ViewMapping* view);

// The contour list of the view, or null without a view or when it keeps none.
inline std::vector<std::unique_ptr<EPath>>* ContourListOf(ViewMapping* view)
{
    return view ? view->ContourList() : nullptr;
}

// ---- Drawing modes the elements read, set by the view side (the wire-frame display and the
// TrueType height rule are preferences in force, settings/ModelSettings.h)
// Document units per unit of the printing or export device context: 1.0 until a printing
// context is prepared (10000 over the printer resolution); the vector export sets 10.
extern double PrintScale;

// Puts another printing scale in force for its lifetime and then puts back what it was.
class PrintScaleScope {
public:
    explicit PrintScaleScope(double scale) : previous_(PrintScale) { PrintScale = scale; }
    ~PrintScaleScope() { PrintScale = previous_; }
    PrintScaleScope(const PrintScaleScope&) = delete;
    PrintScaleScope& operator=(const PrintScaleScope&) = delete;

private:
    double previous_;
};
