// The rectangle tracker: handles, hit codes, drawing, cursors and the drag loop, with the
// scripted event source of the drag. The widget's event source and cursors stand in
// WidgetTrackSource.cpp, with the platform's window parts.

#include "platform/ui/RectTracker.h"

#include "platform/gdi/DC.h"

#include <algorithm>
#include <utility>

namespace plat::ui {

namespace {

Rect Normalized(const Rect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

Rect Inflated(const Rect& r, int32_t by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Right and bottom are exclusive, so a rectangle with no width or height holds no point.
bool Holds(const Rect& r, Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Rect Offset(const Rect& r, int32_t dx, int32_t dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace

// ---- Event sources -----------------------------------------------------------------------------

TrackEventSource::~TrackEventSource() = default;

ScriptedTrackSource::ScriptedTrackSource(std::vector<TrackEvent> events, gdi::DC* dc)
    : events_(std::move(events)), dc_(dc)
{
}

bool ScriptedTrackSource::Begin()
{
    began = !refuseBegin;
    return began;
}

TrackEvent ScriptedTrackSource::NextEvent()
{
    // Track loops until it sees a release or a cancel, so an exhausted script has to keep
    // answering Cancel for the loop to end.
    if (next_ >= events_.size())
        return {TrackEvent::Cancel, {}};
    return events_[next_++];
}

// ---- The tracker ---------------------------------------------------------------------------------

RectTracker::RectTracker() = default;

RectTracker::RectTracker(const Rect& trackedRect, uint32_t trackerStyle)
    : rect(trackedRect), style(trackerStyle)
{
}

RectTracker::~RectTracker() = default;

uint32_t RectTracker::GetHandleMask() const
{
    return AllHandles;
}

void RectTracker::AdjustRect(int, Rect&) {}

void RectTracker::OnTrackStart(gdi::DC&) {}

void RectTracker::OnChangedRect(const Rect&) {}

void RectTracker::DrawTrackerRect(const Rect& trackerRect, gdi::DC& dc)
{
    const Rect r = Normalized(trackerRect);
    // A flat rectangle still shows as a line one pixel thick.
    const int previousRop = dc.SetROP2(gdi::rop::Not);
    const gdi::PenRecord previousPen = dc.SelectPen({gdi::pen::Solid, 1, 1, 0});
    // With the inverting raster operation a real brush would invert the whole inside too; the null
    // brush leaves only the outline.
    const gdi::BrushRecord previousBrush = dc.SelectBrush(gdi::stock::NullBrush());
    dc.Rectangle(r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1));
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
    dc.SetROP2(previousRop);
}

// With a size of 6 and a rectangle from 0 to 100 on both axes, HitTop spans x 47 to 53; its y runs
// from 0 to 6 with inside handles and from -6 to 0 with outside ones.
Rect RectTracker::GetHandleRect(int handle) const
{
    const Rect r = Normalized(rect);
    const int32_t s = handleSize;
    const bool outside = (style & ResizeOutside) != 0;
    // Side handles are centred on their side.
    const int32_t midX = (r.left + r.right) / 2 - s / 2;
    const int32_t midY = (r.top + r.bottom) / 2 - s / 2;
    const int32_t leftX = outside ? r.left - s : r.left;
    const int32_t rightX = outside ? r.right : r.right - s;
    const int32_t topY = outside ? r.top - s : r.top;
    const int32_t bottomY = outside ? r.bottom : r.bottom - s;
    Point at;
    switch (handle) {
    case HitTopLeft:
        at = {leftX, topY};
        break;
    case HitTopRight:
        at = {rightX, topY};
        break;
    case HitBottomRight:
        at = {rightX, bottomY};
        break;
    case HitBottomLeft:
        at = {leftX, bottomY};
        break;
    case HitTop:
        at = {midX, topY};
        break;
    case HitRight:
        at = {rightX, midY};
        break;
    case HitBottom:
        at = {midX, bottomY};
        break;
    case HitLeft:
        at = {leftX, midY};
        break;
    default:
        return {};
    }
    return {at.x, at.y, at.x + s, at.y + s};
}

Rect RectTracker::GetTrueRect() const
{
    const Rect r = Normalized(rect);
    // Outside handles and the hatched band fill the same strip, handleSize wide, so having both
    // still inflates the rectangle once.
    if (style & (ResizeOutside | HatchedBorder))
        return Inflated(r, handleSize);
    return r;
}

int RectTracker::HitTest(Point point) const
{
    if (style & (ResizeInside | ResizeOutside)) {
        // The same mask decides in Draw which handles are painted, so a derived tracker that hides
        // one also stops it from being hit.
        const uint32_t mask = GetHandleMask();
        // Corners first: on a small rectangle they win over the side handles.
        for (int handle = HitTopLeft; handle <= HitLeft; ++handle)
            if ((mask & (1u << handle)) && Holds(GetHandleRect(handle), point))
                return handle;
    }
    const Rect r = Normalized(rect);
    // The outline belongs to the inside, so that a flat rectangle can still be grabbed.
    if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom)
        return HitMiddle;
    // Reached only after the handles, so an outside handle lying in the band resizes and the rest
    // of the band moves.
    if ((style & HatchedBorder) && Holds(Inflated(r, handleSize), point))
        return HitMiddle;
    return HitNothing;
}

void RectTracker::Draw(gdi::DC& dc) const
{
    const Rect r = Normalized(rect);
    const gdi::PenRecord previousPen = dc.GetPen();
    const gdi::BrushRecord previousBrush = dc.GetBrush();
    const gdi::BrushRecord hatch{gdi::brush::Hatched, 0, gdi::brush::HatchBackwardDiagonal};

    if (style & HatchedInside) {
        dc.SelectPen(gdi::stock::NullPen());
        dc.SelectBrush(hatch);
        dc.Rectangle(r);
    }
    if (style & HatchedBorder) {
        const int32_t s = handleSize;
        dc.SelectPen(gdi::stock::NullPen());
        dc.SelectBrush(hatch);
        // The top and bottom strips take the corners and the side strips fill the height between
        // them, so no part is painted twice; under an inverting raster operation an overlap would
        // cancel itself out.
        dc.Rectangle(r.left - s, r.top - s, r.right + s, r.top);
        dc.Rectangle(r.left - s, r.bottom, r.right + s, r.bottom + s);
        dc.Rectangle(r.left - s, r.top, r.left, r.bottom);
        dc.Rectangle(r.right, r.top, r.right + s, r.bottom);
    }
    if (style & (SolidLine | DottedLine)) {
        // DottedLine wins when both line styles are set.
        dc.SelectPen({(style & DottedLine) ? gdi::pen::Dot : gdi::pen::Solid, 1, 1, 0});
        dc.SelectBrush(gdi::stock::NullBrush());
        dc.Rectangle(r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1));
    }
    if (style & (ResizeInside | ResizeOutside)) {
        const uint32_t mask = GetHandleMask();
        dc.SelectPen(gdi::stock::BlackPen());
        dc.SelectBrush(gdi::stock::BlackBrush());
        for (int handle = HitTopLeft; handle <= HitLeft; ++handle)
            if (mask & (1u << handle))
                dc.Rectangle(GetHandleRect(handle));
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}

// The rectangle is not consulted: HitTest works on normalised edges, so HitTopLeft is the top-left
// corner on screen even when left and right are swapped, and its diagonal still fits.
int RectTracker::SetCursor(int hit) const
{
    switch (hit) {
    case HitTopLeft:
    case HitBottomRight:
        return CursorSizeNWSE;
    case HitTopRight:
    case HitBottomLeft:
        return CursorSizeNESW;
    case HitTop:
    case HitBottom:
        return CursorSizeNS;
    case HitRight:
    case HitLeft:
        return CursorSizeWE;
    case HitMiddle:
        return CursorSizeAll;
    default:
        return CursorUnchanged;
    }
}

// Each move or release yields a proposal built from the start rectangle, which AdjustRect may
// alter before it is stored in rect. The hit is tested before Begin, so a miss never takes the
// mouse, and End runs only after a successful Begin.
bool RectTracker::Track(TrackEventSource& source, Point start, bool allowInvert)
{
    const int hit = HitTest(start);
    if (hit == HitNothing)
        return false;
    if (!source.Begin())
        return false;

    const Rect startRect = rect;
    trackedHandle = hit;

    // The hit code is in screen orientation; the edges it moves are those that lie on that
    // side of the screen now, whichever field holds them.
    const bool xTurned = startRect.left > startRect.right;
    const bool yTurned = startRect.top > startRect.bottom;
    // With left 80 and right 20 the field right holds the screen's left edge, so dragging HitLeft
    // moves right and leaves left alone.
    int32_t Rect::*const screenLeft = xTurned ? &Rect::right : &Rect::left;
    int32_t Rect::*const screenRight = xTurned ? &Rect::left : &Rect::right;
    int32_t Rect::*const screenTop = yTurned ? &Rect::bottom : &Rect::top;
    int32_t Rect::*const screenBottom = yTurned ? &Rect::top : &Rect::bottom;
    // Null means the axis stays put: side handles set one of these, corners both, HitMiddle
    // neither.
    int32_t Rect::*xEdge = nullptr;
    int32_t Rect::*yEdge = nullptr;
    switch (hit) {
    case HitTopLeft:
        xEdge = screenLeft;
        yEdge = screenTop;
        break;
    case HitTopRight:
        xEdge = screenRight;
        yEdge = screenTop;
        break;
    case HitBottomRight:
        xEdge = screenRight;
        yEdge = screenBottom;
        break;
    case HitBottomLeft:
        xEdge = screenLeft;
        yEdge = screenBottom;
        break;
    case HitTop:
        yEdge = screenTop;
        break;
    case HitRight:
        xEdge = screenRight;
        break;
    case HitBottom:
        yEdge = screenBottom;
        break;
    case HitLeft:
        xEdge = screenLeft;
        break;
    default:
        break;
    }

    // The rectangle the mouse at the point asks for, before the derived tracker adjusts it.
    auto propose = [&](Point at) {
        // Distances are taken from the start point, not the previous event, so changes made by
        // AdjustRect do not pile up. Dragging HitRight from x 100 to 110 with right at 100
        // proposes 110, whatever happened in between.
        const int32_t dx = at.x - start.x;
        const int32_t dy = at.y - start.y;
        if (hit == HitMiddle)
            return Offset(startRect, dx, dy);
        Rect proposed = startRect;
        if (xEdge)
            proposed.*xEdge += dx;
        if (yEdge)
            proposed.*yEdge += dy;
        return proposed;
    };

    gdi::DC* dc = source.FeedbackDC();
    if (dc)
        OnTrackStart(*dc);
    bool feedbackShown = false;
    Rect feedbackRect;
    auto eraseFeedback = [&] {
        if (!feedbackShown)
            return;
        // feedbackShown is set only when dc is not null, so dc needs no test here. The rectangle
        // erased is the one last drawn, since redrawing a different one would leave marks.
        DrawTrackerRect(feedbackRect, *dc);
        feedbackShown = false;
    };

    bool cancelled = false;
    for (;;) {
        const TrackEvent event = source.NextEvent();
        if (event.kind == TrackEvent::Cancel) {
            cancelled = true;
            break;
        }
        // Stored before AdjustRect and OnChangedRect run, so overrides can read the current mouse
        // point.
        trackPoint = event.point;
        Rect proposed = propose(event.point);
        AdjustRect(hit, proposed);
        const bool changed = proposed != rect;
        // Erasing comes before OnChangedRect, so an override that paints does not draw over
        // inverted pixels. An event that leaves the rectangle alone keeps its feedback up, except
        // a release, which ends the drag.
        if (changed || event.kind == TrackEvent::Release)
            eraseFeedback();
        if (changed) {
            const Rect oldRect = rect;
            rect = proposed;
            OnChangedRect(oldRect);
        }
        // The point of the release has been applied by now, so a drag with no move before it can
        // still change the rectangle.
        if (event.kind == TrackEvent::Release)
            break;
        if (changed && dc) {
            DrawTrackerRect(rect, *dc);
            feedbackRect = rect;
            feedbackShown = true;
            source.FeedbackChanged();
        }
    }

    // Only a cancel can still find feedback on screen here; after a release this does nothing.
    eraseFeedback();
    if (dc)
        source.FeedbackChanged();
    source.End();
    trackedHandle = HitNothing;
    if (cancelled) {
        // OnChangedRect is not called when the old rectangle is put back.
        rect = startRect;
        return false;
    }
    // Pulling left from 10 to 60 past right at 50 ends as left 50 and right 60.
    if (!allowInvert)
        rect = Normalized(rect);
    // The comparison follows the normalising, so a rectangle that began turned and was never moved
    // also counts as changed unless allowInvert is set.
    return rect != startRect;
}

} // namespace plat::ui
