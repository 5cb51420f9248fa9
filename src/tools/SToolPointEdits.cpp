/*
 * Mouse tools that insert, move, join, separate or straighten the nodes and segments of paths,
 * move the start of a closed path, or fill an element. The document does the searching and much of
 * the editing; the tools add the drag feedback, some of the undo states and the return to the
 * point tool. AnchorPoint and LastPoint are in document coordinates and are converted to client
 * pixels for drawing and searching. Feedback is drawn in XOR, so a move first draws the old shape
 * again to erase it.
 */
#include "tools/SToolPointEdits.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/SElem.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/ToolStrings.h"
#include "view/SView.h"

std::unique_ptr<STool> MakePointEditTool(int32_t id)
{
    switch (id) {
    case tool::Break:
        return std::make_unique<SToolBrise>(id);
    case tool::Snap:
        return std::make_unique<SToolSnp>(id);
    case tool::Unsnap:
        return std::make_unique<SToolUns>(id);
    case tool::MoveStart:
        return std::make_unique<SMoveStart>(id);
    case tool::BreakSegment:
        return std::make_unique<SBreakSeg>(id);
    case tool::VerticalHorizontal:
        return std::make_unique<SToolVtH>(id);
    case tool::Colour:
        return std::make_unique<SToolCol>(id);
    default:
        // Null tells the caller that the id belongs to none of these tools.
        return nullptr;
    }
}

void ReturnToPointToolIfAsked()
{
    if (!ReturnToPointTool)
        return;
    CurrentToolId = PointToolId;
    // The request holds for one gesture only: once used, it has to be set again.
    ReturnToPointTool = 0;
}

// Takes client pixels and returns the path that got the node, or null when nothing suitable lies
// there. With skipSuperPath set, super paths are refused as well.
EPath* InsertNodeAt(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y, bool middle, bool skipSuperPath)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return nullptr;
    SElem* element = doc->FindSegmentAt(view, dc, x, y, false);
    if (!element || element->IsPicture() || element->IsTextLine() || element->IsBitmap() ||
        (skipSuperPath && element->IsSuperPath()))
        return nullptr;
    if (element->IsCircle() || element->IsEllipse()) {
        // The round shape gives way to a path that can take the node; undo brings it back.
        doc->SaveUndoState(element, true, IDS_UNDO_ADD_POINT, true);
        std::unique_ptr<EPath> copy = element->CreatePathCopy(0, 100);
        if (!copy)
            return nullptr;
        copy->CopyAttributesFrom(*element);
        // The copy has no bounds yet, and the search below looks only inside bounds.
        copy->Recalc(0);
        doc->InsertElementBefore(doc->FindPosition(element), std::move(copy), false);
        // The pointer still names the round shape, so the search is repeated to get the path that
        // now lies under the point.
        element = doc->FindSegmentAt(view, dc, x, y, false);
    } else {
        // Saved before the split, while the path still has its old nodes.
        doc->SaveUndoState(element, false, IDS_UNDO_ADD_POINT, true);
    }
    // A second search that found nothing ends here too, since the cast of a null pointer gives
    // null.
    auto* path = dynamic_cast<EPath*>(element);
    if (!path)
        return nullptr;
    // The search above works in client pixels, but the split wants document coordinates.
    const IPoint point = view->ClientToDoc({x, y});
    if (middle)
        path->SplitAtMidpoint(view, dc, point.x, point.y);
    else
        path->SplitAtPoint(view, dc, point.x, point.y);
    doc->SetModified(true);
    return path;
}

// ---- Break and move -------------------------------------------------------------------------

void SToolBrise::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    m_node = m_segment = nullptr;
    if (!doc)
        return;
    // The result is not needed: the node search that follows finds a node just inserted as well as
    // one that was there before. In middle mode the new node may lie away from the press, and then
    // the segment is dragged instead.
    InsertNodeAt(view, dc, x, y, MiddleMode != 0, false);
    m_node = doc->FindNodeAt(view, x, y, 0);
    if (m_node) {
        // This first drawing is the one that the first move erases.
        m_node->DrawNodeDragXor(view, dc, x, y);
        return;
    }
    m_segment = doc->FindSegmentAt(view, dc, x, y, false);
    if (m_segment) {
        const IPoint a = view->DocToClient(AnchorPoint);
        m_segment->DrawHandleDragXor(view, dc, a.x, a.y, x, y);
    }
}

void SToolBrise::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton) || !view)
        return;
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint l = view->DocToClient(LastPoint);
    if (m_node || m_segment) {
        // LastPoint is still the previous position because the base handler runs last; calling it
        // earlier would erase in the wrong place and leave traces.
        DrawXorLine(dc, a.x, a.y, l.x, l.y);
        DrawXorLine(dc, a.x, a.y, x, y);
    }
    if (m_node) {
        m_node->DrawNodeDragXor(view, dc, l.x, l.y);
        m_node->DrawNodeDragXor(view, dc, x, y);
    } else if (m_segment) {
        m_segment->DrawHandleDragXor(view, dc, a.x, a.y, l.x, l.y);
        m_segment->DrawHandleDragXor(view, dc, a.x, a.y, x, y);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolBrise::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonUp(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // A click without a drag keeps the inserted node but moves nothing and saves no state for a
    // move.
    if (doc && LastPoint != AnchorPoint) {
        const IPoint a = view->DocToClient(AnchorPoint);
        const IPoint l = view->DocToClient(LastPoint);
        if (m_node) {
            DrawXorLine(dc, a.x, a.y, l.x, l.y);
            // The move saves its own undo state, apart from the one InsertNodeAt saved at the
            // press.
            doc->SaveUndoState(m_node, false, IDS_UNDO_MOVE_POINT, true);
            m_node->MoveSelectedNodes(view, x, y);
            doc->SetModified(true);
        } else if (m_segment) {
            DrawXorLine(dc, a.x, a.y, l.x, l.y);
            doc->SaveUndoState(m_segment, false, IDS_UNDO_MOVE_POINT, true);
            m_segment->MoveHandle(view, a.x, a.y, x, y);
            doc->SetModified(true);
        }
    }
    // Dropped on each release, with or without a document, so that no later event works on an
    // element from an earlier gesture.
    m_node = m_segment = nullptr;
    ReturnToPointToolIfAsked();
}

void SToolBrise::OnLButtonDblClk(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // Windows reports the second press of a double click only through this handler, so the node is
    // looked up here for the moves and the release that follow.
    m_node = doc->FindNodeAt(view, x, y, 0);
    doc->StraightenArcAtPoint(view, x, y);
}

void SToolTangente::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    EPath* path = InsertNodeAt(view, dc, x, y, false, false);
    // An open path keeps the new node but gets no lead-in.
    if (!path || path->m_closed == 0)
        return;
    // The lead-in can change the bounds, so the old ones are taken first and the repaint covers
    // both.
    const IRect before = path->GetBoundRect(true);
    // The insertion left the path's current segment ending on the new node.
    path->AddTangentLeadIn(view, view->GetDocument(), LeadInRadius, path->m_currentPoint,
                           path->m_currentSegment);
    view->GetDocument()->InvalidateArea(view, UnionRects(before, path->GetBoundRect(true)));
}

void SBreakSeg::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    {
        plat::ui::WaitCursor wait;
        // The node goes in at the release position, not at the press, and super paths are left
        // alone.
        InsertNodeAt(view, dc, x, y, false, true);
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// ---- Join and separate ------------------------------------------------------------------------

void SToolSnp::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton) || !view)
        return;
    MoveXorRectTo(view, dc, x, y);
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolSnp::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view) {
        plat::ui::WaitCursor wait;
        // A click without a drag gives the empty rectangle at the click.
        const IRect rect = EraseXorRect(view, dc);
        // The rectangle on the screen has been erased by now; after the edit has repainted,
        // drawing it again would leave a trace instead of removing it.
        if (SDoc* doc = view->GetDocument())
            ApplyInRect(*doc, view, rect);
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
    ReturnToPointToolIfAsked();
}

int32_t SToolSnp::ApplyInRect(SDoc& doc, SView* view, const IRect& clientRect)
{
    return doc.JoinEndsInRect(view, clientRect);
}

int32_t SToolUns::ApplyInRect(SDoc& doc, SView* view, const IRect& clientRect)
{
    return doc.SplitPathInRect(view, clientRect);
}

void JoinEndNearRelease(SView* view, SElem* element, IPoint client)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // Nothing is joined while snap mode is off, and super paths and shadows never take part.
    if (!doc || !CurrentSettings().snapMode || !element || element->IsSuperPath() || element->IsShadow())
        return;
    const int32_t t = CurrentSettings().snapTolerance;
    // With a tolerance of 5 and a release at (100, 50) the rectangle is {95, 55, 107, 47}, with
    // the larger y first.
    doc->JoinPointsAt(view, {client.x - t, client.y + t, client.x + 2 + t, client.y + 2 - t},
                      dynamic_cast<EPath*>(element));
}

// ---- Vertical or horizontal -------------------------------------------------------------------

void SToolVtH::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The segment is chosen by where the button went down, so moving the mouse before the release
    // makes no difference.
    if (SDoc* doc = view ? view->GetDocument() : nullptr)
        doc->StraightenSegmentAt(view, dc, view->DocToClient(AnchorPoint));
    STool::OnLButtonUp(view, dc, flags, x, y);
    ReturnToPointToolIfAsked();
}

// ---- Fill and start point ---------------------------------------------------------------------

void SToolCol::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view && view->GetDocument()) {
        plat::ui::WaitCursor wait;
        // The fill also goes by the press position, not by the release.
        const IPoint a = view->DocToClient(AnchorPoint);
        view->GetDocument()->FillElementAt(view, a.x, a.y);
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SMoveStart::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc) {
        auto* path = dynamic_cast<EPath*>(doc->FindSegmentAt(view, dc, x, y, false));
        // The search leaves the segment it hit as the path's current one, and that number is read
        // here; 0 stands for no path and fails the test below.
        const int32_t segment = path ? path->m_currentSegment : 0;
        // Only closed paths qualify, and segments 0 and 1 are refused. A path with 5 entries in
        // m_kinds accepts 2, 3 and 4.
        if (path && path->m_closed != 0 && segment > 1 &&
            segment < static_cast<int32_t>(path->m_kinds.size())) {
            // A new start changes how the path is cut: it can be undone and must be saved.
            doc->SaveUndoState(path, false, IDS_UNDO_START_POINT, true);
            path->MoveStartTo(segment);
            doc->SetModified(true);
            doc->InvalidateArea(view, path->GetBoundRect(true));
        }
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolBrise::ForgetDocument(const SDoc& doc)
{
    // Both pointers refer to elements owned by the document, so neither may be kept once it goes
    // away during a drag.
    ForgetHeld(doc, m_node);
    ForgetHeld(doc, m_segment);
}
