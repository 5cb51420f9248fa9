#pragma once
// The base of every mouse tool. One object per tool number lives from start-up to exit; the
// view hands each mouse, key and scroll event of its window to the object of the current
// number, with a device context on the view's client area. The defaults below keep the
// shared rubber-band state that most tools draw their feedback with.

#include "geometry/GeoTypes.h"
#include "platform/gdi/DC.h"

#include <cstdint>
#include <optional>
#include <string>

class SView;

// Key flags of a mouse event, as the tools test them.
namespace MouseFlag {
inline constexpr uint32_t LButton = 0x0001;
inline constexpr uint32_t RButton = 0x0002;
inline constexpr uint32_t Shift = 0x0004;
inline constexpr uint32_t Control = 0x0008;
inline constexpr uint32_t MButton = 0x0010;
} // namespace MouseFlag

// Key numbers the tools compare.
namespace ToolKey {
inline constexpr uint32_t Tab = 9;
inline constexpr uint32_t Return = 13;
inline constexpr uint32_t Shift = 16;
inline constexpr uint32_t Control = 17;
inline constexpr uint32_t Escape = 27;
inline constexpr uint32_t Space = 32;
inline constexpr uint32_t Left = 37;
inline constexpr uint32_t Up = 38;
inline constexpr uint32_t Right = 39;
inline constexpr uint32_t Down = 40;
inline constexpr uint32_t Delete = 46;
inline constexpr uint32_t F10 = 121;
inline constexpr uint32_t ScrollLock = 145;
} // namespace ToolKey

class STool {
public:
    explicit STool(int32_t id);
    virtual ~STool();
    STool(const STool&) = delete;
    STool& operator=(const STool&) = delete;

    int32_t GetToolId() const { return ToolId; }

    // With the construction display on, the outlines of every element and of the selection
    // are drawn once more (inverted) so that the tool leaves none behind.
    virtual void Deactivate(SView* view, plat::gdi::DC* dc);
    virtual std::string GetClassName() const { return "STool"; }
    // A double click acts as a press.
    virtual void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y);
    // Takes the mouse, makes the rubber-band pen and sets the anchor at the point.
    virtual void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y);
    // Gives the pen and the mouse back.
    virtual void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y);
    virtual void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y);
    virtual void OnChar(SView* view, plat::gdi::DC* dc, uint32_t character, uint32_t repeat,
                        uint32_t keyData);
    virtual void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData);
    // Only the text and colour-taking tools end a gesture here.
    virtual void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData);
    virtual void Reset(int32_t) {}
    // Tools that keep feedback on screen erase it before the view scrolls and draw it again
    // after.
    virtual void HideFeedbackBeforeHScroll(SView*, plat::gdi::DC*) {}
    virtual void ShowFeedbackAfterHScroll(SView*, plat::gdi::DC*, int32_t) {}
    virtual void HideFeedbackBeforeVScroll(SView*, plat::gdi::DC*) {}
    virtual void ShowFeedbackAfterVScroll(SView*, plat::gdi::DC*) {}
    virtual void OnRButtonDown(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) {}
    virtual void OnRButtonUp(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) {}

    // The client point of the last default mouse move.
    IPoint lastClientPoint;

protected:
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
extern SView* CaptureView;

// Key latches set by the tools when Ctrl or Shift goes down and cleared by the view.
extern int32_t CtrlHeld;
extern int32_t ShiftHeld;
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
// The cursor of a tool: a cursor resource number of the program, one of the system cursors
// below, or 0 for the window's default arrow.
namespace ToolCursorKind {
inline constexpr int32_t Default = 0;
inline constexpr int32_t Cross = -1;
inline constexpr int32_t IBeam = -2;
inline constexpr int32_t SizeWE = -3;
inline constexpr int32_t SizeNS = -4;
inline constexpr int32_t SizeAll = -5;
// The selection tracker's cursor, a plat::ui::TrackerCursor the view holds.
inline constexpr int32_t Tracker = -6;
} // namespace ToolCursorKind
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
