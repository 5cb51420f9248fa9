/*
 * Turns mouse gestures into segments, arcs and freehand or click curves, as new paths or as
 * additions to the selected open path. In general a press starts a path, moves erase and redraw
 * its last piece in an inverting pen mode, and the release settles the geometry and hands the path
 * to the document. The arc tools spread this over two clicks, counted by SecondClick. A new path
 * is owned by the tool until AddElement takes it; a path being extended stays the document's and
 * is held by plain pointer, which is why it is looked up again or forgotten with its document.
 */
#include "tools/SToolLines.h"

#include "document/DocumentStrings.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "generated/ToolIds.h"
#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "settings/ModelSettings.h"
#include "tools/Bridge.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolPointEdits.h"
#include "tools/ToolStrings.h"
#include "view/SView.h"

#include <cmath>
#include <cstdlib>

namespace {

// The selection's outlines go and the selection is cleared before a new element arrives.
void ClearSelectionFor(SView* view, plat::gdi::DC* dc)
{
    SDoc* doc = view->GetDocument();
    // Drawing the outlines a second time in the inverting mode erases them, so this has to happen
    // while the document still knows what is selected.
    doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
    doc->ClearSelection(view);
}

// Empties whatever the constructor put in, so the path holds exactly one kind and one point. The
// releases below rely on this: a kind count of 1 means a start point with nothing drawn from it.
std::unique_ptr<EPath> StartPath(IPoint p)
{
    auto path = std::make_unique<EPath>();
    path->m_kinds.clear();
    path->m_points.clear();
    path->AppendPoints(PathMoveTo, {p});
    return path;
}

// Closes an open path with a line back to its start, unless its ends already meet.
void CloseWithLine(EPath& path)
{
    if (!path.m_points.empty() && path.m_points.front() != path.m_points.back())
        path.AppendPoints(PathLineTo, {path.m_points.front()});
    // The flag is set in either case, also when the ends met already and no line was added.
    path.m_closed = 1;
}

// The element as a path of the document that is not deleted, or null: a tool that remembers a
// path between gestures finds it again this way, since the user may have deleted it meanwhile.
EPath* LiveDocumentPath(SDoc& doc, SElem* element)
{
    // The lookup goes by the pointer and comes before m_deleted is read, so a remembered pointer
    // that the document no longer holds is not dereferenced.
    if (!element || doc.FindElement(element) < 0 || element->m_deleted)
        return nullptr;
    return dynamic_cast<EPath*>(element);
}

// The arc being dragged follows the mouse: through the second press, to the snapped cursor.
void FollowArcEnd(SView* view, plat::gdi::DC* dc, EPath& path, IPoint secondPress, IPoint cursor,
                  IPoint& through, IPoint& end)
{
    // The through point is the raw second press, while the end is snapped. Both are handed back to
    // the caller, because SToolArcFrom repeats the same arc on the extended path at its release.
    through = view->ClientToDoc(secondPress);
    end = SnapDocPoint(view, view->ClientToDoc(cursor));
    // Erases the arc of the previous position; it must run before the points change, or the
    // inverting pen would not hit the same pixels.
    if (dc)
        path.DrawLastSegment(view, dc, plat::gdi::rop::NotXorPen);
    path.AppendPointByKind(through.x, through.y, end.x, end.y);
    if (dc)
        path.DrawLastSegment(view, dc, plat::gdi::rop::NotXorPen);
}

} // namespace

// The caller owns the tool. An id that is not listed gives null.
std::unique_ptr<STool> MakeLineTool(int32_t id)
{
    switch (id) {
    case tool::Segment:
        return std::make_unique<SToolSeg>(id);
    case tool::Arc:
        return std::make_unique<SToolArc>(id);
    case tool::Bezier:
        return std::make_unique<SToolBez>(id);
    case tool::SegmentFrom:
        return std::make_unique<SToolSegFrom>(id);
    case tool::ArcFrom:
        return std::make_unique<SToolArcFrom>(id);
    case tool::BezierFrom:
        return std::make_unique<SToolBezFrom>(id);
    case tool::ClosedScissors:
        return std::make_unique<SToolCiseauFerme>(id);
    default:
        return nullptr;
    }
}

// ---- Segment ------------------------------------------------------------------------------------

SToolSeg::~SToolSeg() = default;

// Shows and erases with the same call, since a second pass of the inverting pen restores the
// pixels. The path and the view must therefore not change between the two calls of a pair.
void SToolSeg::DrawLast(SView* view, plat::gdi::DC* dc) const
{
    if (m_path && view && dc)
        m_path->DrawLastSegment(view, dc, plat::gdi::rop::NotXorPen);
}

bool SToolSeg::Constrained(SView* view, uint32_t flags) const
{
    return (flags & MouseFlag::Shift) || view->orthogonalMode;
}

void SToolSeg::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    m_path.reset();
    if (!view)
        return;
    const IPoint p = SnapDocPoint(view, view->ClientToDoc({x, y}));
    m_path = StartPath(p);
    // A provisional end 2 units away gives the path its segment at once; the moves and the release
    // then only shift that last point.
    m_path->AppendPoints(PathLineTo, {{p.x + 2, p.y + 2}});
    m_path->Select(true);
    DrawLast(view, dc);
}

void SToolSeg::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_path && view) {
        IPoint p = view->ClientToDoc({x, y});
        if (SnapWhileMoving())
            p = SnapDocPoint(view, p);
        // Erase with the old end, move the end, draw with the new one: in another order the old
        // line would stay on the screen.
        DrawLast(view, dc);
        m_path->DropLastPoint(p.x, p.y, Constrained(view, flags));
        DrawLast(view, dc);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolSeg::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_path && view && view->GetDocument()) {
        if (ToolSnapActive(view)) {
            const IPoint p = SnapDocPoint(view, view->ClientToDoc({x, y}));
            // The snapped release point is set without the constraint, so with snapping active it
            // wins over Shift and the orthogonal mode. Without snapping, the end stays where the
            // last move put it.
            m_path->DropLastPoint(p.x, p.y, false);
            m_path->Recalc(0);
        }
        ClearSelectionFor(view, dc);
        m_path->Select(true);
        m_path->Recalc(0);
        // Taken before the move below, which leaves m_path null while the nodes still have to be
        // drawn.
        EPath* path = m_path.get();
        view->GetDocument()->AddElement(std::move(m_path), true);
        if (dc)
            path->DrawNodes(view, dc);
    }
    // Drops the path when there was no document to take it; after AddElement it is already empty.
    m_path.reset();
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// ---- Cutting line -------------------------------------------------------------------------------

bool SToolCiseauFerme::Constrained(SView* view, uint32_t flags) const
{
    // In weeding mode the line is constrained whether or not Shift is down.
    return WeedingMode != 0 || SToolSeg::Constrained(view, flags);
}

void SToolCiseauFerme::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_path && view && view->GetDocument()) {
        if (ToolSnapActive(view)) {
            const IPoint p = SnapDocPoint(view, view->ClientToDoc({x, y}));
            m_path->DropLastPoint(p.x, p.y, false);
            m_path->Recalc(0);
        }
        DrawLast(view, dc);
        ClearSelectionFor(view, dc);
        // The drawn line is just a means to get two end points: it does not become an element and
        // is dropped below. Bridge mode is tested first, so it wins if weeding mode is set too;
        // with neither, the elements are cut along the line.
        const IPoint p0 = m_path->m_points.front();
        const IPoint p1 = m_path->m_points.back();
        SDoc* doc = view->GetDocument();
        if (BridgeMode)
            doc->AddBridges(view, dc, p0.x, p0.y, p1.x, p1.y, false);
        else if (WeedingMode)
            doc->AddWeedLines(view, dc, p0.x, p0.y, p1.x, p1.y);
        else
            doc->CutElementsAlongLine(view, dc, p0.x, p0.y, p1.x, p1.y);
    }
    m_path.reset();
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// ---- Segments added to the selected path ------------------------------------------------------------

SToolSegFrom::~SToolSegFrom() = default;

// Draws a line of its own from m_start to m_end instead of the path's last segment, so a path of
// the document stays untouched until the release. As with the other inverting draws, calling it
// twice with the same ends erases the line.
void SToolSegFrom::DrawFeedback(SView* view, plat::gdi::DC* dc) const
{
    if (!m_path || !view || !dc)
        return;
    const uint32_t style = m_path->GetPenStyle() & plat::gdi::pen::StyleMask;
    // Pen styles above 6 are drawn as style 1: 6 stays 6, while 7 becomes 1. The width is 1
    // whatever the path's pen.
    const plat::gdi::PenRecord pen{style > 6 ? 1u : style, 1, 0, m_path->GetPenColor()};
    const plat::gdi::PenRecord previous = dc->SelectPen(pen);
    const int rop = dc->SetROP2(plat::gdi::rop::NotXorPen);
    const IPoint a = view->DocToClient(m_start);
    const IPoint b = view->DocToClient(m_end);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
    // The context is the caller's, so its drawing mode and pen are put back.
    dc->SetROP2(rop);
    dc->SelectPen(previous);
}

// Keeps the cursor's distance from the path's last point but replaces its direction: the last
// segment is prolonged by that distance and turned by FixedAngle about the last point. With points
// (0,0) and (100,0) and the cursor 50 away, the prolonged end is (150,0), which an angle of 90
// turns to a point 50 units straight off (100,0).
IPoint SToolSegFrom::AngleEnd(IPoint cursor) const
{
    const std::size_t count = m_path->m_points.size();
    if (count < 2)
        return cursor;
    const IPoint s = m_path->m_points[count - 1];
    const IPoint q = m_path->m_points[count - 2];
    const double length = PointDistance(s.x, s.y, q.x, q.y);
    // Two equal last points give no direction, and dividing by their distance would fail, so the
    // cursor is used as it is.
    if (length == 0.0)
        return cursor;
    const double distance = PointDistance(cursor.x, cursor.y, s.x, s.y);
    const IPoint e{static_cast<int32_t>(s.x + (s.x - q.x) / length * distance),
                   static_cast<int32_t>(s.y + (s.y - q.y) / length * distance)};
    IPoint turned;
    RotatePoint(s.x, s.y, e.x, e.y, DegreesToRadians(FixedAngle), turned.x, turned.y);
    return turned;
}

void SToolSegFrom::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    // A flag left over from an earlier scroll would make the moves of this gesture do nothing.
    m_scrolling = 0;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    const IPoint p = view->ClientToDoc({x, y});
    // From here m_path either borrows an element of the document or, in the branch for a new path,
    // points into m_newPath. m_isNew tells the release which of the two it has.
    m_path = dynamic_cast<EPath*>(doc->FindSelectedOpenPath());
    m_isNew = 0;
    if (m_path) {
        // Saved at the press, before the release appends anything to the document's path.
        doc->SaveUndoState(m_path, false, IDS_UNDO_ADD_SEGMENT, true);
        m_start = m_path->m_points.back();
        m_end = SnapDocPoint(view, p);
        if (FixedAngle != 0.0)
            m_end = AngleEnd(m_end);
    } else {
        m_isNew = 1;
        const IPoint snapped = SnapDocPoint(view, p);
        m_newPath = StartPath(snapped);
        // The new path already contains its first segment, so the release moves that segment's
        // end, where an existing path gets a line appended.
        m_newPath->AppendPoints(PathLineTo, {{snapped.x + 2, snapped.y + 2}});
        m_newPath->Select(true);
        m_path = m_newPath.get();
        doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
        m_start = {snapped.x + 2, snapped.y + 2};
        m_end = {snapped.x + 4, snapped.y + 4};
    }
    DrawFeedback(view, dc);
}

void SToolSegFrom::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // During a scroll the line is off the screen, and the erasing draw below would paint one
    // instead.
    if (m_path && !m_scrolling && view) {
        DrawFeedback(view, dc);
        m_end = SnapDocPoint(view, view->ClientToDoc({x, y}));
        if (flags & MouseFlag::Shift)
            m_end = ConstrainToAxis(m_start, m_end);
        // Runs after the Shift constraint, so the fixed angle decides the direction and the axis
        // point contributes just its distance. A new path is left out because it has no real
        // segment yet to measure the angle from.
        if (FixedAngle != 0.0 && !m_isNew)
            m_end = AngleEnd(m_end);
        DrawFeedback(view, dc);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolSegFrom::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (m_path && doc) {
        // Erases the feedback while m_start and m_end are still those it was drawn with.
        DrawFeedback(view, dc);
        if (m_path->m_kinds.size() > 1) {
            if (m_isNew)
                m_path->DropLastPoint(m_end.x, m_end.y, false);
            else
                m_path->AppendPoints(PathLineTo, {m_end});
            // Joining the ends needs at least a start and two segments, which is three kinds; a
            // single segment has nothing to close.
            if (m_path->m_kinds.size() > 2)
                JoinEndNearRelease(view, m_path, {x, y});
            if (ToolSnapActive(view)) {
                const IPoint p = SnapDocPoint(view, view->ClientToDoc({x, y}));
                m_path->DropLastPoint(p.x, p.y, false);
                m_path->Recalc(0);
            }
            m_path->Recalc(0);
            m_path->Select(true);
            if (m_isNew) {
                const IRect bounds = m_path->GetBoundRect(false);
                // A new segment this small counts as a click and is discarded. Bounds of 5 by 5
                // are dropped, 6 by 0 are kept, in document units.
                if (bounds.right - bounds.left > 5 || bounds.bottom - bounds.top > 5) {
                    ClearSelectionFor(view, dc);
                    m_path->Select(true);
                    // The document owns the path now, but m_path still points to it, which the
                    // node drawing below uses.
                    doc->AddElement(std::move(m_newPath), true);
                } else {
                    m_newPath.reset();
                    // m_path pointed into the path just destroyed, so it has to go with it.
                    m_path = nullptr;
                }
            } else if (FixedAngle != 0.0) {
                // The angle holds for one added segment and then has to be entered again; starting
                // a new path does not use it up.
                FixedAngle = 0.0;
            }
            if (m_path && dc)
                m_path->DrawNodes(view, dc);
        } else if (m_isNew) {
            m_newPath.reset();
        } else {
            doc->DeleteElement(m_path);
        }
    }
    m_newPath.reset();
    m_path = nullptr;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolSegFrom::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // Calls the base class's press and not this class's, so the second click of the pair closes
    // the path without starting another segment.
    STool::OnLButtonDown(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    auto* path = doc ? dynamic_cast<EPath*>(doc->FindSelectedOpenPath()) : nullptr;
    if (!path)
        return;
    doc->SaveUndoState(path, false, IDS_UNDO_ADD_SEGMENT, true);
    CloseWithLine(*path);
    path->Recalc(0);
    doc->SetModified(true);
    if (dc)
        path->DrawLastSegment(view, dc, plat::gdi::rop::NotXorPen);
    // Closing a path can change its filled area, and a null pen leaves no line to draw, so these
    // cases repaint the bounds. Otherwise drawing the closing line in the normal pen mode is
    // enough.
    if (path->IsPenNull() || !path->IsBrushNull())
        doc->InvalidateArea(view, path->GetBoundRect(true));
    else if (dc)
        path->DrawLastSegment(view, dc, plat::gdi::rop::CopyPen);
}

void SToolSegFrom::OnKeyUp(SView* view, plat::gdi::DC*, uint32_t key, uint32_t, uint32_t)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    if (key == ToolKey::Escape) {
        // With the selection gone, the next press finds no open path and starts a new one.
        doc->ClearSelection(view);
    } else if (key == 'A') {
        // The angle is in degrees, since AngleEnd converts it to radians; 0 turns the fixed angle
        // off.
        SDlgGetReal dialog("Angle", FixedAngle);
        if (dialog.DoModal() == plat::ui::Dialog::IDOK)
            FixedAngle = dialog.GetValue();
    }
}

void SToolSegFrom::HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc)
{
    // Blocks the moves until the matching call after the scroll, while the draw below erases the
    // line at its old place.
    m_scrolling = 1;
    DrawFeedback(view, dc);
}

void SToolSegFrom::ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t)
{
    // The ends are kept in document units and converted at each draw, so the line reappears at its
    // scrolled position. The moves may take over once it is visible again.
    DrawFeedback(view, dc);
    m_scrolling = 0;
}

void SToolSegFrom::HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc)
{
    HideFeedbackBeforeHScroll(view, dc);
}

void SToolSegFrom::ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc)
{
    ShowFeedbackAfterHScroll(view, dc, 0);
}

// ---- Three-point arc ----------------------------------------------------------------------------

SToolArc::~SToolArc() = default;

void SToolArc::DrawLast(SView* view, plat::gdi::DC* dc) const
{
    if (m_path && view && dc)
        m_path->DrawLastSegment(view, dc, plat::gdi::rop::NotXorPen);
}

void SToolArc::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    if (!view)
        return;
    // The first click gives the start of the arc. Its release sets SecondClick, the second press
    // gives the point the arc passes through, and the drag from there gives the end.
    if (SecondClick == 0) {
        m_first = SnapClientPoint(view, {x, y});
        return;
    }
    m_path.reset();
    m_secondPress = {x, y};
    // Only the start for now: an arc "through" its own start would be a half circle that no
    // one drew; the first move makes the arc.
    m_path = StartPath(view->ClientToDoc(m_first));
    m_path->Select(true);
    DrawLast(view, dc);
}

void SToolArc::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (SecondClick == 1 && m_path && view) {
        IPoint through, end;
        FollowArcEnd(view, dc, *m_path, m_secondPress, {x, y}, through, end);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolArc::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonUp(view, dc, flags, x, y);
    if (SecondClick == 1 && m_path && view && view->GetDocument()) {
        // Three points on one line make no arc: the path is only its start point, and such
        // a path has no place in the drawing.
        if (m_path->m_kinds.size() > 1) {
            // Erases the inverted preview first; the arc is drawn again in the normal pen mode
            // once the document has it.
            DrawLast(view, dc);
            m_path->Recalc(0);
            ClearSelectionFor(view, dc);
            EPath* path = m_path.get();
            view->GetDocument()->AddElement(std::move(m_path), true);
            if (dc) {
                path->DrawLastSegment(view, dc, plat::gdi::rop::CopyPen);
                path->DrawNodes(view, dc);
            }
        }
        m_path.reset();
    }
    // Flips on each release, also when no arc came out, so the next press begins a fresh arc.
    SecondClick = SecondClick ? 0 : 1;
}

// ---- Arc added to the selected path --------------------------------------------------------------

SToolArcFrom::~SToolArcFrom() = default;

void SToolArcFrom::DrawLast(SView* view, plat::gdi::DC* dc) const
{
    // A preview exists only between the second press and its release, so the other state must not
    // draw one.
    if (SecondClick == 1 && m_path && view && dc)
        m_path->DrawLastSegment(view, dc, plat::gdi::rop::NotXorPen);
}

void SToolArcFrom::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    if (SecondClick == 0) {
        m_first = SnapClientPoint(view, {x, y});
        m_through = view->ClientToDoc(m_first);
        return;
    }
    m_secondPress = {x, y};
    // Until the first move the arc passes through the first click; FollowArcEnd then replaces
    // m_through with the second press.
    m_through = view->ClientToDoc(m_first);
    m_end = view->ClientToDoc({x, y});
    EPath* extended = dynamic_cast<EPath*>(doc->FindSelectedOpenPath());
    if (extended && !extended->m_points.empty()) {
        m_extended = extended;
        // The preview is a separate path that begins at the end of the selected one. The
        // document's path is changed at the release, so abandoning the gesture leaves it as it
        // was.
        m_path = StartPath(extended->m_points.back());
        Standalone = 0;
    } else {
        m_extended = nullptr;
        m_path = StartPath(m_through);
        Standalone = 1;
    }
    m_path->Select(true);
    m_path->AppendPoint(m_through.x, m_through.y, m_end.x, m_end.y);
    DrawLast(view, dc);
}

void SToolArcFrom::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (SecondClick == 1 && m_path && view)
        FollowArcEnd(view, dc, *m_path, m_secondPress, {x, y}, m_through, m_end);
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolArcFrom::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonUp(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (SecondClick == 1 && m_path && doc) {
        // Has to come before SecondClick flips at the end, since DrawLast does nothing in the
        // other state.
        DrawLast(view, dc);
        // Three points on one line make no arc, and nothing is added anywhere.
        if (m_path->m_kinds.size() > 1) {
            if (Standalone) {
                m_path->Recalc(0);
                ClearSelectionFor(view, dc);
                m_path->Select(true);
                EPath* path = m_path.get();
                doc->AddElement(std::move(m_path), true);
                if (dc) {
                    path->DrawLastSegment(view, dc, plat::gdi::rop::CopyPen);
                    path->DrawNodes(view, dc);
                }
            } else if (EPath* extended = LiveDocumentPath(*doc, m_extended)) {
                // The undo level opens only once there is an arc to add, so that a refused arc
                // leaves no level that undoes nothing.
                doc->SaveUndoState(extended, false, IDS_UNDO_ADD_ARC, true);
                // Repeats the preview's arc on the real path, from the through point and end that
                // the last move stored.
                extended->AppendPoint(m_through.x, m_through.y, m_end.x, m_end.y);
                extended->Recalc(0);
                doc->SetModified(true);
                doc->InvalidateArea(view, extended->GetBoundRect(true));
            }
        }
        m_path.reset();
    }
    SecondClick = SecondClick ? 0 : 1;
}

void SToolArcFrom::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    const IPoint p = view->ClientToDoc({x, y});
    // The path that the last second press found; it is null if that press found none or if the
    // path has been deleted since, and then nothing is closed.
    EPath* path = LiveDocumentPath(*doc, m_extended);
    if (path && path->IsOpenPath()) {
        doc->SaveUndoState(path, false, IDS_UNDO_ADD_ARC, true);
        doc->ClearSelection(view);
        path->CloseWithArcThrough(p.x, p.y);
        path->Recalc(0);
        doc->SetModified(true);
        if (path->IsPenNull() || !path->IsBrushNull())
            doc->InvalidateArea(view, path->GetBoundRect(true));
        else if (dc)
            path->DrawLastSegment(view, dc, plat::gdi::rop::CopyPen);
    }
    m_path.reset();
    // The release that ends the double click flips this back to the first click.
    SecondClick = 1;
}

void SToolArcFrom::OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t, uint32_t)
{
    if (key != ToolKey::Escape)
        return;
    if (SDoc* doc = view ? view->GetDocument() : nullptr)
        doc->ClearSelection(view);
    // Erases the preview; resetting SecondClick or the path first would turn this into no drawing
    // and leave the arc on the screen.
    DrawLast(view, dc);
    SecondClick = 0;
    m_path.reset();
    Standalone = 0;
}

// ---- Freehand -------------------------------------------------------------------------------------

SToolBez::~SToolBez() = default;

void SToolBez::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    m_path.reset();
    if (!view)
        return;
    m_path = StartPath(SnapDocPoint(view, view->ClientToDoc({x, y})));
    m_path->Select(true);
    // The refit of the release starts after the first point.
    m_path->m_currentPoint = 1;
    m_path->m_currentSegment = 1;
}

void SToolBez::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_path && view) {
        const IPoint p = view->ClientToDoc({x, y});
        // Skips tiny steps by the sum of both distances: 3 and 1 make 4 and are ignored, 3 and 2
        // make 5 and add a point.
        if (std::abs(p.x - LastPoint.x) + std::abs(p.y - LastPoint.y) > 4) {
            m_path->AppendPoints(PathLineTo, {p});
            const bool construction = view->showConstruction;
            // Construction drawing is switched off for the trail and then restored to the user's
            // setting, so the view comes out unchanged.
            view->showConstruction = false;
            if (dc)
                m_path->DrawLastSegment(view, dc, plat::gdi::rop::NotXorPen);
            view->showConstruction = construction;
        }
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolBez::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (m_path && doc) {
        // The start and at least two recorded moves are needed; a plain click or a very short
        // stroke is dropped.
        if (m_path->m_kinds.size() >= 3 && m_path->m_points.size() >= 3) {
            if (ToolSnapActive(view)) {
                const IPoint last = SnapDocPoint(view, m_path->m_points.back());
                m_path->DropLastPoint(last.x, last.y, false);
            }
            // Replaces the recorded trail from the position that the press set. Closing comes
            // after it, so the closing line is not part of the fit.
            m_path->FitFreehandTail(view, dc);
            CloseWithLine(*m_path);
            m_path->Recalc(0);
            ClearSelectionFor(view, dc);
            EPath* path = m_path.get();
            doc->AddElement(std::move(m_path), true);
            path->InvalidateIn(view);
        }
        m_path.reset();
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// ---- Freehand or click curves added to the selected path ---------------------------------------------

SToolBezFrom::~SToolBezFrom() = default;

void SToolBezFrom::DrawLast(SView* view, plat::gdi::DC* dc, int32_t rasterOp) const
{
    if (m_path && view && dc)
        m_path->DrawLastSegment(view, dc, rasterOp);
}

// Both go together because m_path may point into m_ownPath. When it points to a document element,
// just the pointer is dropped.
void SToolBezFrom::ForgetPath()
{
    m_ownPath.reset();
    m_path = nullptr;
}

void SToolBezFrom::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    const IPoint p = SnapDocPoint(view, view->ClientToDoc({x, y}));
    // Fixed at the press for the whole gesture, so letting go of Shift during the drag does not
    // switch between freehand and click curves.
    ShiftMode = (flags & MouseFlag::Shift) ? 1 : 0;
    ForgetPath();
    // After a press that began a new path, the next one starts from state 0. If it finds that path
    // selected, it saves the undo state and goes on to add a curve.
    if (NewPath)
        ClickState = 0;
    NewPath = 0;
    m_path = dynamic_cast<EPath*>(doc->FindSelectedOpenPath());

    if (!ShiftMode) {
        if (m_path) {
            doc->SaveUndoState(m_path, false, IDS_UNDO_ADD_BEZIER, true);
        } else {
            NewPath = 1;
            m_ownPath = StartPath(p);
            m_path = m_ownPath.get();
        }
        // The press adds its own point before the trail starts; on an existing path this links its
        // old end to the place where the freehand stroke begins.
        m_path->AppendLinePoint(p.x, p.y);
        DrawLast(view, dc, plat::gdi::rop::CopyPen);
        // The refit of the release starts at the point of this press.
        m_path->m_currentSegment = static_cast<int32_t>(m_path->m_kinds.size()) - 1;
        m_path->m_currentPoint = static_cast<int32_t>(m_path->m_points.size()) - 1;
        return;
    }

    if (!m_path) {
        NewPath = 1;
        m_ownPath = std::make_unique<EPath>();
        m_ownPath->m_kinds.clear();
        m_ownPath->m_points.clear();
        m_path = m_ownPath.get();
        ClickState = 0;
    } else if (ClickState == 0) {
        doc->SaveUndoState(m_path, false, IDS_UNDO_ADD_BEZIER, true);
        ClickState = 1;
    }
    switch (ClickState) {
    case 0:
        // The start point alone: the path is a document element from here on, found again as
        // the selected open path by the presses that add its curves.
        ClickState = 1;
        m_path->AppendPoints(PathMoveTo, {p});
        m_path->Select(true);
        // Ownership moves to the document, while m_path keeps pointing to the element so that Esc
        // can still find and remove it.
        doc->AddElement(std::move(m_ownPath), true);
        return;
    case 1: {
        ClickState = 2;
        const IPoint s = m_path->m_points.empty() ? p : m_path->m_points.back();
        // From (0,0) with a press at (100,40), the control points become (50,20) and (100,40). The
        // provisional end (105,40) is pulled back to the press by the next case, and the drag then
        // moves this end while both control points stay.
        const IPoint middle{(s.x + p.x) / 2, (s.y + p.y) / 2};
        m_path->AppendPoints(PathBezier, {middle, p, {p.x + 5, p.y}});
        m_path->Recalc(0);
        DrawLast(view, dc, plat::gdi::rop::CopyPen);
        [[fallthrough]];
    }
    default:
        m_path->m_points.back() = p;
        m_path->Recalc(0);
        DrawLast(view, dc, plat::gdi::rop::CopyPen);
        NewPath = 0;
        break;
    }
}

void SToolBezFrom::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_path && view) {
        const IPoint p = view->ClientToDoc({x, y});
        // A move that does not change the point adds nothing, so the trail gets no repeated
        // points.
        if (p != LastPoint) {
            if (!ShiftMode) {
                m_path->AppendPoints(PathLineTo, {p});
                const bool construction = view->showConstruction;
                view->showConstruction = false;
                DrawLast(view, dc, plat::gdi::rop::NotXorPen);
                view->showConstruction = construction;
            } else if (ClickState == 2) {
                // The old curve is erased before its end moves, and drawn again after.
                DrawLast(view, dc, plat::gdi::rop::NotXorPen);
                m_path->m_points.back() = p;
                DrawLast(view, dc, plat::gdi::rop::NotXorPen);
            }
        }
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolBezFrom::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (m_path && doc) {
        if (ShiftMode) {
            // True for a press that added a curve. The press that set just the start point leaves
            // state 1 and needs nothing here; going back to 0 lets the next Shift press add
            // another curve with its own undo level.
            if (ClickState == 2) {
                m_path->Recalc(0);
                ClickState = 0;
                doc->SetModified(true);
                doc->InvalidateArea(view, m_path->GetBoundRect(true));
            }
        } else {
            if (m_path->m_kinds.size() > 1) {
                if (ToolSnapActive(view)) {
                    const IPoint last = SnapDocPoint(view, m_path->m_points.back());
                    m_path->DropLastPoint(last.x, last.y, false);
                }
                m_path->FitFreehandTail(view, dc);
                m_path->Recalc(0);
                m_path->Select(true);
                // A path of the tool's own still has to enter the document. One that was extended
                // in place is there already, so the document is just marked as modified.
                if (m_ownPath) {
                    ClearSelectionFor(view, dc);
                    m_path->Select(true);
                    doc->AddElement(std::move(m_ownPath), true);
                } else {
                    doc->SetModified(true);
                }
                doc->InvalidateArea(view, m_path->GetBoundRect(true));
            } else if (!m_ownPath) {
                // The bounds are read while the element is still in place, before it is deleted.
                doc->InvalidateArea(view, m_path->GetBoundRect(true));
                doc->DeleteElement(m_path);
            }
            // Freehand gestures let go of the path here, or later moves without a press would keep
            // adding points. After a Shift gesture the pointer stays until the next press or Esc.
            ForgetPath();
        }
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolBezFrom::OnKeyUp(SView* view, plat::gdi::DC*, uint32_t key, uint32_t, uint32_t)
{
    if (key != ToolKey::Escape)
        return;
    ClickState = 0;
    ShiftMode = 0;
    if (SDoc* doc = view ? view->GetDocument() : nullptr) {
        doc->ClearSelection(view);
        // A path that is still only its start point has no place in the drawing: it goes with
        // the gesture that Esc abandons.
        if (EPath* path = m_ownPath ? nullptr : LiveDocumentPath(*doc, m_path);
            path && path->m_kinds.size() <= 1) {
            doc->InvalidateArea(view, path->GetBoundRect(true));
            doc->DeleteElement(path);
        }
    }
    ForgetPath();
    NewPath = 0;
}

void SToolCiseauFerme::Deactivate(SView*, plat::gdi::DC*)
{
    // The panel belongs to this tool's bridge mode and goes when another tool takes over.
    HideBridgePanel();
}

void SToolSegFrom::ForgetDocument(const SDoc& doc)
{
    // m_path can point to an element this tool does not own, so it must not outlast that element's
    // document.
    ForgetHeld(doc, m_path);
}

void SToolArcFrom::ForgetDocument(const SDoc& doc)
{
    // Here m_path is the tool's own preview; m_extended is the pointer into the document.
    ForgetHeld(doc, m_extended);
}

void SToolBezFrom::ForgetDocument(const SDoc& doc)
{
    ForgetHeld(doc, m_path);
}
