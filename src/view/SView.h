#pragma once
// The drawing view of one document: the one mapping between client pixels (y down) and
// document units (y up), the client area, repaint requests and the view switches that change
// how elements draw. The window side of the view (painting, scrolling, commands) is built on
// top of this.

#include "geometry/GeoTypes.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <memory>
#include <vector>

class EPath;
class SDoc;

namespace plat::ui {
class TrackEventSource;
}

class SView {
public:
    explicit SView(SDoc* doc = nullptr);
    virtual ~SView();
    SView(const SView&) = delete;
    SView& operator=(const SView&) = delete;

    SDoc* GetDocument() const { return m_doc; }
    void SetDocument(SDoc* doc) { m_doc = doc; }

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

    // Asks for the rectangle (client pixels) to be repainted, clipped to the client area; an
    // empty rectangle does nothing. The requests gather in one pending rectangle until the
    // next paint takes them.
    virtual void InvalidateArea(const IRect& rect, bool erase);
    // The pending repaint area (empty when none) and whether any request asked for erasing.
    const IRect& GetPendingRepaint() const { return m_pendingRepaint; }
    bool PendingRepaintErases() const { return m_pendingErase; }
    void ClearPendingRepaint();
    // Asks for the pixels of the region to be repainted, and only those; clipped to the client
    // area. The pending repaint rectangle grows by the region's box.
    virtual void InvalidateRegion(const plat::gdi::Region& region, bool erase);
    // Every pixel asked for since the last paint took the requests.
    const plat::gdi::Region& GetPendingRegion() const { return m_pendingRegion; }

    // Shows the mouse cursor shape (plat::ui::TrackerCursor) over the view.
    virtual void SetCursorShape(int shape) { m_cursorShape = shape; }
    int GetCursorShape() const { return m_cursorShape; }

    // Where the selection tracker's drag takes its mouse events: the window of the view while
    // a button is down, null when there is no window.
    plat::ui::TrackEventSource* GetTrackSource() const { return m_trackSource; }
    void SetTrackSource(plat::ui::TrackEventSource* source) { m_trackSource = source; }

    // ---- Mapping (document units per pixel, origin at client column 0 and row clientBottom)
    int32_t originX = 0;
    int32_t originY = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t clientBottom = 1; // always clientHeight + 1

    // Largest client coordinate magnitude for which shapes draw their own outlines and
    // round markers; beyond it they switch to clipped outlines.
    double coordinateLimit = 32767.0;
    // "Points de constructions": selected shapes draw their construction markers.
    bool showConstruction = false;
    // "Direction des chemins": shapes draw their direction marks.
    bool showPathDirections = false;
    // "Visualiser l'ordre des objets": the document numbers the elements as they draw.
    bool showObjectOrder = false;
    // Set while the cutting panel of this view is open.
    bool cutPanelOpen = false;

    // ---- Settings of the tool windows applied to the selection (SViewPanels.cpp)
    // Changes of the palette panel waiting to be applied: fill colour, pen colour, pen style,
    // fill style.
    bool pendingBrushColour = false;
    bool pendingPenColour = false;
    bool pendingPenAppearance = false;
    bool pendingBrushStyle = false;
    // While set the view applies no pending change and the panel applies no gradient.
    bool drawingSuspended = false;
    // Serves the pending flags that are set, fill colour first, and clears them. What one call
    // changes is one undo level, which the first change opens.
    void FlushPendingRedraws();
    // The current line cap, line join, miter limit or hatch on the selected elements (not
    // dimension lines, not bitmaps; the hatch also on the text line being typed), in one undo
    // level (without `newLevel`, in the level the caller opened just before); the document is
    // marked modified. Repaints their area grown by 100 pixels.
    void ApplyLineCapToSelection(bool newLevel = true);
    void ApplyLineJoinToSelection(bool newLevel = true);
    void ApplyMiterLimitToSelection(bool newLevel = true);
    void ApplyHatchToSelection(bool newLevel = true);
    // The page colour of the view and of its document; the whole page is repainted.
    void SetPageColor(uint32_t colour);
    // The fill colours (`fills`) and pen colours (`pens`) of the selected elements, group
    // members included; the list may hold duplicates.
    void CollectSelectionColors(std::vector<uint32_t>& colours, bool fills, bool pens);

    // Paths that a preview shows on the page before they are applied, owned by the view.
    // Layer 1 draws below the selection's drawing pass, any other value above it.
    struct PreviewPath {
        std::unique_ptr<EPath> path;
        int32_t layer = 0;
    };
    std::vector<PreviewPath> previewPaths;
    // The outlines the contour builder leaves for the features that weld them level by level
    // (each carries its level number); those features' callers empty it afterwards.
    std::vector<std::unique_ptr<EPath>> contourList;

private:
    SDoc* m_doc = nullptr;
    IRect m_pendingRepaint;
    bool m_pendingErase = false;
    plat::gdi::Region m_pendingRegion;
    int m_cursorShape = 0;
    plat::ui::TrackEventSource* m_trackSource = nullptr;
};

// Elements drawn as thin outlines without fill or gradient, except on a printing device
// ("Voir en fil de fer").
extern bool WireFrameMode;

// The main frame's active view (null when there is none).
SView* GetActiveView();
void SetActiveView(SView* view);
