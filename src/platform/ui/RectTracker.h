#pragma once
// A rectangle with eight handles that the user drags to move or resize it: the hit codes of
// its handles, its drawing, the cursor to show over each part, and the drag loop with XOR
// feedback.
//
// The drag loop reads its mouse events from an event source, so that it runs against a
// window (WidgetTrackSource grabs the mouse on a widget and waits in a nested event loop) or
// against a script in tests (ScriptedTrackSource). Feedback goes to the device context the
// source gives, drawn so that drawing it twice erases it.

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace plat::gdi {
class DC;
}

namespace plat::ui {

// One step of a drag as the tracker sees it. Points are client pixels.
struct TrackEvent {
    enum Kind { Move, Release, Cancel };
    Kind kind = Cancel;
    Point point;
};

// Where a drag takes its mouse events and draws its feedback.
class TrackEventSource {
public:
    virtual ~TrackEventSource();
    // Takes the mouse for the drag; false when the drag cannot start.
    virtual bool Begin() { return true; }
    // Waits for the next event of the drag.
    virtual TrackEvent NextEvent() = 0;
    // The context the feedback is drawn on, or null to draw none.
    virtual gdi::DC* FeedbackDC() = 0;
    // Called after the feedback changed, so that it shows at once.
    virtual void FeedbackChanged() {}
    // Gives the mouse back.
    virtual void End() {}
};

// Plays a list of events; a script that runs out cancels the drag.
class ScriptedTrackSource : public TrackEventSource {
public:
    explicit ScriptedTrackSource(std::vector<TrackEvent> events, gdi::DC* dc = nullptr);
    bool Begin() override;
    TrackEvent NextEvent() override;
    gdi::DC* FeedbackDC() override { return dc_; }
    void FeedbackChanged() override { ++feedbackChanges; }
    void End() override { ended = true; }

    bool refuseBegin = false; // Begin answers false
    int feedbackChanges = 0;
    bool began = false;
    bool ended = false;

private:
    std::vector<TrackEvent> events_;
    std::size_t next_ = 0;
    gdi::DC* dc_;
};

// Grabs the mouse and the keyboard on the widget and waits for its events in a nested event
// loop: mouse moves, the release of the left button, and Escape (or the widget going away or
// hiding) as a cancel. Feedback is drawn on the context given; `show` puts it on screen.
class WidgetTrackSource : public TrackEventSource {
public:
    WidgetTrackSource(QWidget* widget, gdi::DC* dc, std::function<void()> show = {});
    ~WidgetTrackSource() override;
    bool Begin() override;
    TrackEvent NextEvent() override;
    gdi::DC* FeedbackDC() override { return dc_; }
    void FeedbackChanged() override;
    void End() override;

    struct Watcher;

private:
    std::unique_ptr<Watcher> watcher_;
    gdi::DC* dc_;
    std::function<void()> show_;
};

// Cursor shapes of the tracker's parts.
enum TrackerCursor : int {
    CursorUnchanged = -1, // over nothing: the caller keeps its own cursor
    CursorArrow = 0,
    CursorSizeNWSE = 1, // top-left and bottom-right corners
    CursorSizeNESW = 2, // top-right and bottom-left corners
    CursorSizeNS = 3,   // top and bottom sides
    CursorSizeWE = 4,   // left and right sides
    CursorSizeAll = 5,  // the inside: moving
};

// Shows the shape on the widget (CursorUnchanged leaves it alone); a cursor resource number
// shows that cursor, any other number the arrow.
void ApplyTrackerCursor(QWidget* widget, int shape);

class RectTracker {
public:
    // Style bits.
    enum Style : uint32_t {
        SolidLine = 1,      // the rectangle drawn with a solid line
        DottedLine = 2,     // with a dotted line
        HatchedInside = 4,  // its inside hatched
        ResizeInside = 8,   // handles inside the rectangle
        ResizeOutside = 16, // handles outside the rectangle
        HatchedBorder = 32, // a hatched band around it, which moves it
    };
    // Hit codes, in screen orientation.
    enum Hit : int {
        HitNothing = -1,
        HitTopLeft = 0,
        HitTopRight = 1,
        HitBottomRight = 2,
        HitBottomLeft = 3,
        HitTop = 4,
        HitRight = 5,
        HitBottom = 6,
        HitLeft = 7,
        HitMiddle = 8,
    };
    static constexpr uint32_t AllHandles = 0xFF;

    RectTracker();
    RectTracker(const Rect& rect, uint32_t style);
    virtual ~RectTracker();
    RectTracker(const RectTracker&) = delete;
    RectTracker& operator=(const RectTracker&) = delete;

    // Bit n set: handle n is shown and can be hit.
    virtual uint32_t GetHandleMask() const;
    // Lets a derived tracker constrain the rectangle the mouse proposes for the handle.
    virtual void AdjustRect(int handle, Rect& proposed);
    // Called once a drag starts, before its first event, with the context its feedback will
    // be drawn on: what the feedback needs can be made ready while the mouse starts moving.
    virtual void OnTrackStart(gdi::DC& dc);
    // Called during a drag after the rectangle changed and the old feedback was erased.
    virtual void OnChangedRect(const Rect& oldRect);
    // Draws the drag feedback for the rectangle; drawing it twice must erase it. The default
    // inverts the outline of the normalised rectangle.
    virtual void DrawTrackerRect(const Rect& rect, gdi::DC& dc);

    // The square of handle 0 to 7 around the normalised rectangle, right and bottom
    // exclusive; inside or outside the rectangle as the style says.
    Rect GetHandleRect(int handle) const;
    // The rectangle with its outside handles and border, normalised.
    Rect GetTrueRect() const;
    // The part of the tracker under the point: a handle of the mask, the inside (8), or -1.
    int HitTest(Point point) const;
    // Draws the rectangle and its handles with the context's current raster operation.
    void Draw(gdi::DC& dc) const;
    // The cursor shape for the hit code, following the rectangle when it is turned inside
    // out; CursorUnchanged for -1.
    int SetCursor(int hit) const;
    // Drags the part under the start point until the source reports a release (true when
    // the rectangle changed) or a cancel (false, the rectangle as it was). Without
    // `allowInvert` the result is normalised. A start point over nothing tracks nothing.
    bool Track(TrackEventSource& source, Point start, bool allowInvert);

    Rect rect; // client pixels
    uint32_t style = 0;
    int32_t handleSize = 6;

protected:
    // The handle being dragged, -1 outside a drag.
    int trackedHandle = HitNothing;
    // The mouse point of the drag event being handled (client pixels).
    Point trackPoint;
};

} // namespace plat::ui
