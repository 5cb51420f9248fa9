#pragma once
// The base of every mouse tool. One object per tool number lives from start-up to exit; the
// view hands each mouse, key and scroll event of its window to the object of the current
// number, with a device context on the view's client area. The defaults below keep the
// shared rubber-band state that most tools draw their feedback with.

#include "geometry/GeoTypes.h"
#include "platform/gdi/DC.h"
#include "view/ViewTools.h"

#include <cstdint>
#include <optional>
#include <string>

class SDoc;
class SElem;
class SView;

// Whether the element is one of the document's, at the top of its list or inside a group or a
// placeholder there.
bool DocumentHolds(const SDoc& doc, const SElem* element);

class STool : public ViewTool {
public:
    explicit STool(int32_t id);
    virtual ~STool();
    STool(const STool&) = delete;
    STool& operator=(const STool&) = delete;

    int32_t GetToolId() const { return ToolId; }

    // With the construction display on, the outlines of every element and of the selection
    // are drawn once more (inverted) so that the tool leaves none behind.
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    virtual std::string GetClassName() const { return "STool"; }
    // A double click acts as a press.
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Takes the mouse, makes the rubber-band pen and sets the anchor at the point.
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Gives the pen and the mouse back.
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnChar(SView* view, plat::gdi::DC* dc, uint32_t character, uint32_t repeat,
                        uint32_t keyData) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    // Only the text and colour-taking tools end a gesture here.
    void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    virtual void Reset(int32_t) {}
    // The document is being destroyed: the tool keeps no element of it (every tool outlives
    // the documents it works on).
    virtual void ForgetDocument(const SDoc&) {}
    // Tools that keep feedback on screen erase it before the view scrolls and draw it again
    // after.
    void HideFeedbackBeforeHScroll(SView*, plat::gdi::DC*) override {}
    void ShowFeedbackAfterHScroll(SView*, plat::gdi::DC*, int32_t) override {}
    void HideFeedbackBeforeVScroll(SView*, plat::gdi::DC*) override {}
    void ShowFeedbackAfterVScroll(SView*, plat::gdi::DC*) override {}
    void OnRButtonDown(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}
    void OnRButtonUp(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}

    // The client point of the last default mouse move.
    IPoint lastClientPoint;

protected:
    // Clears `element` when it is one of the document's.
    template <class Element> static void ForgetHeld(const SDoc& doc, Element*& element)
    {
        if (element && DocumentHolds(doc, element))
            element = nullptr;
    }

    const int32_t ToolId;
};

// A registered tool number whose own behaviour the program does not have yet: it keeps the
// defaults and answers its class name.
class SToolPlain : public STool {
public:
    SToolPlain(int32_t id, std::string className) : STool(id), className_(std::move(className)) {}
    std::string GetClassName() const override { return className_; }

private:
    std::string className_;
};

// ---- Shared rubber-band state ------------------------------------------------------------------

// The red dotted pen of the rubber bands, present from a press (or key) until the release.
extern std::optional<plat::gdi::PenRecord> XorPen;
void CreateXorPen();
void ReleaseXorPen();
// Document point of the last press, and of the last press or move.
extern IPoint AnchorPoint;
extern IPoint LastPoint;
// Client point of the last press.
extern IPoint DownClientPoint;
// The view that holds the mouse between a press and its release, or null.
extern ViewLink CaptureView;

// The node commands come back to the point-editing tool after one use.
extern int32_t ReturnToPointTool;

// The view prepares the context, origin (0, 0), NOT-XOR drawing.
void PrepareXorDC(SView* view, plat::gdi::DC* dc);
// The closed outline of the rectangle with the rubber-band pen, NOT-XOR.
void DrawXorRect(plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A line with the rubber-band pen and the context's raster operation.
void DrawXorLine(plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The arc through three client points, or the line from the first to the third when they lie
// on one line; nothing for a circle no more than 2 pixels across.
void DrawXorArc(SView* view, plat::gdi::DC* dc, IPoint p1, IPoint p2, IPoint p3);

// Makes the tool current; with a view and `notify` the tool that was current is deactivated
// first (even when it is the same). Sets the view's context menu. Returns the new number.
int32_t SetCurrentTool(SView* view, plat::gdi::DC* dc, int32_t id, bool notify);
// The context menu of a tool number, or 0 for the tools that keep the menu in force.
int32_t ToolContextMenu(int32_t id);
// The cursor of a tool (a ToolCursorKind of view/ViewTools.h or a cursor resource number).
int32_t ToolCursor(int32_t id, int32_t visualTransformMode = 0);

// The rectangle from the anchor to the last point is erased and the one to (x, y) drawn.
void MoveXorRectTo(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y);
// The rectangle from the anchor to the last point drawn once more (erasing it); its client
// rectangle, normalised.
IRect EraseXorRect(SView* view, plat::gdi::DC* dc);

// Snapping of tool points to the grid, when "Snap Grid" is on and the view shows its grid.
bool ToolSnapActive(SView* view);
int32_t ToolGridStep();
IPoint SnapDocPoint(SView* view, IPoint doc);
// The round trip client -> document -> grid -> client.
IPoint SnapClientPoint(SView* view, IPoint client);
// Aligns p with q: q's x when the direction from q to p is steeper than the diagonal, else q's y.
IPoint ConstrainToAxis(IPoint q, IPoint p);
