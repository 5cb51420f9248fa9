/*
 * Edits path nodes, curve handles and ellipse sector handles with the mouse and keyboard. A press
 * decides the gesture, testing the existing node selection first, then a single node, then a
 * segment, and falls back to a rubber band. Moves and the release act only on that stored gesture.
 * Feedback is drawn by toggling, so each drawing has to be repeated with the same points to
 * vanish. AnchorPoint and LastPoint are converted from document to client coordinates on each use,
 * which keeps the feedback in place when the view scrolls.
 */
#include "tools/SToolMan.h"

#include "tools/SToolPointEdits.h"

#include "document/SDoc.h"
#include "elements/EEllipse.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/ToolList.h"
#include "tools/ToolStrings.h"
#include "view/SView.h"

#include <cstdlib>

namespace {

// The tool that Tab borrows for a single press.
constexpr int32_t BreakToolId = 0;
// Client pixels moved per arrow key press.
constexpr int32_t NudgePixels = 2;

} // namespace

void SToolMan::ToggleNodeMarks(SView* view, plat::gdi::DC* dc)
{
    if (SDoc* doc = view ? view->GetDocument() : nullptr)
        doc->RefreshElementNodes(view, dc, false, IRect{});
}

void SToolMan::SaveSelectedNodesForUndo(SView* view)
{
    // Only the first path saved passes true, so the paths that follow join the same undo level.
    // With no selected node on a live path nothing is saved and the document is not marked
    // modified.
    SDoc* doc = view->GetDocument();
    bool first = true;
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || !element->IsPath() || !element->NodeHasSelection())
            continue;
        doc->SaveUndoState(element, false, IDS_UNDO_MOVE_POINT, first);
        first = false;
    }
    if (!first)
        doc->SetModified(true);
}

void SToolMan::Deactivate(SView* view, plat::gdi::DC* dc)
{
    if (!view || !view->GetDocument())
        return;
    // The marks are toggled off while the node selection still exists; ending the node edit first
    // would leave nothing to toggle.
    ToggleNodeMarks(view, dc);
    view->GetDocument()->EndNodeEditOnElements();
}

void SToolMan::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The order of the tests sets the priority: what an earlier one claims never reaches the later
    // ones. The gesture is cleared first, so a press without a document leaves none behind.
    STool::OnLButtonDown(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    gesture = None;
    rubberBand = 0;
    if (!doc)
        return;
    // Kept from before the drag, because the release needs the area the selected nodes covered at
    // the press.
    nodeSelectionRect = doc->NodeSelectionBounds();
    ellipseHandle = 0;
    const bool control = (flags & MouseFlag::Control) != 0;
    if (control)
        doc->ConvertArcToCurveAt(view, x, y);

    if (doc->NodeHitTest(view, x, y)) {
        ToggleNodeMarks(view, dc);
        gesture = DragSelection;
        return;
    }
    nodeElement = doc->FindNodeAt(view, x, y, 0);
    if (nodeElement) {
        ToggleNodeMarks(view, dc);
        doc->EndNodeEditOnElements();
        nodeElement->DrawNodeDragXor(view, dc, DownClientPoint.x, DownClientPoint.y);
        gesture = DragNode;
        return;
    }
    // With Ctrl the marks are toggled twice and so stay as they were, since the selection is kept
    // for the rubber band to add to. Without Ctrl they go, and the node selection ends.
    ToggleNodeMarks(view, dc);
    if (control)
        ToggleNodeMarks(view, dc);
    else
        doc->EndNodeEditOnElements();
    segmentElement = doc->FindSegmentAt(view, dc, x, y, false);
    // A locked element counts as empty ground, so the press starts a rubber band over it.
    if (segmentElement && segmentElement->IsLocked())
        segmentElement = nullptr;
    if (auto* ellipse = dynamic_cast<EEllipse*>(segmentElement)) {
        ellipseHandle = ellipse->HitTestPieHandle(view, x, y);
        if (ellipseHandle >= 1) {
            // The undo state of a sector handle is saved here at the press, and the release does
            // not save it again.
            doc->SaveUndoState(ellipse, false, IDS_UNDO_MOVE_POINT, true);
            ellipse->DrawPieHandleDragXor(view, dc, {x, y}, ellipseHandle);
            gesture = DragHandle;
            return;
        }
    }
    if (segmentElement) {
        // The press turns the path's segment under it from straight to an arc through the
        // press, or from an arc to straight, once, in one undo level; the drag that follows
        // moves what the press left. The segment found keeps its place in the path.
        if (segmentElement->IsPath())
            doc->ToggleArcAtPoint(view, x, y);
        segmentElement->DrawHandleDragXor(view, dc, x, y, x, y);
        gesture = DragHandle;
        return;
    }
    rubberBand = 1;
    gesture = RubberBand;
}

void SToolMan::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton) || !view) {
        return;
    }
    // Each case below erases the feedback at l, the previous point, and draws it at p, the new
    // one.
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint l = view->DocToClient(LastPoint);
    IPoint p{x, y};
    if (flags & MouseFlag::Shift)
        p = ConstrainToAxis(a, p);
    switch (gesture) {
    case DragNode:
        p = SnapClientPoint(view, p);
        DrawXorLine(dc, a.x, a.y, l.x, l.y);
        DrawXorLine(dc, a.x, a.y, p.x, p.y);
        nodeElement->DrawNodeDragXor(view, dc, l.x, l.y);
        nodeElement->DrawNodeDragXor(view, dc, p.x, p.y);
        break;
    case RubberBand:
        DrawXorRect(dc, a.x, a.y, l.x, l.y);
        DrawXorRect(dc, a.x, a.y, p.x, p.y);
        break;
    case DragSelection:
        // moving is still 0 on the first move only, so the whole drag makes one undo level, saved
        // before any node shifts.
        if (!moving)
            SaveSelectedNodesForUndo(view);
        // The shift is previous minus new: going from x = 100 to x = 104 passes -4.
        view->GetDocument()->ApplyNodeEditToElements(view, l.x - p.x, l.y - p.y, dc);
        break;
    case DragHandle:
        if (ellipseHandle >= 1) {
            static_cast<EEllipse*>(segmentElement)->DrawPieHandleDragXor(view, dc, p, ellipseHandle);
            break;
        }
        DrawXorLine(dc, a.x, a.y, l.x, l.y);
        DrawXorLine(dc, a.x, a.y, p.x, p.y);
        segmentElement->DrawHandleDragXor(view, dc, a.x, a.y, l.x, l.y);
        segmentElement->DrawHandleDragXor(view, dc, a.x, a.y, p.x, p.y);
        break;
    default:
        break;
    }
    moving = 1;
    // The base class gets the constrained and snapped point, not the raw mouse position, as the
    // next erase must hit exactly what was drawn here.
    STool::OnMouseMove(view, dc, flags, p.x, p.y);
}

void SToolMan::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // Read and cleared before the early return, so the next press starts with no movement
    // recorded.
    const bool moved = moving != 0;
    moving = 0;
    if (!doc) {
        STool::OnLButtonUp(view, dc, flags, x, y);
        return;
    }
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint l = view->DocToClient(LastPoint);
    IPoint p{x, y};
    if (flags & MouseFlag::Shift)
        p = ConstrainToAxis(a, p);
    switch (gesture) {
    case DragNode:
        DrawXorLine(dc, a.x, a.y, l.x, l.y);
        nodeElement->DrawNodeDragXor(view, dc, l.x, l.y);
        // A click on a node selects it and leaves it where it is.
        if (moved) {
            doc->SaveUndoState(nodeElement, false, IDS_UNDO_MOVE_POINT, true);
            nodeElement->MoveSelectedNodes(view, p.x, p.y);
            // The undo state precedes the first change. The end may then join near the release
            // point, and an active snap moves the nodes once more, to the snapped point.
            JoinEndNearRelease(view, nodeElement, p);
            if (ToolSnapActive(view)) {
                p = SnapClientPoint(view, p);
                nodeElement->MoveSelectedNodes(view, p.x, p.y);
            }
            doc->SetModified(true);
        }
        nodeElement = nullptr;
        break;
    case RubberBand:
        DrawXorRect(dc, a.x, a.y, l.x, l.y);
        // Horizontal and vertical travel are summed: from (10, 10) to (11, 11) gives 2 and counts
        // as a click, to (12, 11) gives 3 and selects.
        if (std::abs(a.x - l.x) + std::abs(a.y - l.y) > 2) {
            // The first toggle removes the old selection's marks, the second shows the new one's;
            // the selection must change between them.
            ToggleNodeMarks(view, dc);
            doc->NodeSelectInRect(view, NormalizedRect(a.x, a.y, l.x, l.y),
                                  (flags & MouseFlag::Control) != 0);
            ToggleNodeMarks(view, dc);
        }
        break;
    case DragSelection:
        doc->RefreshElementNodes(view, dc, true, nodeSelectionRect);
        break;
    case DragHandle:
        if (ellipseHandle >= 1 && segmentElement) {
            static_cast<EEllipse*>(segmentElement)->MovePieHandle(view, p, ellipseHandle);
            doc->SetModified(true);
        } else if (moved && segmentElement) {
            doc->SaveUndoState(segmentElement, false, IDS_UNDO_MOVE_POINT, true);
            DrawXorLine(dc, a.x, a.y, l.x, l.y);
            segmentElement->DrawHandleDragXor(view, dc, a.x, a.y, l.x, l.y);
            segmentElement->MoveHandle(view, a.x, a.y, p.x, p.y);
            doc->SetModified(true);
        } else if (segmentElement) {
            // Without a move the only feedback is what the press drew at the anchor, and repeating
            // it erases it.
            segmentElement->DrawHandleDragXor(view, dc, a.x, a.y, a.x, a.y);
        }
        segmentElement = nullptr;
        break;
    default:
        break;
    }
    gesture = None;
    ellipseHandle = 0;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolMan::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDblClk(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    nodeElement = doc->FindNodeAt(view, x, y, 0);
    doc->StraightenCurveAtPoint(view, x, y);
    doc->EndNodeEditOnElements();
}

void SToolMan::OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t, uint32_t keyData)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    if (key == ToolKey::Tab) {
        // Tab switches to the other tool, hands it a press at the last pointer position in client
        // coordinates, then switches back to this tool.
        SetCurrentTool(view, nullptr, BreakToolId, false);
        if (STool* breaker = ToolList::FindTool(BreakToolId)) {
            const IPoint at = view->DocToClient(LastPoint);
            breaker->OnLButtonDown(view, dc, keyData, at.x, at.y);
        }
        SetCurrentTool(view, nullptr, GetToolId(), true);
        return;
    }
    // A range test on the key code; the switch below leaves Down to its default case.
    if (key < ToolKey::Left || key > ToolKey::Down || CurrentToolId != GetToolId())
        return;
    if (dc)
        dc->SetROP2(plat::gdi::rop::NotXorPen);
    // Previous minus new position, in client pixels.
    int32_t dx = 0, dy = 0;
    switch (key) {
    case ToolKey::Left:
        dx = NudgePixels;
        break;
    case ToolKey::Up:
        dy = NudgePixels;
        break;
    case ToolKey::Right:
        dx = -NudgePixels;
        break;
    default:
        dy = -NudgePixels;
        break;
    }
    // Each nudge saves its own undo level, before the nodes move.
    SaveSelectedNodesForUndo(view);
    doc->RefreshElementNodes(view, dc, true, IRect{});
    doc->ApplyNodeEditToElements(view, dx, dy, dc);
    ToggleNodeMarks(view, dc);
}

void SToolMan::OnKeyUp(SView* view, plat::gdi::DC*, uint32_t key, uint32_t, uint32_t)
{
    if (key == ToolKey::Delete && view && view->GetDocument())
        view->GetDocument()->DeleteSelectedNodes(view);
}

// Called before a scroll to erase and after it to draw again, so it must not change any state in
// between.
void SToolMan::RedrawFeedback(SView* view, plat::gdi::DC* dc)
{
    if (!view)
        return;
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint l = view->DocToClient(LastPoint);
    switch (gesture) {
    case DragNode:
        nodeElement->DrawNodeDragXor(view, dc, l.x, l.y);
        break;
    case DragHandle:
        if (ellipseHandle >= 1) {
            segmentElement->Draw(view, dc, IRect{}, plat::gdi::rop::NotXorPen);
        } else {
            segmentElement->DrawHandleDragXor(view, dc, a.x, a.y, l.x, l.y);
            DrawXorLine(dc, a.x, a.y, l.x, l.y);
        }
        break;
    case RubberBand:
        DrawXorRect(dc, a.x, a.y, l.x, l.y);
        break;
    default:
        // A zero shift moves nothing and only redraws the selected nodes.
        if (view->GetDocument())
            view->GetDocument()->ApplyNodeEditToElements(view, 0, 0, dc);
        break;
    }
}

void SToolMan::ForgetDocument(const SDoc& doc)
{
    // Both pointers refer to elements that the document owns, so they must not outlast it.
    ForgetHeld(doc, nodeElement);
    ForgetHeld(doc, segmentElement);
}
