#pragma once
// The selection tool's rectangle around the selection, with which the user moves and resizes
// the selected elements. Besides the client rectangle of the tracker it keeps the selection
// rectangle in document units (normalised: top is the smallest y), where the document finds
// its handles again, and the transform from the starting rectangle to the dragged one.

#include "document/SelectionRectTracker.h"
#include "geometry/GeoTypes.h"
#include "geometry/Matrice.h"
#include "view/ViewLink.h"

#include <cstdint>

class SView;

class SSelTracker : public SelectionRectTracker {
public:
    // The rectangle in client pixels, normalised, and the tracker style.
    SSelTracker(const IRect& clientRect, uint32_t trackerStyle);
    ~SSelTracker() override;

    // All eight handles; only the top and bottom ones for a selection without width, only
    // the left and right ones for one without height.
    uint32_t GetHandleMask() const override;
    // Corner handles keep the selection's proportions; a move snaps to the grid, keeps to one
    // axis with Shift and is drawn to the guide lines.
    void AdjustRect(int handle, plat::Rect& proposed) override;
    // Prepares the figures of the selection's outline as the press starts the drag.
    void OnTrackStart(plat::gdi::DC& dc) override;
    // The transform from the starting rectangle to the current one.
    void OnChangedRect(const plat::Rect& oldRect) override;
    // The outlines of the selection where the previous step of the drag put them.
    void DrawTrackerRect(const plat::Rect& rect, plat::gdi::DC& dc) override;

    // The selection rectangle in document units, at the start and now.
    void SetDocumentRect(const IRect& documentRect) override;
    const IRect& GetDocumentRect() const override { return m_currentDocRect; }
    const IRect& GetStartDocumentRect() const override { return m_startDocRect; }
    // The view whose mapping the drag uses.
    void SetView(SView* view) { m_view = view; }
    // The handle of the last drag (8 for a move), -1 before any.
    int32_t GetHandle() const { return m_handle; }
    const Matrice& GetTransform() const { return m_transform; }
    const Matrice& GetPreviousTransform() const { return m_previousTransform; }

private:
    // Document rectangle of a client one, kept in screen orientation: top is the document y
    // of the client top edge.
    IRect ToDocument(const plat::Rect& client) const;
    plat::Rect ToClient(const IRect& document) const;
    void MoveRect(IRect& document) const;

    ViewLink m_view;
    int32_t m_handle = -1;
    IRect m_startClientRect;
    IRect m_lastClientRect;
    IRect m_startDocRect;
    IRect m_currentDocRect;
    // The same two in screen orientation (top = the larger y) during a drag.
    IRect m_startScreenDoc;
    IRect m_currentScreenDoc;
    bool m_firstDraw = true;
    // The figures were prepared as the drag started.
    bool m_prepared = false;
    // Set when preparing the figures took too long: the elements draw simple ones.
    int32_t m_simplePreview = 0;
    bool m_zeroWidth = false;
    bool m_zeroHeight = false;
    Matrice m_transform;
    Matrice m_previousTransform;
};

// Moves the document rectangle (top = the larger y) so that a side near a guide line lies on it.
void SnapRectToGuides(const SView& view, IRect& rect);
