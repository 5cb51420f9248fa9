/*
 * Lets the mouse pick two points on a path and swaps the stretch between them for a line or an
 * arc. S2Seg takes both points in one drag. S3Arc takes the first with a click, then the point to
 * pass through and the end point with a drag. On release EPath builds the result and its
 * alternative, and ApplySectionAlternatives installs them. Both tools hold a plain, non-owning
 * pointer to the path during the gesture, and a null pointer makes the rest of the gesture change
 * nothing.
 */
#include "tools/SToolSections.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/ui/WaitCursor.h"
#include "tools/ToolStrings.h"
#include "view/SView.h"

std::unique_ptr<STool> MakeSectionTool(int32_t id)
{
    switch (id) {
    case tool::TwoSegments:
        return std::make_unique<S2Seg>(id);
    case tool::ThreePointArc:
        return std::make_unique<S3Arc>(id);
    default:
        return nullptr;
    }
}

namespace {

EPath* NearestPath(SView* view, int32_t x, int32_t y)
{
    // The view and its document must not be null. An element that is not an EPath casts to null,
    // which the callers take as no path.
    return dynamic_cast<EPath*>(view->GetDocument()->FindNearestPoint(view, x, y));
}

std::unique_ptr<EPath> CloneOfPath(EPath& path)
{
    std::unique_ptr<SElem> clone = path.Clone();
    auto* raw = dynamic_cast<EPath*>(clone.get());
    if (!raw)
        return nullptr;
    // Ownership passes from the SElem pointer to the EPath one; without the release both would
    // delete the clone. When the cast fails, the clone is still owned above and is deleted on
    // return.
    clone.release();
    return std::unique_ptr<EPath>(raw);
}

} // namespace

void ApplySectionAlternatives(SView* view, EPath& path, EPath& other, EPath& result, uint32_t label,
                              uint32_t actionLabel)
{
    SDoc* doc = view->GetDocument();
    // With path P, other O and result R: P is saved and O copied in, then O is saved and R copied
    // in. Undo thus meets O first, then P. The path object itself stays the same one throughout.
    doc->SaveUndoState(&path, false, label, true);
    path.CopyFrom(other);
    doc->SaveUndoState(&path, false, IDS_UNDO_OTHER_SIDE, true);
    path.CopyFrom(result);
    // Set after the last CopyFrom, so the copy cannot overwrite them, and after both saves, so the
    // level is the current one.
    path.m_undoAction = static_cast<int32_t>(actionLabel);
    path.m_undoLevel = doc->docUndoLevel;
    doc->SetModified(true);
}

// ---- Two-point segment ----------------------------------------------------------------------

void S2Seg::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    m_path = view && view->GetDocument() ? NearestPath(view, x, y) : nullptr;
    if (!m_path)
        return;
    const IPoint l = view->DocToClient(LastPoint);
    IPoint projected;
    // Both ends of the drag start on the outline itself, even when the press was a little beside
    // it. A miss drops the path.
    if (m_path->HitSegmentAt(view, l.x, l.y, projected))
        AnchorPoint = LastPoint = view->ClientToDoc(projected);
    else
        m_path = nullptr;
}

void S2Seg::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_path && view) {
        const IPoint a = view->DocToClient(AnchorPoint);
        const IPoint l = view->DocToClient(LastPoint);
        // LastPoint is still the end of the old line here, so the base handler must come after
        // both draws.
        DrawXorLine(dc, a.x, a.y, l.x, l.y);
        DrawXorLine(dc, a.x, a.y, x, y);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void S2Seg::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_path && view) {
        plat::ui::WaitCursor wait;
        const IPoint a = view->DocToClient(AnchorPoint);
        const IPoint l = view->DocToClient(LastPoint);
        DrawXorLine(dc, a.x, a.y, l.x, l.y);
        IPoint q;
        if (m_path->HitSegmentAt(view, l.x, l.y, q)) {
            // Taken before the path changes: the repaint must cover the old outline as well as the
            // new one.
            const IRect before = m_path->GetBoundRect(true);
            // The copy receives the other alternative. The path itself must still be unchanged
            // when ApplySectionAlternatives saves it for undo.
            std::unique_ptr<EPath> copy = CloneOfPath(*m_path);
            std::unique_ptr<EPath> result =
                copy ? m_path->ReplaceStretchWithLine(view, a, q, *copy) : nullptr;
            if (result)
                ApplySectionAlternatives(view, *m_path, *copy, *result, IDS_UNDO_TWO_POINT_LINE,
                                         IDS_UNDO_OTHER_SIDE);
            view->GetDocument()->InvalidateArea(view, UnionRects(before, m_path->GetBoundRect(true)));
        }
    }
    m_path = nullptr;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// ---- Three-point arc ----------------------------------------------------------------------------

void S3Arc::DrawArc(SView* view, plat::gdi::DC* dc) const
{
    if (Stage != 1 || !m_path || !view)
        return;
    DrawXorArc(view, dc, view->DocToClient(m_first), view->DocToClient(AnchorPoint),
               view->DocToClient(LastPoint));
}

void S3Arc::Deactivate(SView* view, plat::gdi::DC* dc)
{
    if (view)
        DrawArc(view, dc);
    // Reset only after DrawArc, which draws nothing once Stage is 0 or the path is null.
    Stage = 0;
    m_path = nullptr;
}

void S3Arc::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!view || !view->GetDocument())
        return;
    // The first click only fixes m_first on the path. It skips the base handler, and a miss leaves
    // the path null, so the next click tries for the first point again.
    if (Stage == 0) {
        m_path = NearestPath(view, x, y);
        IPoint projected;
        if (m_path && m_path->HitSegmentAt(view, x, y, projected))
            m_first = view->ClientToDoc(projected);
        else
            m_path = nullptr;
        return;
    }
    STool::OnLButtonDown(view, dc, flags, x, y);
    // AnchorPoint is now this second press, the point the arc passes through. The first arc is
    // drawn here so that the first move has one to remove.
    if (m_path)
        DrawXorArc(view, dc, view->DocToClient(m_first), view->DocToClient(AnchorPoint), {x, y});
    Dragging = 1;
}

void S3Arc::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (Dragging && m_path && view) {
        const IPoint first = view->DocToClient(m_first);
        const IPoint a = view->DocToClient(AnchorPoint);
        DrawXorArc(view, dc, first, a, view->DocToClient(LastPoint));
        DrawXorArc(view, dc, first, a, {x, y});
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void S3Arc::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The release of the first click. Stage advances only when that click found a path.
    if (Stage == 0) {
        if (m_path)
            Stage = 1;
        return;
    }
    if (m_path && view) {
        plat::ui::WaitCursor wait;
        const IPoint first = view->DocToClient(m_first);
        const IPoint a = view->DocToClient(AnchorPoint);
        const IPoint l = view->DocToClient(LastPoint);
        DrawXorArc(view, dc, first, a, l);
        IPoint q;
        // The end must hit the path, but the point passed through, a, may lie anywhere. A release
        // off the path changes nothing, and the gesture still starts over from Stage 0.
        if (m_path->HitSegmentAt(view, l.x, l.y, q)) {
            const IRect before = m_path->GetBoundRect(true);
            std::unique_ptr<EPath> copy = CloneOfPath(*m_path);
            std::unique_ptr<EPath> result =
                copy ? m_path->ReplaceStretchWithArc(view, first, q, a, *copy) : nullptr;
            LastPoint = view->ClientToDoc(q);
            if (result)
                ApplySectionAlternatives(view, *m_path, *copy, *result, IDS_UNDO_THREE_POINT_ARC,
                                         IDS_UNDO_THREE_POINT_ARC);
            view->GetDocument()->InvalidateArea(view, UnionRects(before, m_path->GetBoundRect(true)));
        }
    }
    m_path = nullptr;
    Stage = 0;
    Dragging = 0;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// The pointer to the path must not outlive its document; the mouse handlers test m_path before
// using it.
void S2Seg::ForgetDocument(const SDoc& doc)
{
    ForgetHeld(doc, m_path);
}

void S3Arc::ForgetDocument(const SDoc& doc)
{
    ForgetHeld(doc, m_path);
}
